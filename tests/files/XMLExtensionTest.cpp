/*
 * Checks XMLExtension loading and saving against files in a temporary folder. LoadXMLFile and
 * LoadXMLStr wrap the document element in XMLData and refuse documents past limits on nesting,
 * attributes and element count. A file over fifty million bytes is asked about through the
 * LargeXMLQuestion hook, and ApplyXMLFile writes a QDomDocument over its destination. The fixture
 * loads preferences, records messages, and swaps the hook for one that stores each question and
 * returns the current answer. A LoadControl overload asks nothing, counts bytes parsed against
 * bytes total, and stops when told.
 */
#include "files/XMLExtension.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/PreferencesTestScope.h"
#include "files/LargeXMLQuestion.h"

#include "FilesTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace FilesTest;

namespace {

class XMLExtensionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CorePreferences::Load();
        // The template names the file twice, so each recorded question holds the name, the size
        // and a literal second [FILENAME]. The hook returns whatever answer holds at the moment it
        // is asked.
        LargeXMLQuestion::SetHook([this](const QString& name, const QString& size) {
            asked << LargeXMLQuestion::FillPlaceholders(QStringLiteral("[FILENAME] [FILESIZE] [FILENAME]"), name, size);
            return answer;
        });
    }
    // Clearing the hook keeps the lambda, which captures this, from outliving the fixture.
    void TearDown() override { LargeXMLQuestion::SetHook({}); }

    // A sparse file of the size; its zeros are no XML, so a load that reads it
    // shows the parse message, while a skipped one shows nothing.
    QString Sparse(qint64 size)
    {
        const QString path = mDir.filePath(QStringLiteral("big.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_TRUE(file.resize(size));
        return path;
    }
    bool TriedToParse(const QString& path)
    {
        // Counting shown messages before and after the load tells a parse that failed on the zeros
        // from a load that was skipped, since only a failed parse shows a message.
        const int before = static_cast<int>(mMessages.shown.size());
        EXPECT_FALSE(XMLExtension::LoadXMLFile(path, true).Exists());
        return mMessages.shown.size() > before;
    }
    static bool Pref(QLatin1StringView key) { return CorePreferences::GetPrefsBoolValue(key); }

    PreferencesTestScope mPreferences;
    TempFolderScope mTemp;
    QTemporaryDir mDir;
    MessageRecorder mMessages;
    // The first field decides whether the large file is loaded and the second whether that choice
    // is remembered, as the preference checks below show.
    LargeXMLQuestion::Answer answer;
    QStringList asked;
};

} // namespace

TEST_F(XMLExtensionTest, LoadingWrapsTheDocumentElement)
{
    const QString path = mDir.filePath(QStringLiteral("setup.xml"));
    // The declaration and the comment before <set> are skipped. GetURLDecodedString turns A%20set
    // into "A set".
    WriteFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- sets -->\n<set><name>A%20set</name></set>");
    const XMLData data = XMLExtension::LoadXMLFile(path, false);
    ASSERT_TRUE(data.Exists());
    EXPECT_EQ(data.GetElementName(), QStringLiteral("set"));
    EXPECT_EQ(data.GetURLDecodedString(QStringLiteral("name"), QString(), false), QStringLiteral("A set"));

    const XMLData text = XMLExtension::LoadXMLStr(QStringLiteral("<?xml version=\"1.0\"?><reply ok=\"1\"/>"), false);
    EXPECT_EQ(text.GetElementName(), QStringLiteral("reply"));
    // "@ok" addresses an attribute of the wrapped element.
    EXPECT_EQ(text.GetRawString(QStringLiteral("@ok"), QString()), QStringLiteral("1"));
}

TEST_F(XMLExtensionTest, NothingToReadGivesAnEmptyViewAndMessagesOnlyWhenAsked)
{
    // Empty paths, missing files and empty strings give no message, even with the show flag set.
    EXPECT_FALSE(XMLExtension::LoadXMLFile(QString(), true).Exists());
    EXPECT_FALSE(XMLExtension::LoadXMLFile(mDir.filePath(QStringLiteral("missing.xml")), true).Exists());
    EXPECT_FALSE(XMLExtension::LoadXMLStr(QString(), true).Exists());
    EXPECT_TRUE(mMessages.shown.isEmpty());

    const QString bad = mDir.filePath(QStringLiteral("bad.xml"));
    WriteFile(bad, "<set>\n<unclosed></set>");
    EXPECT_FALSE(XMLExtension::LoadXMLFile(bad, false).Exists());
    EXPECT_FALSE(XMLExtension::LoadXMLStr(QStringLiteral("<a>"), false).Exists());
    EXPECT_TRUE(mMessages.shown.isEmpty());
    EXPECT_TRUE(mMessages.logged.isEmpty());

    // With the flag set, a parse failure shows one message each, and the file message names only
    // "bad.xml", not its folder.
    EXPECT_FALSE(XMLExtension::LoadXMLFile(bad, true).Exists());
    EXPECT_FALSE(XMLExtension::LoadXMLStr(QStringLiteral("<a>"), true).Exists());
    ASSERT_EQ(mMessages.shown.size(), 2);
    EXPECT_TRUE(mMessages.shown.at(0).startsWith(QStringLiteral("The file \"bad.xml\" could not be read.\n\n")));
    EXPECT_TRUE(mMessages.shown.at(0).contains(QStringLiteral("\n\nError Code:")));
    EXPECT_TRUE(mMessages.shown.at(1).startsWith(QStringLiteral(
        "The string could not be parsed as XML.\n\nDefaults will be used if applicable.\n\nError Code:")));
}

TEST_F(XMLExtensionTest, NoExternalEntityIsFetched)
{
    const QString secret = mDir.filePath(QStringLiteral("secret.txt"));
    WriteFile(secret, "SECRET");
    // The entity points at a real local file, and its text must not reach the loaded document.
    const XMLData data = XMLExtension::LoadXMLStr(
        QStringLiteral("<!DOCTYPE r [<!ENTITY e SYSTEM \"file://%1\">]><r><v>&e;</v></r>").arg(secret), false);
    EXPECT_FALSE(data.ToString().contains(QStringLiteral("SECRET")));
}

// Elements nested to the depth, one opening tag per line; the innermost is
// <leaf>.
QByteArray Nested(int depth)
{
    QByteArray document;
    for (int i = 1; i < depth; ++i)
        document += "<n>\n";
    document += "<leaf>x</leaf>";
    for (int i = 1; i < depth; ++i)
        document += "</n>";
    return document;
}

// The root <r> carries count empty attributes named a0, a1 and so on, and its <leaf> child is what
// the loading case looks up.
QByteArray WithAttributes(int count)
{
    QByteArray document = "<r";
    for (int i = 0; i < count; ++i)
        document += " a" + QByteArray::number(i) + "=\"\"";
    return document + "><leaf>x</leaf></r>";
}

QByteArray Elements(qint64 count)
{
    // One <r> plus count - 1 empty <e/> gives count elements in all, so Elements(2'000'001) is one
    // over the limit.
    return "<r>" + QByteArray("<e/>").repeated(count - 1) + "</r>";
}

QByteArray Utf16(const QByteArray& utf8)
{
    const QString text = QString::fromUtf8(utf8);
    // The mark FF FE is followed by the text's code units, two bytes each, in the order QString
    // stores them.
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

TEST_F(XMLExtensionTest, DocumentsPastTheShapeLimitsAreRefusedAndLogged)
{
    struct Case
    {
        const char* name;
        QByteArray document;
        const char* refusal; // in the log line; nullptr when the document loads
        int errorLine;
    };
    // Elements that only an entity's text holds.
    const QByteArray entity = "<!DOCTYPE r [<!ENTITY e \"" + Nested(300).replace('\n', "") + "\">]>\n<r>&e;</r>";
    const Case cases[] = {
        {"deepest", Nested(256), nullptr, 0},
        {"one level deeper", Nested(257), "elements nest deeper than 256 levels", 257},
        {"far deeper", Nested(5000), "elements nest deeper than 256 levels", 257},
        {"deeper in UTF-16", Utf16(Nested(257)), "elements nest deeper than 256 levels", 257},
        {"deeper through an entity", entity, "elements nest deeper than 256 levels", 2},
        {"most attributes", WithAttributes(1024), nullptr, 0},
        {"one attribute more", WithAttributes(1025), "an element has more than 1024 attributes", 1},
        {"too many elements", Elements(2'000'001), "it holds more than 2000000 elements", 1},
    };
    const QString path = mDir.filePath(QStringLiteral("setup.xml"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mMessages.shown.clear();
        mMessages.logged.clear();
        WriteFile(path, c.document);
        const XMLData file = XMLExtension::LoadXMLFile(path, true);
        // The string load gets the same document as text. For UTF-16 the two mark bytes are
        // skipped and the rest is read as (size - 2) / 2 code units.
        const bool utf16 = c.document.startsWith("\xFF\xFE");
        const auto* units = reinterpret_cast<const char16_t*>(c.document.constData() + 2);
        const QString decoded =
            utf16 ? QString::fromUtf16(units, (c.document.size() - 2) / 2) : QString::fromUtf8(c.document);
        const XMLData text = XMLExtension::LoadXMLStr(decoded, false);
        if (!c.refusal) {
            ASSERT_TRUE(file.Exists());
            ASSERT_TRUE(text.Exists());
            EXPECT_TRUE(mMessages.shown.isEmpty());
            EXPECT_TRUE(mMessages.logged.isEmpty());
            // The recursive walks hold at the deepest document that loads.
            EXPECT_TRUE(file.ToString().contains(QStringLiteral("<leaf>x</leaf>")));
            EXPECT_EQ(file.GetRawString(QStringLiteral("//leaf"), QString()), QStringLiteral("x"));
            EXPECT_TRUE(text.HasValue(QStringLiteral("//leaf[1]")));
            continue;
        }
        EXPECT_FALSE(file.Exists());
        EXPECT_FALSE(text.Exists());
        ASSERT_EQ(mMessages.shown.size(), 1);
        EXPECT_TRUE(
            mMessages.shown.first().startsWith(QStringLiteral("The file \"setup.xml\" could not be read.\n\n")));
        EXPECT_TRUE(mMessages.shown.first().endsWith(QStringLiteral("\n\nError Code:") + QString::number(c.errorLine)));
        // The file load shows one message ending in the error line. Both loads log their refusal,
        // the string load even though it was given false, so two lines are expected.
        ASSERT_EQ(mMessages.logged.size(), 2);
        const QString reason = QString::fromLatin1(c.refusal) + QStringLiteral(" (line %1).").arg(c.errorLine);
        EXPECT_EQ(mMessages.logged.at(0), QStringLiteral("The XML file \"setup.xml\" was not read: ") + reason);
        EXPECT_EQ(mMessages.logged.at(1), QStringLiteral("An XML text was not read: ") + reason);
    }
}

TEST_F(XMLExtensionTest, OnlyFilesAboveFiftyMillionBytesAsk)
{
    // 50,000,000 bytes is not over the limit and is parsed without a question. One byte more asks
    // once, with the size given as 50.0 MB.
    answer = {true, false};
    EXPECT_TRUE(TriedToParse(Sparse(50000000)));
    EXPECT_TRUE(asked.isEmpty());

    EXPECT_TRUE(TriedToParse(Sparse(50000001)));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), QStringLiteral("big.xml 50.0 MB [FILENAME]"));

    // Declining without remembering skips the parse and leaves WarnLargeXML on and SkipLargeXML
    // off.
    answer = {false, false};
    EXPECT_FALSE(TriedToParse(Sparse(50000001)));
    EXPECT_TRUE(Pref(PreferenceKeys::WarnLargeXML));
    EXPECT_FALSE(Pref(PreferenceKeys::SkipLargeXML));
}

TEST_F(XMLExtensionTest, ARememberedAnswerIsFollowedWithoutAsking)
{
    const QString big = Sparse(50000001);
    // Declining and remembering turns WarnLargeXML off and SkipLargeXML on, after which the file
    // is skipped without asking.
    answer = {false, true};
    EXPECT_FALSE(TriedToParse(big));
    EXPECT_FALSE(Pref(PreferenceKeys::WarnLargeXML));
    EXPECT_TRUE(Pref(PreferenceKeys::SkipLargeXML));
    EXPECT_FALSE(TriedToParse(big));
    EXPECT_EQ(asked.size(), 1);

    // With SkipLargeXML cleared while WarnLargeXML stays off, the large file is parsed and still
    // nobody is asked, so asked stays at one.
    CorePreferences::SetPrefsValue(PreferenceKeys::SkipLargeXML, false, false);
    EXPECT_TRUE(TriedToParse(big));
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(XMLExtensionTest, WithoutAWindowToAskALargeFileIsNotLoaded)
{
    // With no hook there is no one to ask: the file is not parsed, one line is logged and
    // WarnLargeXML stays on.
    LargeXMLQuestion::SetHook({});
    EXPECT_FALSE(TriedToParse(Sparse(50000001)));
    EXPECT_EQ(mMessages.logged.size(), 1);
    EXPECT_TRUE(Pref(PreferenceKeys::WarnLargeXML));
}

TEST_F(XMLExtensionTest, SavingReplacesTheFileSafely)
{
    const QString path = mDir.filePath(QStringLiteral("setup.xml"));
    WriteFile(path, "<old/>");
    ::chmod(QFile::encodeName(path).constData(), 0604);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("set"));
    document.appendChild(root);
    // With the last argument true the text is URL-encoded, so "Rock & Roll/é" is stored as
    // Rock%20%26%20Roll%2F%C3%A9. The second call sets an empty value, and the third stores "a b"
    // unencoded.
    XMLExtension::SetString(root, QStringLiteral("name"), QStringLiteral("Rock & Roll/\u00e9"), true);
    XMLExtension::SetString(root, QStringLiteral("name"), QString(), false);
    XMLExtension::SetString(root, QStringLiteral("raw"), QStringLiteral("a b"), false);

    ASSERT_TRUE(XMLExtension::ApplyXMLFile(document, path, false));
    EXPECT_TRUE(ReadFile(path).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    // The mode 0604 set before saving is kept, and no temporary name remains in the temporary
    // folder.
    EXPECT_EQ(info.st_mode & 0777, 0604u);
    EXPECT_TRUE(TempNames(mTemp.Path()).isEmpty());

    const XMLData data = XMLExtension::LoadXMLFile(path, false);
    EXPECT_EQ(data.GetRawString(QStringLiteral("name"), QString()), QStringLiteral("Rock%20%26%20Roll%2F%C3%A9"));
    EXPECT_EQ(data.GetURLDecodedString(QStringLiteral("name"), QString(), false), QStringLiteral("Rock & Roll/\u00e9"));
    EXPECT_EQ(data.GetRawStrings(QStringLiteral("name")).size(), 1); // the empty one has an empty text node only
    EXPECT_EQ(data.GetRawString(QStringLiteral("raw"), QString()), QStringLiteral("a b"));
}

// A document read with a declaration of another encoding is written as
// UTF-8 under a declaration that says so, so it reads back unchanged.
TEST_F(XMLExtensionTest, SavingADocumentDeclaredInAnotherEncodingWritesWhatItDeclares)
{
    const QString path = mDir.filePath(QStringLiteral("setup.xml"));
    for (const QByteArray& declaration : {QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>"),
             QByteArray("<?xml version=\"1.0\" encoding=\"utf-16\" standalone=\"yes\"?>"),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), QByteArray("<?xml version='1.0'?>")}) {
        SCOPED_TRACE(declaration.toStdString());
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QString::fromLatin1(declaration + "<set><name/></set>")));
        QDomElement name = document.documentElement().firstChildElement(QStringLiteral("name"));
        name.appendChild(document.createTextNode(QStringLiteral("Caf\u00e9 \u266b")));
        ASSERT_TRUE(XMLExtension::ApplyXMLFile(document, path, false));

        const QByteArray bytes = ReadFile(path);
        EXPECT_TRUE(bytes.contains(QStringLiteral("Caf\u00e9 \u266b").toUtf8()));
        // Neither of the old encoding names may survive in the written bytes.
        EXPECT_FALSE(bytes.contains("ISO-8859-1") || bytes.contains("utf-16"));
        const XMLData data = XMLExtension::LoadXMLFile(path, false);
        EXPECT_EQ(data.GetRawString(QStringLiteral("name"), QString()), QStringLiteral("Caf\u00e9 \u266b"));
    }
}

TEST_F(XMLExtensionTest, SaveFailuresAreReportedOnTheirChannel)
{
    QDomDocument document;
    document.appendChild(document.createElement(QStringLiteral("set")));
    // An empty destination fails without showing anything.
    EXPECT_FALSE(XMLExtension::ApplyXMLFile(document, QString(), false));
    EXPECT_TRUE(mMessages.shown.isEmpty());

    const QString path = mDir.filePath(QStringLiteral("setup.xml"));
    // A null document is refused before anything is written, and with true its message goes to the
    // log.
    EXPECT_FALSE(XMLExtension::ApplyXMLFile(QDomDocument(), path, true));
    EXPECT_EQ(mMessages.logged,
        QStringList{QStringLiteral("\"setup.xml\" to be saved as the source XML was null.\n\n"
                                   "Please inform Velmora Software of this error.")});

    // The document is written beside its destination only: a locked
    // temporary folder does not matter, a locked destination folder does.
    ::chmod(QFile::encodeName(mTemp.Path()).constData(), 0555);
    {
        PermissionsEnforced enforced;
        EXPECT_TRUE(XMLExtension::ApplyXMLFile(document, path, false));
    }
    ::chmod(QFile::encodeName(mTemp.Path()).constData(), 0755);
    EXPECT_TRUE(mMessages.shown.isEmpty());
    const QString locked = mDir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    {
        PermissionsEnforced enforced;
        // In a read-only destination folder the save fails, shows one message with the access
        // error and the full path, and creates no file.
        EXPECT_FALSE(XMLExtension::ApplyXMLFile(document, locked + QStringLiteral("/setup.xml"), false));
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
    ASSERT_EQ(mMessages.shown.size(), 1);
    EXPECT_EQ(mMessages.shown.first(),
        QStringLiteral("Failed to save the destination file.\n\nAccessDenied (Code 102)."
                       "\n\nAccess was denied.\n\n")
            + locked + QStringLiteral("/setup.xml"));
    EXPECT_FALSE(QFileInfo::exists(locked + QStringLiteral("/setup.xml")));
}

TEST_F(XMLExtensionTest, NiceDatesDifferOnlyInTheTime)
{
    const QDateTime date(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QString shortText = XMLExtension::NiceDateVLX(date, true);
    const QString longText = XMLExtension::NiceDateVLX(date, false);
    const QString datePart = shortText.section(QLatin1Char(' '), 0, -2);
    EXPECT_TRUE(longText.startsWith(datePart.left(datePart.size() - 2)));
    EXPECT_NE(shortText, longText);
    // The short and long forms are expected to share their leading date text but differ, and the
    // short form carries the year.
    EXPECT_TRUE(shortText.contains(QStringLiteral("2024")));
}

// The load for a worker thread reads what the main thread's load reads, with
// the same limits and no entity fetched; it asks nothing, counts what it
// parsed, and a stop ends it with nothing.
TEST_F(XMLExtensionTest, TheControlledLoadReadsAsTheMainThreadLoadAndStopsWhenAsked)
{
    const QString secret = mDir.filePath(QStringLiteral("secret.txt"));
    WriteFile(secret, "SECRET");
    const struct
    {
        const char* name;
        QByteArray document;
        bool loads;
    } cases[] = {
        {"plain", "<root><songs><song><SongName>A%20B</SongName></song></songs></root>", true},
        {"external entity", "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret.toUtf8() + "\">]><r><v>&e;</v></r>",
            false},
        {"in UTF-16", Utf16("<r><v>\xC3\xA9</v></r>"), true},
        {"nested too deep", Nested(257), false},
        {"malformed", "<r><v></r>", false},
    };
    const QString path = mDir.filePath(QStringLiteral("setup.xml"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.document);
        // Each case is loaded both ways, the main thread load with false so nothing is shown. Both
        // loads must agree on success and on the serialized document, and neither may hold the
        // secret.
        const XMLData main = XMLExtension::LoadXMLFile(path, false);
        XMLExtension::LoadControl control;
        const XMLData worker = XMLExtension::LoadXMLFile(path, control);
        EXPECT_EQ(worker.Exists(), main.Exists());
        EXPECT_EQ(worker.ToString(), main.ToString());
        EXPECT_FALSE(worker.ToString().contains(QStringLiteral("SECRET")));
        if (c.loads) {
            EXPECT_TRUE(worker.Exists());
            // For documents that load, BytesTotal equals the file's size in bytes, including the
            // mark for UTF-16, and BytesParsed reaches it.
            EXPECT_EQ(control.BytesParsed.load(), control.BytesTotal.load());
            EXPECT_EQ(control.BytesTotal.load(), c.document.size());
        }
    }
    EXPECT_TRUE(mMessages.shown.isEmpty());

    WriteFile(path, "<r><v>x</v></r>");
    XMLExtension::LoadControl stopped;
    // With Stop set before the call, the load returns nothing without parsing a byte.
    stopped.Stop.store(true);
    EXPECT_FALSE(XMLExtension::LoadXMLFile(path, stopped).Exists());
    EXPECT_EQ(stopped.BytesParsed.load(), 0);
}

TEST_F(XMLExtensionTest, ALargeFileIsAskedAboutBeforeAControlledLoadAndReadOnlyWhenAllowed)
{
    const QString big = Sparse(50000001);
    answer = {false, false};
    // MayLoadLargeFile asks through the hook and follows the answer's load choice. A file of
    // exactly 50,000,000 bytes is allowed without a question.
    EXPECT_FALSE(XMLExtension::MayLoadLargeFile(big));
    answer = {true, false};
    EXPECT_TRUE(XMLExtension::MayLoadLargeFile(big));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(XMLExtension::MayLoadLargeFile(Sparse(50000000))) << "not large";
    EXPECT_EQ(asked.size(), 2);

    const QString larger = Sparse(50000001);
    XMLExtension::LoadControl refused;
    // Without LargeFileAllowed, the controlled load refuses the large file before reading it,
    // leaving BytesTotal at 0.
    EXPECT_FALSE(XMLExtension::LoadXMLFile(larger, refused).Exists());
    EXPECT_EQ(refused.BytesTotal.load(), 0) << "not read";
    XMLExtension::LoadControl allowed;
    // With LargeFileAllowed, all 50,000,001 bytes are read and counted, and the parse then fails
    // on the zeros without showing a message.
    allowed.LargeFileAllowed = true;
    EXPECT_FALSE(XMLExtension::LoadXMLFile(larger, allowed).Exists()) << "its zeros are no XML";
    EXPECT_EQ(allowed.BytesTotal.load(), 50000001) << "read";
    EXPECT_EQ(asked.size(), 2) << "the controlled load asks nothing";
    EXPECT_TRUE(mMessages.shown.isEmpty());
}

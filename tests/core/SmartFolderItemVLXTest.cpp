/*
 * Exercises SmartFolderItemVLX, a reference to a file that keeps six stored values and writes them
 * as a small XML document. The values are relative data, absolute path, URL path, shell path,
 * backup file name and bookmark data. A fixture loads the core preferences in a test scope and
 * records debug-log lines, so tests can see which stored value a lookup used. The tests build
 * references from a path text, a QFileInfo or an XML text. They follow a file through renames,
 * growth, deletion and inode reuse, and check the stored values and the XML text at each step. A
 * final test reads references through XMLData from percent-encoded element texts.
 */
#include "core/SmartFolderItemVLX.h"

#include "PreferencesTestScope.h"
#include "core/CorePreferences.h"
#include "core/PictureVLX.h"
#include "core/PreferenceKeys.h"
#include "core/XMLData.h"
#include "platform/DebugLog.h"
#include "support/ReusedInode.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtXml/QDomDocument>

#include <gtest/gtest.h>

namespace {

// Element names in the order GetXML writes them; the tests index this list by position, so index 4
// is the backup file name.
const QStringList kElements = {QStringLiteral("rel_data"), QStringLiteral("abs_path"), QStringLiteral("url_path"),
    QStringLiteral("shell_path"), QStringLiteral("backup_file_name"), QStringLiteral("mac_bookmark_data")};

// Writes a short content so the file exists and has a size; it returns the path so a call can be
// used inline.
QString CreateFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("song");
    return path;
}

// The element names and raw (still encoded) texts of a GetXML text, in order.
QList<QPair<QString, QString>> Elements(const QString& xml)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(xml));
    QList<QPair<QString, QString>> elements;
    // Walks only the root's direct child elements in order, so both the count and the order of the
    // values are checked.
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        elements.append({e.tagName(), e.text()});
    return elements;
}

class SmartFolderItemVLXTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Loads preferences before each test so the debug and extensive-resolve switches can be
        // set.
        CorePreferences::Load();
        // Every debug-log line goes into mLog; TearDown removes the observer because the lambda
        // captures this fixture.
        DebugLog::SetObserverForTesting([this](const QString& line) { mLog << line; });
    }
    void TearDown() override { DebugLog::SetObserverForTesting({}); }

    // The log lines that tests expect appear only while the debug-menu preference is on.
    void SetDebugging(bool on) { CorePreferences::SetPrefsValue(PreferenceKeys::ShowDebugMenu, on, false); }
    void SetExtensive(bool on)
    {
        CorePreferences::SetPrefsValue(PreferenceKeys::ResolveFileLocationsExtensively, on, false);
    }

    // Keeps preference changes from leaking out of each test.
    PreferencesTestScope mPreferences;
    QTemporaryDir mDir;
    QStringList mLog;
};

} // namespace

TEST_F(SmartFolderItemVLXTest, NothingToReferToGivesNoReference)
{
    EXPECT_EQ(SmartFolderItemVLX::Create(QString()), nullptr);
    EXPECT_EQ(SmartFolderItemVLX::Create(QFileInfo()), nullptr);
    EXPECT_EQ(SmartFolderItemVLX::Create(QFileInfo(mDir.filePath(QStringLiteral("missing.mp3")))), nullptr);
}

TEST_F(SmartFolderItemVLXTest, APathTextOfAFileFillsEveryValueAndTheXMLForm)
{
    const QString file = CreateFile(mDir.filePath(QStringLiteral("My Song.mp3")));
    const auto reference = SmartFolderItemVLX::Create(file);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->LocateAbsolutePath(), file);
    EXPECT_EQ(reference->LocateURLPath(), QString::fromUtf8(QUrl::fromLocalFile(file).toEncoded()));
    // Only the space is escaped here, so the test assumes the temporary directory path has no
    // other characters that need a shell escape.
    EXPECT_EQ(reference->LocateShellPath(), QString(file).replace(QStringLiteral(" "), QStringLiteral("\\ ")));
    EXPECT_EQ(reference->BackupFileName(), QStringLiteral("My Song.mp3"));
    EXPECT_FALSE(reference->LocateRelativeData().isEmpty());
    // The test only checks that this marker text appears in the bookmark value.
    EXPECT_TRUE(reference->LocateMacBookmarkData().contains(QStringLiteral("_bookmark:02")));
    EXPECT_TRUE(reference->GetFileExists());
    EXPECT_EQ(reference->GetFile(), file);
    EXPECT_EQ(reference->GetFileDisplayName(), QStringLiteral("My Song.mp3"));

    const QString xml = reference->GetXML();
    // The declaration is followed by exactly one newline and then the root element.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<"))) << xml.toStdString();
    const auto elements = Elements(xml);
    ASSERT_EQ(elements.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(elements.at(i).first, kElements.at(i));
        EXPECT_FALSE(elements.at(i).second.isEmpty());
        // Every value is stored percent-encoded, so the space in the file name must not appear raw
        // in any element.
        EXPECT_FALSE(elements.at(i).second.contains(QLatin1Char(' '))); // percent-encoded
    }
    // Decoding the backup_file_name element gives back the plain file name.
    EXPECT_EQ(QUrl::fromPercentEncoding(elements.at(4).second.toUtf8()), QStringLiteral("My Song.mp3"));
}

namespace {

// The text form as the program has always stored it: the document that
// QDomDocument writes for the six values, after a hand-written declaration.
QString DocumentText(const SmartFolderItemVLX& reference)
{
    // Builds the expected text independently of the class. The relative data is percent-encoded as
    // bytes, every other value as a string, and each value is put in a text node as Latin-1, so
    // QDomDocument escapes nothing further.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    const QByteArray values[] = {reference.LocateRelativeData().toPercentEncoding(),
        QUrl::toPercentEncoding(reference.LocateAbsolutePath()), QUrl::toPercentEncoding(reference.LocateURLPath()),
        QUrl::toPercentEncoding(reference.LocateShellPath()), QUrl::toPercentEncoding(reference.BackupFileName()),
        QUrl::toPercentEncoding(reference.LocateMacBookmarkData())};
    for (int i = 0; i < 6; ++i) {
        QDomElement element = document.createElement(kElements.at(i));
        element.appendChild(document.createTextNode(QString::fromLatin1(values[i])));
        root.appendChild(element);
    }
    // An indent of -1 makes QDomDocument write no whitespace between elements, so the expected
    // text is a single line after the declaration.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + document.toString(-1);
}

} // namespace

TEST_F(SmartFolderItemVLXTest, TheXMLTextKeepsItsStoredForm)
{
    // The name mixes XML-special, percent, quote and non-ASCII characters, so any difference in
    // encoding or escaping would show up in the text comparison.
    const QString odd = CreateFile(mDir.filePath(QStringLiteral("Café & <Song> \"#1\" 100% 'live'.m4a")));
    const auto reference = SmartFolderItemVLX::Create(QFileInfo(odd));
    const QString xml = reference->GetXML();
    EXPECT_EQ(xml, DocumentText(*reference));
    // The XML text read back finds the same file.
    EXPECT_EQ(SmartFolderItemVLX::Create(xml)->LocateAbsolutePath(), odd);

    const auto nothing = SmartFolderItemVLX::Create(mDir.filePath(QStringLiteral("gone.mp3")));
    // A reference to a missing file writes the same document form with six empty values.
    EXPECT_EQ(nothing->GetXML(), DocumentText(*nothing));
}

TEST_F(SmartFolderItemVLXTest, AChangedFileRefreshesTheStoredValues)
{
    const QString file = CreateFile(mDir.filePath(QStringLiteral("grows.mp3")));
    const auto reference = SmartFolderItemVLX::Create(QFileInfo(file));
    // Changes to the duplicate must not reach the original, as the checks below show.
    const auto copy = reference->DuplicateMe();
    copy->SetLocateMacBookmarkData(QString());
    copy->SetBackupFileName(QStringLiteral("other"));
    EXPECT_EQ(copy->BackupFileName(), QStringLiteral("other"));
    EXPECT_TRUE(copy->LocateMacBookmarkData().isEmpty());
    EXPECT_EQ(reference->BackupFileName(), QStringLiteral("grows.mp3")) << "a duplicate's values are its own";
    EXPECT_FALSE(reference->LocateMacBookmarkData().isEmpty());
    const QByteArray before = reference->LocateRelativeData();
    {
        QFile grow(file);
        ASSERT_TRUE(grow.open(QIODevice::Append));
        grow.write(" and more");
    }
    // GetXML rereads the file, which has grown, and refreshes the stored relative data; the new
    // value must equal that of a fresh reference.
    reference->GetXML();
    EXPECT_NE(reference->LocateRelativeData(), before);
    EXPECT_EQ(reference->LocateRelativeData(), SmartFolderItemVLX::Create(QFileInfo(file))->LocateRelativeData());

    // A value changed by hand is written back from the file.
    EXPECT_EQ(copy->GetXML(), reference->GetXML());
}

// Built from a path text of a missing file, the reference exists but holds nothing. Its name and
// kind read "unknown", and every XML element is empty.
TEST_F(SmartFolderItemVLXTest, APathTextWhereNoFileIsLeavesEmptyValues)
{
    const auto reference = SmartFolderItemVLX::Create(mDir.filePath(QStringLiteral("gone.mp3")));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetFileDisplayName(), QStringLiteral("unknown"));
    EXPECT_EQ(reference->GetFileKind(), QStringLiteral("unknown"));
    EXPECT_FALSE(reference->GetFileExists());
    const auto elements = Elements(reference->GetXML());
    ASSERT_EQ(elements.size(), 6);
    for (const auto& element : elements)
        EXPECT_TRUE(element.second.isEmpty()) << element.first.toStdString();
}

TEST_F(SmartFolderItemVLXTest, TheXMLFormFindsTheFileAgainAlsoAfterARename)
{
    const QString file = CreateFile(mDir.filePath(QStringLiteral("a.mp3")));
    const QString xml = SmartFolderItemVLX::Create(QFileInfo(file))->GetXML();

    // Debugging is turned on only now, so the log holds just the restore of the line below.
    SetDebugging(true);
    const auto again = SmartFolderItemVLX::Create(xml);
    EXPECT_EQ(again->GetFile(), file);
    // The bookmark is tried first; because it succeeds, no other restore line is logged.
    EXPECT_EQ(mLog, QStringList{QStringLiteral("Restoring file from Mac Bookmark Data")});

    const QString renamed = mDir.filePath(QStringLiteral("b.mp3"));
    ASSERT_TRUE(QFile::rename(file, renamed));
    // After the rename, the same XML finds the new name, and the backup name and absolute path
    // follow it.
    const auto moved = SmartFolderItemVLX::Create(xml);
    EXPECT_EQ(moved->GetFile(), renamed);
    EXPECT_EQ(moved->BackupFileName(), QStringLiteral("b.mp3"));
    EXPECT_EQ(moved->LocateAbsolutePath(), renamed);

    // A root of another name reads the same.
    QString otherRoot = xml;
    // Only the root tag is renamed; the child elements are found whatever the root is called.
    otherRoot.replace(QStringLiteral("<root>"), QStringLiteral("<ref>"))
        .replace(QStringLiteral("</root>"), QStringLiteral("</ref>"));
    EXPECT_EQ(SmartFolderItemVLX::Create(otherRoot)->GetFile(), renamed);
}

TEST_F(SmartFolderItemVLXTest, ADeletedFileKeepsTheStoredValues)
{
    const QString file = CreateFile(mDir.filePath(QStringLiteral("c.mp3")));
    const QString xml = SmartFolderItemVLX::Create(QFileInfo(file))->GetXML();
    ASSERT_TRUE(QFile::remove(file));

    // A deleted file still gives a reference that keeps every stored value, so its XML is the same
    // as before the delete.
    const auto reference = SmartFolderItemVLX::Create(xml);
    ASSERT_NE(reference, nullptr);
    EXPECT_FALSE(reference->GetFileExists());
    EXPECT_EQ(reference->BackupFileName(), QStringLiteral("c.mp3"));
    EXPECT_EQ(reference->GetXML(), xml);
    // The path still names the missing item, which gives its name and kind.
    EXPECT_EQ(reference->GetFileDisplayName(), QStringLiteral("c.mp3"));
    // With no file, GetFileIcon returns the default image it was given, here a null one.
    EXPECT_EQ(reference->GetFileIcon(16, QImage()), QImage());
    QImage fallback(8, 8, QImage::Format_ARGB32);
    fallback.fill(Qt::green);
    // The retina variant hands back the fallback picture instead of looking one up.
    const PictureVLX icon = reference->GetFileIconRetina(16, PictureVLX(fallback, QImage()));
    EXPECT_EQ(icon.Pic, fallback) << "a missing item shows the default picture";
}

namespace {

// How a newcomer takes the deleted file's place, and whether references
// resolve extensively; each pair is a case of its own, so one that the file
// system cannot make is skipped without hiding the others.
struct NewcomerCase
{
    // Used as the parameterised test's name suffix.
    const char* name;
    // Deletes or renames the first file and makes the second path take its inode; false when the
    // file system did not reuse the inode.
    bool (*makeNewcomer)(const QString&, const QString&);
    // Value for the resolve-extensively preference.
    bool extensive;
};

// Each way is run with extensive resolving both off and on.
const NewcomerCase kNewcomerCases[] = {
    {"InodeReused", &ReusedInode::DeleteAndReuse, false},
    {"InodeReusedExtensive", &ReusedInode::DeleteAndReuse, true},
    {"RenamedAndChanged", &ReusedInode::RenameAndChange, false},
    {"RenamedAndChangedExtensive", &ReusedInode::RenameAndChange, true},
};

class SmartFolderItemVLXNewcomerTest : public SmartFolderItemVLXTest, public testing::WithParamInterface<NewcomerCase>
{
};

} // namespace

TEST_P(SmartFolderItemVLXNewcomerTest, ADeletedFileIsNotFoundInANewcomerOnItsInodeAndKeepsItsValues)
{
    const NewcomerCase& c = GetParam();
    SetExtensive(c.extensive);
    const QString file = CreateFile(mDir.filePath(QStringLiteral("a.mp3")));
    const QString xml = SmartFolderItemVLX::Create(QFileInfo(file))->GetXML();
    // The XML is taken before the newcomer appears, so any later lookup by inode would land on the
    // newcomer.
    if (!c.makeNewcomer(file, mDir.filePath(QStringLiteral("b.mp3"))))
        GTEST_SKIP() << "this file system gave the deleted file's inode to no newcomer";
    // The reference must not adopt the newcomer on the old inode. It reports the old path as
    // missing and keeps the stored values unchanged.
    const auto reference = SmartFolderItemVLX::Create(xml);
    EXPECT_FALSE(reference->GetFileExists());
    EXPECT_EQ(reference->GetFile(), file);
    EXPECT_EQ(reference->BackupFileName(), QStringLiteral("a.mp3"));
    EXPECT_EQ(reference->GetXML(), xml);
}

INSTANTIATE_TEST_SUITE_P(Ways, SmartFolderItemVLXNewcomerTest, testing::ValuesIn(kNewcomerCases),
    [](const testing::TestParamInfo<NewcomerCase>& info) { return std::string(info.param.name); });

TEST_F(SmartFolderItemVLXTest, TheSaveInfoRecordIsUsedOnlyWhenResolvingExtensively)
{
    const QString file = CreateFile(mDir.filePath(QStringLiteral("d.mp3")));
    const auto original = SmartFolderItemVLX::Create(QFileInfo(file));
    const QString renamed = mDir.filePath(QStringLiteral("e.mp3"));
    ASSERT_TRUE(QFile::rename(file, renamed));

    // Each call rebuilds a reference from XML with the bookmark removed, so the lookup has to fall
    // back to the other stored values and nothing carries over between the two calls.
    const auto withoutBookmark = [&] {
        auto copy = original->DuplicateMe();
        copy->SetLocateMacBookmarkData(QString());
        return SmartFolderItemVLX::Create(copy->GetXML());
    };
    SetDebugging(true);
    SetExtensive(false);
    mLog.clear();
    // With extensive resolving off, the relative data and then the absolute path are tried.
    // Neither finds the renamed file, so the old path comes back.
    EXPECT_EQ(withoutBookmark()->GetFile(), file); // the old path: a missing item
    EXPECT_TRUE(mLog.contains(QStringLiteral("Restoring file from relative data")));
    EXPECT_TRUE(mLog.contains(QStringLiteral("Restoring file from absolute path")));

    SetExtensive(true);
    // With extensive resolving on, the rename is followed.
    EXPECT_EQ(withoutBookmark()->GetFile(), renamed);
}

TEST_F(SmartFolderItemVLXTest, APathHoldingNULIsNotLookedUp)
{
    SetDebugging(true);
    auto reference = SmartFolderItemVLX::Create(mDir.filePath(QStringLiteral("none")));
    // The absolute path holds a NUL inside it.
    reference->SetLocateAbsolutePath(mDir.path() + QChar(0) + QStringLiteral("x"));
    mLog.clear();
    // Such a path gives an empty result and no restore attempt is logged.
    EXPECT_TRUE(reference->GetFile().isEmpty());
    EXPECT_TRUE(mLog.isEmpty());
}

TEST_F(SmartFolderItemVLXTest, TheAccessorMakesReferencesFromStoredTexts)
{
    const QString file = CreateFile(mDir.filePath(QStringLiteral("f.mp3")));
    // The whole GetXML text is percent-encoded once more to form the MediaFile element's text.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(SmartFolderItemVLX::Create(file)->GetXML()));
    QDomDocument document;
    // The root carries an attribute that is present but empty, for the @empty lookups below.
    ASSERT_TRUE(document.setContent(QStringLiteral("<song empty=\"\"><MediaFile>%1</MediaFile></song>").arg(encoded)));
    const XMLData song(document.documentElement());

    // GetFile and GetSmartFile both decode the element and resolve the reference it holds.
    EXPECT_EQ(song.GetFile(QStringLiteral("MediaFile"), QString()), file);
    const auto reference = song.GetSmartFile(QStringLiteral("MediaFile"), nullptr);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetFile(), file);

    const auto fallback = SmartFolderItemVLX::Create(file);
    // A name that is not there returns the given fallback, for both accessors.
    EXPECT_EQ(song.GetSmartFile(QStringLiteral("Missing"), fallback), fallback);
    EXPECT_EQ(song.GetFile(QStringLiteral("Missing"), QStringLiteral("/default")), QStringLiteral("/default"));
    // The @empty key matches the empty attribute on the root. It gives a null reference and an
    // empty path, not the fallbacks.
    EXPECT_EQ(song.GetSmartFile(QStringLiteral("@empty"), fallback), nullptr);
    EXPECT_EQ(song.GetFile(QStringLiteral("@empty"), QStringLiteral("/default")), QString());
}

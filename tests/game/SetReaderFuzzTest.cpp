// Fuzzing of the XML loader and the trivia-set reader with generated sets,
// whose songs are known, and with mutations of them. Runs for a few seconds
// (CANTRELO_FUZZ_SECONDS) from a fixed seed (CANTRELO_FUZZ_SEED); a failure
// names the seed that repeats the failing case as the first one.
#include "GameSetFixture.h"

#include "core/XMLData.h"
#include "files/FolderItemPaths.h"
#include "files/XMLDocumentLimits.h"
#include "files/XMLExtension.h"
#include "game/GameSetReader.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QStringDecoder>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtXml/QDomElement>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

using Message = GameSetupMessages::Message;

// Texts as gtest prints them readably.
std::string S(const QString& text)
{
    return text.toStdString();
}

std::string S(const QStringList& list)
{
    return list.join(QStringLiteral(" | ")).toStdString();
}

// Used when CANTRELO_FUZZ_SEED is unset or cannot be parsed.
constexpr quint64 kDefaultSeed = 0x15C0FFEE2024ull;
constexpr double kDefaultSeconds = 3.0;
// At least this many cases run even when the time budget has already run out.
constexpr int kMinimumCases = 40;

// The names are in the same order as Field, so kFields[f] is the element name for field f.
const char* const kFields[] = {"Hint1", "Hint2", "Hint3", "FileName", "Notes", "SongName"};
enum Field { Hint1, Hint2, Hint3, FileName, Notes, SongName, FieldCount };

// The pool mixes letter case, non-ASCII letters, a percent sequence, markup characters, a name
// with no extension and one with two dots.
const QStringList kMediaPool = {QStringLiteral("a.wav"), QStringLiteral("Theme.MP3"),
    QStringLiteral("caf\u00e9 au lait.m4a"), QStringLiteral("song 1.mp3"), QStringLiteral("\u65e5\u672c.ogg"),
    QStringLiteral("x%20y.wav"), QStringLiteral("rock&roll.flac"), QStringLiteral("<odd>.wav"),
    QStringLiteral("noextension"), QStringLiteral("two.dots.mp4")};

// Characters for song texts: markup and percent signs, letters with and
// without case, characters outside the basic plane.
const QString kTextPool = QStringLiteral("aZ09 &<>\"'%+;/#?=\u00e9\u00df\u0130\u4e2d\U0001F3B5\t\n");

// Mixes the current seed into the next case's seed. A failing seed can therefore be given back as
// CANTRELO_FUZZ_SEED, which makes that case the first one run.
quint64 SplitMix(quint64 value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// Every draw in a case comes from this engine, so the case's seed fixes both the generated set and
// its mutation.
class Random
{
public:
    explicit Random(quint64 seed)
        : mEngine(seed)
    {
    }
    // Returns 0 to bound-1. A bound of 0 or 1 returns 0 without drawing.
    int Below(int bound) { return bound <= 1 ? 0 : static_cast<int>(mEngine() % static_cast<quint64>(bound)); }
    // With percent 20, a draw of 0 to 19 gives true.
    bool Chance(int percent) { return Below(100) < percent; }
    // The list must not be empty, since an empty one would still be indexed at 0.
    template <typename List> const auto& Pick(const List& list)
    {
        return list.at(Below(static_cast<int>(list.size())));
    }

private:
    std::mt19937_64 mEngine;
};

// The length counts picks, not UTF-16 units; a character outside the basic plane adds two units.
QString RandomText(Random& random, int maxLength)
{
    QString text;
    const int length = random.Below(maxLength + 1);
    for (int i = 0; i < length; ++i) {
        const qsizetype at = random.Below(static_cast<int>(kTextPool.size()));
        // Keep surrogate pairs whole.
        if (kTextPool.at(at).isLowSurrogate())
            text += kTextPool.mid(at - 1, 2);
        else if (kTextPool.at(at).isHighSurrogate())
            text += kTextPool.mid(at, 2);
        else
            text += kTextPool.at(at);
    }
    return text;
}

// The name with the letter case of some ASCII letters changed.
QString ChangeCase(Random& random, QString name)
{
    for (QChar& c : name) {
        if (c.unicode() < 128 && random.Chance(50))
            c = c.isUpper() ? c.toLower() : c.toUpper();
    }
    return name;
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// A set whose reading result is known.
struct GeneratedSet
{
    // Setup holds the bytes of setup.xml and Media the files placed in the media folder. Played
    // lists the songs expected in reading order. MissingLines follows song order. AnySong is
    // whether any song element was written.
    QByteArray Setup;
    QStringList Media;
    QList<CNLSong> Played;
    QStringList MissingLines;
    QStringList UnusedMedia; // sorted
    bool AnySong = false;
};

// Writes the XML and works out, song by song, what the reader should make of it.
GeneratedSet Generate(Random& random)
{
    GeneratedSet set;
    QStringList pool = kMediaPool;
    // The shuffle engine is seeded from the case's Random, so the order depends only on the case
    // seed.
    std::shuffle(pool.begin(), pool.end(), std::mt19937_64(random.Below(1 << 30)));
    // Between 0 and 5 distinct files from the pool are placed in the media folder.
    set.Media = pool.mid(0, random.Below(6));
    QList<bool> used(set.Media.size(), false);

    QString xml;
    if (random.Chance(50))
        xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    if (random.Chance(20))
        xml += QStringLiteral("<!-- a set -->\n");
    xml += QStringLiteral("<root version=\"1\">");
    if (random.Chance(20))
        xml += QStringLiteral("<name>Other</name>");
    xml += QStringLiteral("<songs>");
    const int songCount = random.Below(9);
    for (int s = 0; s < songCount; ++s) {
        // Comments and a song nested inside another element are written as decoys; the expected
        // result gives them no song.
        if (random.Chance(15))
            xml += random.Chance(50) ? QStringLiteral("\n  <!-- song -->")
                                     : QStringLiteral("<notasong><song/></notasong>");
        QString values[FieldCount];
        bool present[FieldCount];
        for (int f = 0; f < FieldCount; ++f) {
            present[f] = random.Chance(90);
            values[f] = RandomText(random, 12);
        }
        const int choice = random.Below(100);
        // Half of the time, a listed file is named with its case changed, and it must still match.
        // A quarter of the time, any pool name is used, which becomes a missing line unless it is
        // listed. One tenth of the time, the name is empty. Otherwise the random text stays and is
        // taken as a missing file.
        if (choice < 50 && !set.Media.isEmpty())
            values[FileName] = ChangeCase(random, random.Pick(set.Media));
        else if (choice < 75)
            values[FileName] = random.Pick(kMediaPool);
        else if (choice < 85)
            values[FileName].clear();
        if (random.Chance(20))
            values[SongName].clear();

        QStringList parts;
        for (int f = 0; f < FieldCount; ++f) {
            if (!present[f])
                continue;
            const QString name = QString::fromLatin1(kFields[f]);
            // Values are written percent-encoded, while the expected songs keep the raw text, so
            // the reader must decode them.
            const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(values[f]));
            // An empty value is written either as a self-closing element or as an empty pair.
            parts.append(encoded.isEmpty() && random.Chance(50) ? QStringLiteral("<%1/>").arg(name)
                                                                : QStringLiteral("<%1>%2</%1>").arg(name, encoded));
        }
        if (random.Chance(20))
            parts.append(QStringLiteral("<Extra kind=\"%1\">%1</Extra>").arg(Escaped(RandomText(random, 6))));
        // A lowercase "hint1" must be ignored: an absent Hint1 stays empty in the expected song.
        if (random.Chance(10))
            parts.append(QStringLiteral("<hint1>wrong case</hint1>"));
        std::shuffle(parts.begin(), parts.end(), std::mt19937_64(random.Below(1 << 30)));
        const int twice = random.Below(FieldCount);
        // This is appended after the shuffle, so the duplicate always comes after the first.
        if (present[twice] && random.Chance(10)) // a second one after the first, which decides
            parts.append(QStringLiteral("<%1>ignored</%1>").arg(QString::fromLatin1(kFields[twice])));
        const QString tag =
            random.Pick(QStringList{QStringLiteral("song"), QStringLiteral("Song"), QStringLiteral("SONG")});
        const QString attributes = random.Chance(20) ? QStringLiteral(" id=\"%1\"").arg(s) : QString();
        xml += QStringLiteral("<%1%2>").arg(tag, attributes)
            + parts.join(random.Chance(30) ? QStringLiteral("\n") : QString()) + QStringLiteral("</%1>").arg(tag);
        // A song element counts as written even if it has no fields or file name.
        set.AnySong = true;

        // Absent fields are expected to be read as empty text.
        for (int f = 0; f < FieldCount; ++f) {
            if (!present[f])
                values[f].clear();
        }
        // A song with no file name is neither kept nor reported as missing.
        if (values[FileName].isEmpty())
            continue;
        qsizetype match = -1;
        // The first listed file that matches without regard to case is the one the song uses.
        for (qsizetype m = 0; m < set.Media.size() && match < 0; ++m) {
            if (set.Media.at(m).compare(values[FileName], Qt::CaseInsensitive) == 0)
                match = m;
        }
        if (match < 0) {
            set.MissingLines.append(QStringLiteral("Skipped missing media file: ") + values[FileName]);
            continue;
        }
        used[match] = true;
        CNLSong song;
        song.Hint1 = values[Hint1];
        song.Hint2 = values[Hint2];
        song.Hint3 = values[Hint3];
        song.MediaFileName = values[FileName];
        song.Notes = values[Notes];
        // With no song name, the expected name is the file name without its extension.
        song.SongName = values[SongName].isEmpty() ? FolderItemExtension::FileNameWithoutExtension(values[FileName])
                                                   : values[SongName];
        set.Played.append(song);
    }
    xml += QStringLiteral("</songs></root>");
    if (random.Chance(20))
        xml += QStringLiteral("\n<!-- end -->\n");
    // Each media file that no song used is expected as an unused line; these are sorted because
    // their order is not checked.
    for (qsizetype m = 0; m < set.Media.size(); ++m) {
        if (!used.at(m))
            set.UnusedMedia.append(QStringLiteral("Skipped unused media: ") + set.Media.at(m));
    }
    set.UnusedMedia.sort();
    set.Setup = xml.toUtf8();
    return set;
}

// Fragments that Mutate inserts: markup pieces, character references at and beyond the Unicode
// limit, undefined and nested entities, an entity whose text nests 260 elements, encoding
// declarations, bytes that are not valid UTF-8, a NUL, a byte-order mark, duplicate attributes and
// a namespace prefix.
const QList<QByteArray> kTokens = {"<", ">", "/>", "</song>", "<song>", "<songs>", "</songs>", "</root>", "&amp;",
    "&lt;", "&#0;", "&#x10FFFF;", "&#x110000;", "&e;", "&undefined;", "<![CDATA[", "]]>", "<!--", "-->", "<?pi x?>",
    "<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
    "<!DOCTYPE root [<!ENTITY e \"<song/>\">]>",
    "<!DOCTYPE root [<!ENTITY a \"&e;&e;&e;&e;\"><!ENTITY e \"xxxxxxxx\">]>", "%", "%ZZ", "%C3", "%00", "\xC3",
    "\xFF\xFE", QByteArray("\0", 1), "\xEF\xBB\xBF", " a=\"1\"", " a=\"1\" a=\"2\"", "xmlns:p=\"urn:x\"", "<p:x/>",
    "\r\n", "\t",
    "<!DOCTYPE root [<!ENTITY d \"" + QByteArray("<n>").repeated(260) + QByteArray("</n>").repeated(260) + "\">]>",
    "&d;"};

QByteArray Mutate(Random& random, QByteArray bytes)
{
    // Makes 1 to 8 edits, each at a position from 0 to the current size.
    const int count = 1 + random.Below(8);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = random.Below(static_cast<int>(bytes.size() + 1));
        switch (random.Below(8)) {
        case 0:
            if (at < bytes.size())
                bytes[at] = static_cast<char>(bytes.at(at) ^ (1 << random.Below(8)));
            break;
        case 1:
            bytes.insert(at, static_cast<char>(random.Below(256)));
            break;
        case 2:
            // Removes up to 15 bytes; near the end, fewer are removed.
            bytes.remove(at, random.Below(16));
            break;
        case 3:
            // Inserts a copy of up to 63 bytes taken from elsewhere in the document.
            bytes.insert(at, bytes.mid(random.Below(static_cast<int>(bytes.size() + 1)), random.Below(64)));
            break;
        case 4:
        // Two of the eight choices insert a token, so tokens are twice as likely as each other
        // kind of edit.
        case 5:
            bytes.insert(at, random.Pick(kTokens));
            break;
        case 6:
            bytes.truncate(at);
            break;
        default:
            if (random.Chance(30)) { // around the shape limits, or far past them
                // The nesting depth is either 250 to 261 or 4000 to 7999.
                const int depth = random.Chance(20) ? 4000 + random.Below(4000) : 250 + random.Below(12);
                // Quoted values may hold what ends a tag elsewhere.
                const QByteArray open = random.Pick(QList<QByteArray>{"<n>", "<n a=\"/>\">", "<n a='x>' b=\"'\">"});
                bytes.insert(at, open.repeated(depth) + QByteArray("</n>").repeated(depth));
            } else if (random.Chance(30)) {
                QByteArray attributes;
                // Writes 1018 to 1029 uniquely named attributes, alternately empty and holding
                // "=>" in single quotes.
                for (int a = 1018 + random.Below(12); a > 0; --a)
                    attributes += " a" + QByteArray::number(a) + (a % 2 ? "=\"\"" : "='=>'");
                bytes.insert(at, "<many" + attributes + "/>");
            }
            break;
        }
    }
    return bytes;
}

// True only when the bytes name no encoding anywhere, start with no byte-order mark and decode as
// UTF-8 without error. Only then must loading the decoded text give the same result as loading the
// file.
bool IsUtf8WithoutDeclaredEncoding(const QByteArray& bytes)
{
    if (bytes.contains("encoding") || bytes.startsWith("\xEF\xBB\xBF"))
        return false;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text)
    return !decoder.hasError();
}

struct Shape
{
    int Depth = 0;
    qint64 Elements = 0;
    int Attributes = 0; // the most on one element
};

// The shape of the document's elements, walked without recursion.
Shape ShapeOf(const QDomDocument& document)
{
    Shape shape;
    QList<std::pair<QDomNode, int>> pending = {{document, 0}};
    while (!pending.isEmpty()) {
        const auto [node, depth] = pending.takeLast();
        int childDepth = depth;
        if (node.isElement()) {
            childDepth = depth + 1;
            shape.Depth = std::max(shape.Depth, childDepth);
            ++shape.Elements;
            shape.Attributes = std::max(shape.Attributes, static_cast<int>(node.attributes().count()));
        }
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            pending.append({child, childDepth});
    }
    return shape;
}

// The limits are inclusive: a document exactly at a limit is within it.
bool WithinLimits(const Shape& shape)
{
    return shape.Depth <= XMLDocumentLimits::MaxDepth && shape.Elements <= XMLDocumentLimits::MaxElements
        && shape.Attributes <= XMLDocumentLimits::MaxAttributesPerElement;
}

// The loader's own promises for any bytes: what it loads lies within the
// shape limits, what it refuses either does not parse or lies beyond them,
// the same view comes from a file and from the same text, and a loaded
// document can be written out and read again.
void CheckLoader(const QByteArray& bytes, const QString& path)
{
    // The bytes are written unchanged, so the loader sees any invalid encoding or NUL exactly as
    // generated.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    const XMLData fromFile = XMLExtension::LoadXMLFile(path, false);
    if (fromFile.Exists()) {
        EXPECT_TRUE(WithinLimits(ShapeOf(fromFile.GetNode(QString()).ownerDocument())));
    } else if (bytes.count('<') <= 1500) { // small enough for the DOM builder's slow paths
        QDomDocument raw;
        if (raw.setContent(bytes, false) && !raw.documentElement().isNull()) {
            EXPECT_FALSE(WithinLimits(ShapeOf(raw))) << "refused a document within the limits";
        }
    }
    // The comparison from text is made only when the text decodes to the same characters the file
    // holds.
    if (IsUtf8WithoutDeclaredEncoding(bytes)) {
        const XMLData fromText = XMLExtension::LoadXMLStr(QString::fromUtf8(bytes), false);
        ASSERT_EQ(fromText.Exists(), fromFile.Exists());
        EXPECT_EQ(S(fromText.ToString()), S(fromFile.ToString()));
    }
    if (!fromFile.Exists())
        return;
    // Written out, the document reads again (the writer orders attributes
    // and spaces processing instructions its own way, so the text may differ).
    const QString written = fromFile.ToString();
    EXPECT_TRUE(XMLExtension::LoadXMLStr(written, false).Exists()) << S(written.left(600));
    // These queries only have to finish; their results are not checked.
    fromFile.GetRawStrings(QStringLiteral("//song"));
    fromFile.GetRawStrings(QStringLiteral("//*[1]"));
}

// Counts the direct children of the root's <songs> that are named "song" in any case; nested
// decoys are not counted.
int SongElements(const XMLData& root)
{
    int count = 0;
    const QDomElement songs = root.GetNode(QString()).firstChildElement(QStringLiteral("songs"));
    for (QDomNode child = songs.firstChild(); !child.isNull(); child = child.nextSibling())
        count += child.isElement() && child.nodeName().compare(QLatin1String("song"), Qt::CaseInsensitive) == 0;
    return count;
}

// What holds for any setup.xml: refusals leave nothing else, every song kept
// names a listed media file, and every song entry with a file name ends up
// kept or reported missing.
void CheckReaderOnAnyDocument(const QString& set, const QStringList& media)
{
    const GameSetReader::Result result = GameSetReader::Read(set);
    const XMLData root = XMLExtension::LoadXMLFile(QDir(set).filePath(QStringLiteral("setup.xml")), false);
    if (result.Refusal) {
        EXPECT_TRUE(result.Songs.isEmpty());
        EXPECT_TRUE(result.SkippedLines.isEmpty());
        EXPECT_EQ(*result.Refusal, root.Exists() ? Message::NoSongsListed : Message::ConfigurationNotLoaded);
        if (root.Exists()) {
            EXPECT_EQ(SongElements(root), 0);
        }
        return;
    }
    ASSERT_TRUE(root.Exists());
    const int songs = SongElements(root);
    EXPECT_GT(songs, 0);
    int missing = 0;
    int unused = 0;
    for (const QString& line : result.SkippedLines) {
        if (line.startsWith(QStringLiteral("Skipped missing media file: ")))
            ++missing;
        else if (line.startsWith(QStringLiteral("Skipped unused media: ")))
            ++unused;
        else
            ADD_FAILURE() << line.toStdString();
    }
    // Entries with no file name count as neither kept nor missing, so the two together can only be
    // at most the number of song elements.
    EXPECT_LE(result.Songs.size() + missing, songs);
    EXPECT_LE(unused, media.size());
    for (const CNLSong& song : result.Songs) {
        EXPECT_NE(song.MediaFile, nullptr);
        const bool listed = std::any_of(media.begin(), media.end(),
            [&song](const QString& name) { return name.compare(song.MediaFileName, Qt::CaseInsensitive) == 0; });
        EXPECT_TRUE(listed) << song.MediaFileName.toStdString();
    }
}

// Compares everything exactly against what Generate worked out. The missing lines come first, in
// song order; the unused lines follow in any order, so they are sorted before comparing.
void CheckReaderOnGeneratedSet(const QString& set, const GeneratedSet& generated)
{
    const GameSetReader::Result result = GameSetReader::Read(set);
    if (!generated.AnySong) {
        EXPECT_EQ(result.Refusal, Message::NoSongsListed);
        return;
    }
    ASSERT_FALSE(result.Refusal.has_value());
    ASSERT_EQ(result.Songs.size(), generated.Played.size());
    for (qsizetype i = 0; i < result.Songs.size(); ++i) {
        const CNLSong& got = result.Songs.at(i);
        const CNLSong& want = generated.Played.at(i);
        EXPECT_EQ(S(got.Hint1), S(want.Hint1));
        EXPECT_EQ(S(got.Hint2), S(want.Hint2));
        EXPECT_EQ(S(got.Hint3), S(want.Hint3));
        EXPECT_EQ(S(got.MediaFileName), S(want.MediaFileName));
        EXPECT_EQ(S(got.Notes), S(want.Notes));
        EXPECT_EQ(S(got.SongName), S(want.SongName));
        EXPECT_NE(got.MediaFile, nullptr);
    }
    const QStringList missing = result.SkippedLines.mid(0, generated.MissingLines.size());
    EXPECT_EQ(S(missing), S(generated.MissingLines));
    QStringList unused = result.SkippedLines.mid(generated.MissingLines.size());
    unused.sort();
    EXPECT_EQ(S(unused), S(generated.UnusedMedia));
}

quint64 SeedFromEnvironment()
{
    bool ok = false;
    // Base 0 accepts the "0x" hexadecimal form printed by the trace, as well as decimal.
    const quint64 seed = qEnvironmentVariable("CANTRELO_FUZZ_SEED").toULongLong(&ok, 0);
    return ok ? seed : kDefaultSeed;
}

double SecondsFromEnvironment()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("CANTRELO_FUZZ_SECONDS").toDouble(&ok);
    // A budget that is zero, negative or cannot be parsed falls back to the default.
    return ok && seconds > 0 ? seconds : kDefaultSeconds;
}

TEST(SetReaderFuzzTest, GeneratedAndMutatedSetsReadSoundly)
{
    const quint64 firstSeed = SeedFromEnvironment();
    const qint64 budget = static_cast<qint64>(SecondsFromEnvironment() * 1000);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QElapsedTimer clock;
    clock.start();
    int cases = 0;
    // Each next seed is SplitMix of the one before, so the printed seed of any case repeats it as
    // the first case.
    for (quint64 seed = firstSeed; cases < kMinimumCases || clock.elapsed() < budget; seed = SplitMix(seed), ++cases) {
        SCOPED_TRACE(QStringLiteral("repeat with CANTRELO_FUZZ_SEED=0x%1").arg(seed, 0, 16).toStdString());
        Random random(seed);
        QElapsedTimer caseClock;
        caseClock.start();
        const GeneratedSet generated = Generate(random);
        // Each set is named after its case number in the temporary folder.
        const QString set = GameSetFixture::MakeSet(
            dir.path(), QString::number(cases), QString::fromUtf8(generated.Setup), true, generated.Media);
        const QString setup = QDir(set).filePath(QStringLiteral("setup.xml"));
        CheckLoader(generated.Setup, dir.filePath(QStringLiteral("loader.xml")));
        CheckReaderOnGeneratedSet(set, generated);

        // The mutation draws from the same Random after Generate, so one seed repeats both.
        const QByteArray mutated = Mutate(random, generated.Setup);
        CheckLoader(mutated, dir.filePath(QStringLiteral("loader.xml")));
        // Only setup.xml is replaced; the media folder stays as generated.
        QFile file(setup);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(mutated);
        file.close();
        CheckReaderOnAnyDocument(set, generated.Media);
        // The set is removed so that sets do not pile up over thousands of cases.
        QDir(set).removeRecursively();

        // No document may hold the reader up.
        EXPECT_LT(caseClock.elapsed(), 5000);
        // The loop stops at the first failing case. It prints up to 600 characters of the mutated
        // document, percent-encoded except for the characters in the list.
        if (HasFailure()) {
            ADD_FAILURE() << "mutated document: " << mutated.toPercentEncoding("<>/=\" ").left(600).toStdString();
            break;
        }
    }
    // The number of cases run is recorded in the test report.
    RecordProperty("cases", cases);
}

} // namespace

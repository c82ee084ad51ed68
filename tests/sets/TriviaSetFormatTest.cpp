/*
 * Exercises TriviaSetFormat on sets built in a temporary folder. IsTriviaSet recognises a set
 * folder, ListMedia lists its media folder, and ReadSongs parses setup.xml and matches each song's
 * file name against the listed media. The fixture makes an empty Set folder with a media folder,
 * and Write and Song build files and song elements. The tests fix decoding, case-insensitive
 * matching to the first name in case-sensitive sort order, reporting of unused media, and the rule
 * that links count only when they lead to regular files or folders inside the set. The last test
 * reads the bundled sample set from the working folder.
 */
#include "sets/TriviaSetFormat.h"

#include "core/SmartFolderItemVLX.h"
#include "platform/FileSaveInfo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class TriviaSetFormatTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // Every test starts with a Set folder holding an empty media folder; a test may point mSet
        // at another folder.
        mSet = mDir.filePath(QStringLiteral("Set"));
        ASSERT_TRUE(QDir().mkpath(mSet + QStringLiteral("/media")));
    }

    void Write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(QDir(mSet).filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Values are inserted as given, so callers pass text that is already percent-encoded; Hint2,
    // Hint3 and Notes stay empty.
    static QByteArray Song(const QByteArray& fileName, const QByteArray& songName, const QByteArray& hint1 = {})
    {
        return "<song><Hint1>" + hint1 + "</Hint1><Hint2></Hint2><Hint3></Hint3><FileName>" + fileName
            + "</FileName><Notes></Notes><SongName>" + songName + "</SongName></song>";
    }

    QTemporaryDir mDir;
    QString mSet;
};

} // namespace

TEST_F(TriviaSetFormatTest, RecognisesASetByItsTwoItems)
{
    // The media folder alone does not make a set; once setup.xml is added the folder counts, and a
    // songs element with no songs reads as an empty list, not a failure.
    EXPECT_FALSE(TriviaSetFormat::IsTriviaSet(mSet));
    Write(QStringLiteral("setup.xml"), "<?xml version='1.0'?><root><songs></songs></root>");
    EXPECT_TRUE(TriviaSetFormat::IsTriviaSet(mSet));
    const auto songs = TriviaSetFormat::ReadSongs(mSet, TriviaSetFormat::ListMedia(mSet));
    ASSERT_TRUE(songs.has_value());
    EXPECT_TRUE(songs->Songs.isEmpty());
}

TEST_F(TriviaSetFormatTest, ReadsDecodedValuesMatchesMediaIgnoringCaseAndNamesUnusedMedia)
{
    Write(QStringLiteral("media/Intro.MP3"), "x");
    Write(QStringLiteral("media/unused.wav"), "x");
    Write(QStringLiteral("media/.hidden.wav"), "x");
    // The first hint decodes to '<', '&', '%', a newline and 'é' (two UTF-8 bytes); the other
    // element inside songs is skipped, which leaves four songs.
    Write(QStringLiteral("setup.xml"),
        "<?xml version='1.0'?><root><songs>" + Song("intro.mp3", "", "%3C%26%25%0A%C3%A9") + "<other/>"
            + Song("a.b.mp3", "") + Song("", "No%20File") + Song(".hidden.wav", "Hidden") + "</songs></root>");

    const QList<TriviaSetFormat::MediaItem> media = TriviaSetFormat::ListMedia(mSet);
    const auto list = TriviaSetFormat::ReadSongs(mSet, media);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->Songs.size(), 4);

    const auto& intro = list->Songs.at(0);
    // An empty song name falls back to the file name without its last extension: "intro.mp3" gives
    // "intro" and "a.b.mp3" gives "a.b".
    EXPECT_EQ(intro.Song.SongName, QStringLiteral("intro"));
    EXPECT_EQ(intro.Song.Hint1, QStringLiteral("<&%\n\u00e9"));
    EXPECT_EQ(intro.Song.MediaFileName, QStringLiteral("intro.mp3"));
    EXPECT_TRUE(intro.MediaMatched);
    ASSERT_NE(intro.Song.MediaFile, nullptr);
    // The match ignores case, but the reference points at the file as it is named on disk.
    EXPECT_TRUE(intro.Song.MediaFile->GetFile().endsWith(QStringLiteral("/media/Intro.MP3")));
    // The reference's record is that of the listed file, as one taken afresh.
    EXPECT_EQ(intro.Song.MediaFile->LocateRelativeData(), FileSaveInfo::GetSaveInfo(intro.Song.MediaFile->GetFile()));

    EXPECT_EQ(list->Songs.at(1).Song.SongName, QStringLiteral("a.b"));
    EXPECT_FALSE(list->Songs.at(1).MediaMatched);
    // The third song has no FileName text, so it has no file name, and its percent-encoded song
    // name decodes to "No File".
    EXPECT_FALSE(list->Songs.at(2).HasFileName);
    EXPECT_EQ(list->Songs.at(2).Song.SongName, QStringLiteral("No File"));
    EXPECT_FALSE(list->Songs.at(3).MediaMatched) << "names starting with '.' are never media";
    // Only media that no song matched are reported as unused; the hidden file is not listed at
    // all.
    EXPECT_EQ(list->UnusedMedia, QStringList{QStringLiteral("unused.wav")});
}

TEST_F(TriviaSetFormatTest, MediaLinksThatLeaveTheSetAreNotListed)
{
    QFile outside(mDir.filePath(QStringLiteral("outside.wav")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    Write(QStringLiteral("inside.wav"), "x");
    // One link targets an absolute path outside the set and the other a relative path to a file
    // inside it; only the inside one is listed.
    ASSERT_EQ(symlink(qPrintable(outside.fileName()), qPrintable(mSet + QStringLiteral("/media/out.wav"))), 0);
    ASSERT_EQ(symlink("../inside.wav", qPrintable(mSet + QStringLiteral("/media/in.wav"))), 0);

    QStringList names;
    for (const auto& item : TriviaSetFormat::ListMedia(mSet))
        names.append(item.Name);
    EXPECT_EQ(names, QStringList{QStringLiteral("in.wav")});
}

TEST_F(TriviaSetFormatTest, MatchesTheFirstOfTheSortedMediaNamesIgnoringCase)
{
    struct Case
    {
        const char* name;
        QStringList media;
        QString requested;
        QString matched; // empty: no match
    };
    // Listing sorts case-sensitively, where capitals come first, so the first case-insensitive
    // match is the most capitalised name: song, Song and SONG sort as SONG, Song, song, so
    // sOnG.mP3 picks SONG.mp3, and É (U+00C9) sorts before é (U+00E9).
    const QList<Case> cases = {
        {"one name", {"Song.mp3"}, "SONG.MP3", "Song.mp3"},
        {"capitals sort first", {"song.mp3", "Song.mp3", "SONG.mp3"}, "sOnG.mP3", "SONG.mp3"},
        {"an exact name is no better", {"a.wav", "A.wav"}, "a.wav", "A.wav"},
        {"accented letters", {"\u00e9t\u00e9.mp3", "\u00c9t\u00e9.mp3"}, "\u00c9T\u00c9.MP3", "\u00c9t\u00e9.mp3"},
        {"other names in between", {"b.wav", "B.WAV", "a.wav", "c.wav"}, "b.wav", "B.WAV"},
        {"no match", {"Song.mp3"}, "Song.mp4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh folder named after the case so that files from earlier cases do
        // not show up.
        mSet = mDir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(mSet + QStringLiteral("/media")));
        for (const QString& name : c.media)
            Write(QStringLiteral("media/") + name, "x");
        Write(QStringLiteral("setup.xml"),
            "<root><songs>" + Song(QUrl::toPercentEncoding(c.requested), "S")
                + Song(QUrl::toPercentEncoding(c.requested), "Again") + "</songs></root>");

        const QList<TriviaSetFormat::MediaItem> media = TriviaSetFormat::ListMedia(mSet);
        QStringList listed;
        for (const auto& item : media)
            listed.append(item.Name);
        QStringList sorted = c.media;
        sorted.sort(Qt::CaseSensitive);
        EXPECT_EQ(listed, sorted);

        const auto list = TriviaSetFormat::ReadSongs(mSet, media);
        ASSERT_TRUE(list.has_value());
        ASSERT_EQ(list->Songs.size(), 2);
        QStringList unused = sorted;
        for (const auto& entry : list->Songs) {
            EXPECT_EQ(entry.MediaMatched, !c.matched.isEmpty());
            if (!c.matched.isEmpty()) {
                ASSERT_NE(entry.Song.MediaFile, nullptr);
                EXPECT_EQ(QFileInfo(entry.Song.MediaFile->GetFile()).fileName(), c.matched);
            }
        }
        // With no match, removeOne finds no empty name, so every listed file stays unused.
        unused.removeOne(c.matched);
        EXPECT_EQ(list->UnusedMedia, unused);
    }
}

TEST_F(TriviaSetFormatTest, MediaFolderAndSetupLinksCountOnlyWhenTheyStayInsideTheSet)
{
    const QString outside = mDir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    for (const char* name : {"hostname", "setup.xml"}) {
        QFile file(QDir(outside).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<root><songs>" + Song("hostname", "Host") + "</songs></root>");
    }
    const QString media = mSet + QStringLiteral("/media");
    // The real media folder is removed so that a link can take its place.
    ASSERT_TRUE(QDir(media).removeRecursively());

    // Both lead out of the set: nothing is listed and setup.xml gives no document.
    ASSERT_EQ(symlink(qPrintable(outside), qPrintable(media)), 0);
    ASSERT_EQ(
        symlink(qPrintable(outside + QStringLiteral("/setup.xml")), qPrintable(mSet + QStringLiteral("/setup.xml"))),
        0);
    EXPECT_TRUE(TriviaSetFormat::ListMedia(mSet).isEmpty());
    // With setup.xml leading out of the set, ReadSongs returns no value, the same as for a missing
    // file.
    EXPECT_FALSE(TriviaSetFormat::ReadSongs(mSet, {}).has_value());

    // Links to a folder and a file inside the set are followed.
    ASSERT_TRUE(QFile::remove(media));
    ASSERT_TRUE(QFile::remove(mSet + QStringLiteral("/setup.xml")));
    ASSERT_TRUE(QDir().mkpath(mSet + QStringLiteral("/files/songs")));
    Write(QStringLiteral("files/songs/Intro.wav"), "x");
    Write(QStringLiteral("files/setup.xml"), "<root><songs>" + Song("intro.wav", "Intro") + "</songs></root>");
    // Relative targets resolve from the set folder, so both links stay inside the set.
    ASSERT_EQ(symlink("files/songs", qPrintable(media)), 0);
    ASSERT_EQ(symlink("files/setup.xml", qPrintable(mSet + QStringLiteral("/setup.xml"))), 0);
    const QList<TriviaSetFormat::MediaItem> listed = TriviaSetFormat::ListMedia(mSet);
    ASSERT_EQ(listed.size(), 1);
    // Path holds the canonical path, with every link resolved.
    EXPECT_EQ(listed.first().Path, QFileInfo(mSet + QStringLiteral("/files/songs/Intro.wav")).canonicalFilePath());
    const auto list = TriviaSetFormat::ReadSongs(mSet, listed);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->Songs.size(), 1);
    EXPECT_TRUE(list->Songs.first().MediaMatched);
}

TEST_F(TriviaSetFormatTest, MediaAreRegularFilesAndLinksOpenTheirCheckedTarget)
{
    // Only plain.wav and the link to a regular file are listed below; the folder, both pipes, the
    // link to a folder and the broken link are left out, and the names come out sorted.
    ASSERT_TRUE(QDir().mkpath(mSet + QStringLiteral("/media/folder.wav")));
    ASSERT_TRUE(QDir().mkpath(mSet + QStringLiteral("/other")));
    ASSERT_EQ(mkfifo(qPrintable(mSet + QStringLiteral("/media/pipe.wav")), 0600), 0);
    ASSERT_EQ(mkfifo(qPrintable(mSet + QStringLiteral("/other/pipe")), 0600), 0);
    Write(QStringLiteral("other/real.wav"), "x");
    Write(QStringLiteral("media/plain.wav"), "x");
    const QString link = mSet + QStringLiteral("/media/");
    ASSERT_EQ(symlink("../other/real.wav", qPrintable(link + QStringLiteral("alias.wav"))), 0);
    ASSERT_EQ(symlink("../other/pipe", qPrintable(link + QStringLiteral("pipe-link.wav"))), 0);
    ASSERT_EQ(symlink("../other", qPrintable(link + QStringLiteral("folder-link.wav"))), 0);
    ASSERT_EQ(symlink("../other/gone.wav", qPrintable(link + QStringLiteral("broken.wav"))), 0);
    Write(QStringLiteral("setup.xml"), "<root><songs>" + Song("ALIAS.WAV", "Alias") + "</songs></root>");

    const QList<TriviaSetFormat::MediaItem> media = TriviaSetFormat::ListMedia(mSet);
    QStringList names;
    for (const auto& item : media)
        names.append(item.Name);
    EXPECT_EQ(names, QStringList({"alias.wav", "plain.wav"}));

    const QString target = QFileInfo(mSet + QStringLiteral("/other/real.wav")).canonicalFilePath();
    ASSERT_FALSE(media.isEmpty());
    // The link's item carries its resolved target, and the song's reference opens that target
    // rather than the link.
    EXPECT_EQ(media.first().Path, target);
    const auto list = TriviaSetFormat::ReadSongs(mSet, media);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->Songs.size(), 1);
    ASSERT_NE(list->Songs.first().Song.MediaFile, nullptr);
    EXPECT_EQ(list->Songs.first().Song.MediaFile->GetFile(), target);
}

TEST_F(TriviaSetFormatTest, UnreadableOrMalformedSetupGivesNoDocument)
{
    // A set with no setup.xml, and then one with a truncated document, both give no value.
    EXPECT_FALSE(TriviaSetFormat::ReadSongs(mSet, {}).has_value());
    Write(QStringLiteral("setup.xml"), "<root><songs>");
    EXPECT_FALSE(TriviaSetFormat::ReadSongs(mSet, {}).has_value());
}

TEST(TriviaSetFormatSample, TheBundledSampleSetIsComplete)
{
    // The path is relative to the current folder, so the test has to run where "Local Support" can
    // be found.
    const QString set = QDir::current().filePath(QStringLiteral("Local Support/Trivia Sets/Public Domain Classics"));
    ASSERT_TRUE(TriviaSetFormat::IsTriviaSet(set)) << qPrintable(set);
    const auto list = TriviaSetFormat::ReadSongs(set, TriviaSetFormat::ListMedia(set));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->Songs.size(), 7);
    for (const auto& entry : list->Songs) {
        EXPECT_TRUE(entry.MediaMatched) << qPrintable(entry.Song.MediaFileName);
        EXPECT_FALSE(entry.Song.Hint1.isEmpty());
        EXPECT_FALSE(entry.Song.Hint3.isEmpty());
        EXPECT_FALSE(entry.Song.Notes.isEmpty());
    }
    EXPECT_TRUE(list->UnusedMedia.isEmpty());
    EXPECT_EQ(list->Songs.first().Song.SongName, QStringLiteral("Ode to Joy"));
}

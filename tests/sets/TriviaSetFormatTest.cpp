#include "sets/TriviaSetFormat.h"

#include "core/SmartFolderItemVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class TriviaSetFormatTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        mSet = mDir.filePath(QStringLiteral("Set"));
        ASSERT_TRUE(QDir().mkpath(mSet + QStringLiteral("/media")));
    }

    void Write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(QDir(mSet).filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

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
    Write(QStringLiteral("setup.xml"),
          "<?xml version='1.0'?><root><songs>" + Song("intro.mp3", "", "%3C%26%25%0A%C3%A9") + "<other/>"
              + Song("a.b.mp3", "") + Song("", "No%20File") + Song(".hidden.wav", "Hidden") + "</songs></root>");

    const QList<TriviaSetFormat::MediaItem> media = TriviaSetFormat::ListMedia(mSet);
    const auto list = TriviaSetFormat::ReadSongs(mSet, media);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->Songs.size(), 4);

    const auto& intro = list->Songs.at(0);
    EXPECT_EQ(intro.Song.SongName, QStringLiteral("intro"));
    EXPECT_EQ(intro.Song.Hint1, QStringLiteral("<&%\n\u00e9"));
    EXPECT_EQ(intro.Song.MediaFileName, QStringLiteral("intro.mp3"));
    EXPECT_TRUE(intro.MediaMatched);
    ASSERT_NE(intro.Song.MediaFile, nullptr);
    EXPECT_TRUE(intro.Song.MediaFile->GetFile().endsWith(QStringLiteral("/media/Intro.MP3")));

    EXPECT_EQ(list->Songs.at(1).Song.SongName, QStringLiteral("a.b"));
    EXPECT_FALSE(list->Songs.at(1).MediaMatched);
    EXPECT_FALSE(list->Songs.at(2).HasFileName);
    EXPECT_EQ(list->Songs.at(2).Song.SongName, QStringLiteral("No File"));
    EXPECT_FALSE(list->Songs.at(3).MediaMatched) << "names starting with '.' are never media";
    EXPECT_EQ(list->UnusedMedia, QStringList{QStringLiteral("unused.wav")});
}

TEST_F(TriviaSetFormatTest, MediaLinksThatLeaveTheSetAreNotListed)
{
    QFile outside(mDir.filePath(QStringLiteral("outside.wav")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    Write(QStringLiteral("inside.wav"), "x");
    ASSERT_EQ(symlink(qPrintable(outside.fileName()), qPrintable(mSet + QStringLiteral("/media/out.wav"))), 0);
    ASSERT_EQ(symlink("../inside.wav", qPrintable(mSet + QStringLiteral("/media/in.wav"))), 0);

    QStringList names;
    for (const auto& item : TriviaSetFormat::ListMedia(mSet))
        names.append(item.Name);
    EXPECT_EQ(names, QStringList{QStringLiteral("in.wav")});
}

TEST_F(TriviaSetFormatTest, UnreadableOrMalformedSetupGivesNoDocument)
{
    EXPECT_FALSE(TriviaSetFormat::ReadSongs(mSet, {}).has_value());
    Write(QStringLiteral("setup.xml"), "<root><songs>");
    EXPECT_FALSE(TriviaSetFormat::ReadSongs(mSet, {}).has_value());
}

TEST(TriviaSetFormatSample, TheBundledSampleSetIsComplete)
{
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

// Reading a trivia set for a game: refusals, the songs kept and the lines
// for the entries that had to be skipped.
#include "GameSetFixture.h"

#include "core/GlobalMethods.h"
#include "game/GameSetReader.h"
#include "game/GameSetupMessages.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using GameSetFixture::MakeSet;
using GameSetFixture::SetupXml;
using Message = GameSetupMessages::Message;

// Each case leaves out or breaks one part of the set, and every refusal must come with no songs.
// The media folder is checked first: the case lacking both it and setup.xml gets
// MediaFolderMissing. XML with no songs element, or an empty one, gives NoSongsListed rather than
// ConfigurationNotLoaded.
TEST(GameSetReaderTest, RefusesSetsThatCannotBePlayed)
{
    struct Case
    {
        const char* name;
        QString setup; // null: no setup.xml
        bool withMedia;
        Message refusal;
    };
    const QString songs = SetupXml({{QStringLiteral("a.wav"), QStringLiteral("A")}});
    const QList<Case> cases = {
        {"no media, no setup", QString(), false, Message::MediaFolderMissing},
        {"no media", songs, false, Message::MediaFolderMissing},
        {"no setup.xml", QString(), true, Message::ConfigurationNotLoaded},
        {"not xml", QStringLiteral("this is no xml <"), true, Message::ConfigurationNotLoaded},
        {"no songs element", QStringLiteral("<root><other/></root>"), true, Message::NoSongsListed},
        {"empty songs", QStringLiteral("<root><songs></songs></root>"), true, Message::NoSongsListed},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder named after it, so the sets do not overwrite one another.
        const QString set = MakeSet(dir.path(), QString::fromLatin1(c.name), c.setup, c.withMedia, {"a.wav"});
        const GameSetReader::Result result = GameSetReader::Read(set);
        ASSERT_TRUE(result.Refusal.has_value());
        EXPECT_EQ(*result.Refusal, c.refusal);
        EXPECT_TRUE(result.Songs.isEmpty());
    }
}

TEST(GameSetReaderTest, KeepsMatchedSongsAndReportsMissingAndUnusedMedia)
{
    QTemporaryDir dir;
    // "Theme.MP3" matches the file theme.mp3 in spite of case, and one file may serve two songs
    // ("Theme" and "Again"). An entry with no file name is dropped with no line, an entry with no
    // song name takes the file's base name ("intro"), and a hidden file counts as missing.
    // only-empty.wav, named by no entry, is reported unused.
    const QString set = MakeSet(dir.path(), QStringLiteral("Set"),
        SetupXml({{QStringLiteral("Theme.MP3"), QStringLiteral("Theme")},
            {QStringLiteral("gone.wav"), QStringLiteral("Gone")}, {QString(), QStringLiteral("No file")},
            {QStringLiteral("intro.m4a"), QString()}, {QStringLiteral("theme.mp3"), QStringLiteral("Again")},
            {QStringLiteral(".hidden.wav"), QStringLiteral("Hidden")}}),
        true, {"theme.mp3", "intro.m4a", "only-empty.wav", ".hidden.wav"});
    const GameSetReader::Result result = GameSetReader::Read(set);
    ASSERT_FALSE(result.Refusal.has_value());
    QStringList names;
    for (const CNLSong& song : result.Songs) {
        names.append(song.SongName);
        EXPECT_NE(song.MediaFile, nullptr) << song.SongName.toStdString();
    }
    EXPECT_EQ(names, QStringList({"Theme", "intro", "Again"}));
    // Missing-file lines come in entry order, before the unused-media lines.
    EXPECT_EQ(result.SkippedLines,
        QStringList({"Skipped missing media file: gone.wav", "Skipped missing media file: .hidden.wav",
            "Skipped unused media: only-empty.wav"}));
}

TEST(GameSetReaderTest, QuestionShowsTheFirst512CharactersOfTheSkippedLines)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines.append(QStringLiteral("Skipped unused media: song-%1.wav").arg(i, 3, 10, QLatin1Char('0')));
    const QString question = GameSetupMessages::SkippedEntriesQuestion(lines);
    const QString head =
        QStringLiteral("Some errors occured while loading the setup file. Would you like to continue?");
    ASSERT_TRUE(question.startsWith(head));
    const QString eol = GlobalMethods::EndOfLine();
    // The question is the head, two end-of-line sequences, then the joined lines cut to 512
    // characters; skipping the head and both separators leaves just that cut.
    const QString tail = question.mid(head.size() + 2 * eol.size());
    EXPECT_EQ(tail.size(), 512);
    EXPECT_EQ(tail, lines.join(eol).left(512));
}

TEST(GameSetReaderTest, TheSampleSetGivesAllSevenSongsWithTheirMedia)
{
    // The path is relative to the working directory, so the test must run where the sample set
    // folder can be reached.
    const QString set = QDir::current().filePath(QStringLiteral("Local Support/Trivia Sets/Public Domain Classics"));
    ASSERT_TRUE(QDir(set).exists()) << set.toStdString();
    const GameSetReader::Result result = GameSetReader::Read(set);
    ASSERT_FALSE(result.Refusal.has_value());
    EXPECT_EQ(result.Songs.size(), 7);
    EXPECT_TRUE(result.SkippedLines.isEmpty()) << result.SkippedLines.join(QStringLiteral("; ")).toStdString();
    for (const CNLSong& song : result.Songs) {
        EXPECT_FALSE(song.SongName.isEmpty());
        EXPECT_FALSE(song.Hint1.isEmpty());
        EXPECT_NE(song.MediaFile, nullptr) << song.SongName.toStdString();
    }
}

TEST(GameSetReaderTest, AGameTakesAtMostItsMaximumOfSongsAndSaysHowManyItLeft)
{
    // Short entries, so that the set is read at once.
    QString setup = QStringLiteral("<root><songs>");
    // kMaxSongs entries name a.wav and three more name late.wav, so late.wav belongs only to songs
    // past the maximum.
    for (qsizetype song = 0; song < GameSetReader::kMaxSongs + 3; ++song)
        setup += QStringLiteral("<song><FileName>%1</FileName></song>")
                     .arg(song < GameSetReader::kMaxSongs ? QStringLiteral("a.wav") : QStringLiteral("late.wav"));
    setup += QStringLiteral("</songs></root>");
    QTemporaryDir dir;
    const QString set = MakeSet(dir.path(), QStringLiteral("Set"), setup, true, {"a.wav", "late.wav"});
    const GameSetReader::Result result = GameSetReader::Read(set);
    ASSERT_FALSE(result.Refusal.has_value());
    EXPECT_EQ(result.Songs.size(), GameSetReader::kMaxSongs);
    // The media of the songs left out are not called unused.
    EXPECT_EQ(result.SkippedLines, QStringList{GameSetReader::SongsPastMaximumLine(3)});
    // The line gives the number of songs left out, here 3.
    EXPECT_TRUE(result.SkippedLines.value(0).startsWith(QStringLiteral("Skipped 3 songs after the first ")));
}

} // namespace

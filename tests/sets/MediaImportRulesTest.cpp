// Where a chosen media file goes in a set's media folder, and the media
// folder step.
#include "sets/MediaImportRules.h"

#include "MediaTestSupport.h"
#include "core/SmartFolderItemVLX.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using MediaImportRules::Placement;

namespace {

// Each test gets a set named Party whose media folder holds Used.wav, Orphan.mp3 and a folder
// called Folder.wav, plus an elsewhere path outside the set.
class MediaImportRulesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        set = dir.path() + QStringLiteral("/Party");
        media = set + QStringLiteral("/media");
        QDir().mkpath(media);
        MediaTest::Write(media + QStringLiteral("/Used.wav"), "used");
        MediaTest::Write(media + QStringLiteral("/Orphan.mp3"), "orphan");
        QDir().mkpath(media + QStringLiteral("/Folder.wav"));
        outside = dir.path() + QStringLiteral("/elsewhere");
    }

    // Writes a file containing "new" under the elsewhere path and returns its path.
    QString Outside(const QString& name) { return MediaTest::Write(outside + QLatin1Char('/') + name, "new"); }

    QTemporaryDir dir;
    QString set;
    QString media;
    QString outside;
};

TEST_F(MediaImportRulesTest, AddingTakesOnlyANameNothingUsesInAnyCase)
{
    const QStringList songs{QStringLiteral("Used.wav"), QStringLiteral("Gone.ogg")};
    // Expected placement for each chosen file name; the name is added to any failure message.
    const struct
    {
        const char* name;
        Placement placement;
    } cases[] = {
        {"Fresh.wav", Placement::Copy}, {"used.WAV", Placement::NamedBySong}, // a song's file, other case
        {"orphan.mp3", Placement::Taken}, // a file there, other case
        {"Folder.wav", Placement::Taken}, // a folder is a taken name
        {"GONE.ogg", Placement::NamedBySong}, // a song names it, though the file is missing
    };
    // Each file lies outside the set, so none can be adopted. The placement depends only on its
    // name compared with the folder's contents and the song list.
    for (const auto& c : cases)
        EXPECT_EQ(MediaImportRules::ForAdding(media, Outside(QString::fromUtf8(c.name)), songs), c.placement) << c.name;
}

TEST_F(MediaImportRulesTest, ReplacingOverwritesOnlyAPlainFileOfExactlyThatName)
{
    // Media names of the other songs, which a replacement must not take over.
    const QStringList others{QStringLiteral("Used.wav")};
    const struct
    {
        const char* name;
        Placement placement;
    } cases[] = {
        {"Fresh.wav", Placement::Copy},
        {"Orphan.mp3", Placement::Replace},
        {"ORPHAN.mp3", Placement::Taken}, // would stand beside it, differing in case only
        {"USED.wav", Placement::NamedBySong}, // another song's file
        {"Folder.wav", Placement::Taken},
    };
    // Only a plain file with exactly the same name gives Replace. Orphan.mp3 is replaced, but
    // ORPHAN.mp3 is Taken.
    for (const auto& c : cases)
        EXPECT_EQ(MediaImportRules::ForReplacing(media, Outside(QString::fromUtf8(c.name)), others), c.placement)
            << c.name;
}

TEST_F(MediaImportRulesTest, AFileAlreadyInTheMediaFolderIsAdoptedUnlessASongUsesIt)
{
    const QString orphan = media + QStringLiteral("/Orphan.mp3");
    // A file already in the media folder needs no copy. It is adopted in both modes, unless a
    // song's name matches it in any case.
    EXPECT_EQ(MediaImportRules::ForAdding(media, orphan, {QStringLiteral("Used.wav")}), Placement::Adopt);
    EXPECT_EQ(MediaImportRules::ForReplacing(media, orphan, {QStringLiteral("Used.wav")}), Placement::Adopt);
    EXPECT_EQ(MediaImportRules::ForAdding(media, orphan, {QStringLiteral("orphan.MP3")}), Placement::NamedBySong);
    EXPECT_EQ(MediaImportRules::ForReplacing(media, orphan, {QStringLiteral("orphan.MP3")}), Placement::NamedBySong);

    // Reached through a link from elsewhere it is still the same file, not a copy to make.
    QDir().mkpath(outside);
    // QFile::link makes a symbolic link here; the test stops if the link cannot be made.
    ASSERT_TRUE(QFile::link(orphan, outside + QStringLiteral("/Orphan.mp3")));
    EXPECT_EQ(MediaImportRules::ForReplacing(media, outside + QStringLiteral("/Orphan.mp3"), {}), Placement::Adopt);
}

TEST_F(MediaImportRulesTest, TheMediaFolderStepMakesAMissingFolderAndNamesWhatFails)
{
    QString message;
    // With the media folder removed, the step makes it again, returns its path and leaves message
    // empty.
    QDir(media).removeRecursively();
    EXPECT_EQ(MediaImportRules::MediaFolderStep(set, message), media);
    EXPECT_TRUE(QFileInfo(media).isDir());
    EXPECT_TRUE(message.isEmpty());

    QDir(media).removeRecursively();
    // A plain file at the media path blocks the folder; the step returns an empty path with the
    // not-made message.
    MediaTest::Write(media, "not a folder");
    EXPECT_TRUE(MediaImportRules::MediaFolderStep(set, message).isEmpty());
    EXPECT_EQ(message, MediaImportRules::MediaFolderNotMadeMessage());
    EXPECT_TRUE(message.startsWith(QStringLiteral("Failed to create the media folder for this trivia set.")));

    // A set folder that does not exist gives a different message from a folder that could not be
    // made.
    EXPECT_TRUE(MediaImportRules::MediaFolderStep(dir.path() + QStringLiteral("/no such set"), message).isEmpty());
    EXPECT_EQ(message, MediaImportRules::NoMediaFolderMessage());

    // A link that leads out of the set is refused with its reason; one that
    // stays inside serves.
    QFile::remove(media);
    QDir().mkpath(outside);
    QDir().mkpath(set + QStringLiteral("/inner"));
    const struct
    {
        QString target;
        // Both the absolute link and the relative one through .. lead outside the set, while inner
        // resolves inside it.
        bool serves;
    } links[] = {{outside, false}, {QStringLiteral("../elsewhere"), false}, {QStringLiteral("inner"), true}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.target.toStdString());
        QFile::remove(media);
        ASSERT_TRUE(QFile::link(link.target, media));
        // The step returns an empty path exactly when the link is refused, and a link that serves
        // leaves message empty, though it is reused from the earlier case.
        EXPECT_EQ(MediaImportRules::MediaFolderStep(set, message).isEmpty(), !link.serves);
        EXPECT_EQ(message, link.serves ? QString() : MediaImportRules::MediaFolderOutsideMessage());
    }
    EXPECT_TRUE(MediaImportRules::MediaFolderOutsideMessage().contains(QStringLiteral("leads outside the trivia set")));
}

TEST(MediaImportRules, ASongFromAFileLosesOnlyTheLastExtension)
{
    QTemporaryDir dir;
    const struct
    {
        const char* file;
        const char* songName;
    } cases[] = {{"Take.On.Me.mp3", "Take.On.Me"}, {"Jump", "Jump"}};
    for (const auto& c : cases) {
        const QString path = MediaTest::Write(dir.path() + QLatin1Char('/') + QString::fromUtf8(c.file), "x");
        const CNLSong song = MediaImportRules::SongFromMediaFile(path);
        EXPECT_EQ(song.SongName, QString::fromUtf8(c.songName));
        EXPECT_EQ(song.MediaFileName, QString::fromUtf8(c.file));
        // MediaFile must exist before GetFile is called on it, so a missing one stops this case.
        ASSERT_TRUE(song.MediaFile);
        EXPECT_EQ(song.MediaFile->GetFile(), path);
        // The new song starts with empty hints and notes.
        EXPECT_TRUE(song.Hint1.isEmpty() && song.Hint2.isEmpty() && song.Hint3.isEmpty() && song.Notes.isEmpty());
    }
}

TEST(MediaImportRules, CopyFailedNamesTheErrorInOneLine)
{
    // The message is a fixed sentence, a blank line, then the error's name and code, ending with a
    // period.
    EXPECT_EQ(MediaImportRules::CopyFailedMessage(102),
        QStringLiteral("Failed to copy this file to the media folder.\n\nAccessDenied (Code 102)."));
}

} // namespace

// Adding songs from media files, giving a song a new file and dropping
// files: the songs made, the media folder's content and the messages, with
// real audio files and the real playability test.
#include "sets/SongMediaImporter.h"

#include "MediaTestSupport.h"
#include "core/Questions.h"
#include "core/SmartFolderItemVLX.h"
#include "files/FolderItemErrorCode.h"
#include "platform/MediaWarmUpVLX.h"
#include "sets/MediaCopyJob.h"
#include "sets/MediaImportRules.h"
#include "support/QuestionAnswers.h"
#include "support/WaitFor.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

namespace {

// Each test gets a temporary set folder "Party" with an empty media folder. Questions are answered
// by the fixture, which records every message. The importer owns a PlainSongs list and is a child
// of `window`.
class SongMediaImporterTest : public testing::Test, public CantreloTest::QuestionAnswers
{
protected:
    void SetUp() override
    {
        set = dir.path() + QStringLiteral("/Party");
        media = set + QStringLiteral("/media");
        QDir().mkpath(media);
        Questions::SetAsker(Answerer());
        auto list = std::make_unique<MediaTest::PlainSongs>();
        songs = list.get();
        window = std::make_unique<QWidget>();
        // `songs` points into the list the importer now owns, so it is valid only while the
        // importer lives.
        importer = new SongMediaImporter(
            std::move(list), [this] { return set; }, window.get());
    }

    void TearDown() override
    {
        // Resetting the window deletes the importer as its child. The piece hook is then cleared
        // so that no later copy calls a hook that captured a finished test's locals.
        window.reset();
        Questions::SetAsker({});
        MediaCopyJob::SetPieceHookForTesting({});
    }

    // Writes a WAV file under in/ and returns its absolute path, or an empty string if the write
    // failed.
    QString Audio(const QString& relative, int milliseconds = 200)
    {
        return MediaTest::Write(dir.path() + QStringLiteral("/in/") + relative, MediaTest::WavBytes(milliseconds));
    }

    // Waits until every request made so far is done.
    ::testing::AssertionResult Settle()
    {
        // Fails with a message if the importer is still busy after 30 seconds.
        return WaitUntil([this] { return !importer->IsBusy(); }, 30000, "the importer to finish");
    }

    // Appends straight to the list: nothing is copied, and PlainSongs::AppendSong does not count a
    // change.
    void AddExisting(const QString& file) { songs->AppendSong(MediaImportRules::SongFromMediaFile(file)); }

    QTemporaryDir dir;
    QString set;
    QString media;
    std::unique_ptr<QWidget> window;
    MediaTest::PlainSongs* songs = nullptr;
    SongMediaImporter* importer = nullptr;
};

// The song name is the file name minus its last extension, so "Take.On.Me.wav" gives "Take.On.Me".
// The file is copied byte for byte into media, and the list is marked changed once.
TEST_F(SongMediaImporterTest, AddingCopiesAPlayableFileAndAppendsItsSong)
{
    const QString chosen = Audio(QStringLiteral("Take.On.Me.wav"));
    importer->AddSong(chosen);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(songs->Count(), 1);
    const CNLSong song = songs->Song(0);
    EXPECT_EQ(song.SongName, QStringLiteral("Take.On.Me"));
    EXPECT_EQ(song.MediaFileName, QStringLiteral("Take.On.Me.wav"));
    ASSERT_TRUE(song.MediaFile);
    EXPECT_EQ(song.MediaFile->GetFile(), media + QStringLiteral("/Take.On.Me.wav"));
    EXPECT_EQ(MediaTest::Read(media + QStringLiteral("/Take.On.Me.wav")), MediaTest::Read(chosen));
    EXPECT_EQ(songs->changes, 1);
}

// The first file's check waits for the media warm-up, which it starts when
// nothing else has: the check then runs on a backend that is loaded and warm,
// not on the main thread's own load of it.
TEST_F(SongMediaImporterTest, TheFirstCheckWaitsForTheMediaWarmUpItStarts)
{
    // Puts the warm-up back even when an assertion ends the test early.
    struct Restore
    {
        ~Restore()
        {
            MediaWarmUpVLX::SetWork({});
            MediaWarmUpVLX::ResetForTesting();
        }
    } restore;
    MediaWarmUpVLX::ResetForTesting();
    std::function<void(bool)> finish;
    // The work only keeps the done callback, so the warm-up stays pending until the test calls
    // finish.
    MediaWarmUpVLX::SetWork([&finish](std::function<void(bool)> done) { finish = std::move(done); });

    importer->AddSong(Audio(QStringLiteral("Theme.wav")));
    // The warm-up has been started by the add once its callback has been captured.
    CANTRELO_WAIT_TRUE(bool(finish));
    QCoreApplication::processEvents();
    // Still busy with no song after events are processed: the check is waiting for the warm-up.
    EXPECT_TRUE(importer->IsBusy()) << "no answer before the backend is ready";
    EXPECT_EQ(songs->Count(), 0);

    // Reports a successful warm-up, which lets the check run.
    finish(true);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(songs->Count(), 1);
}

// The copy runs while the file is tested, so that the first test of a run,
// as long as the copy, is not added to it; the copy takes its name only once
// the file is found playable, and goes with its file when it is not.
TEST_F(SongMediaImporterTest, TheCopyRunsWhileTheFileIsTestedAndIsNamedOnlyIfItPlays)
{
    struct Restore
    {
        ~Restore()
        {
            MediaWarmUpVLX::SetWork({});
            MediaWarmUpVLX::ResetForTesting();
        }
    } restore;
    const struct
    {
        QString file;
        QStringList messages;
        QStringList items;
    } cases[] = {
        {Audio(QStringLiteral("Theme.wav")), {}, {QStringLiteral("Theme.wav")}},
        {MediaTest::Write(dir.path() + QStringLiteral("/in/notes.wav"), "plain text, not sound"),
            {MediaImportRules::NotPlayableMessage()}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        messages.clear();
        // An empty media folder lets Items show the copy's own file alone.
        ASSERT_TRUE(QDir(media).removeRecursively() && QDir().mkpath(media));
        // A new importer, whose first test waits for a warm-up held until
        // the copy is in.
        auto list = std::make_unique<MediaTest::PlainSongs>();
        songs = list.get();
        // A new importer, so the first check waits for the warm-up again. The warm-up state is
        // reset for it as well.
        delete importer;
        importer = new SongMediaImporter(
            std::move(list), [this] { return set; }, window.get());
        MediaWarmUpVLX::ResetForTesting();
        std::function<void(bool)> finish;
        MediaWarmUpVLX::SetWork([&finish](std::function<void(bool)> done) { finish = std::move(done); });
        std::atomic<qint64> copied{0};
        // The hook receives a byte count and returns true to let the copy go on. Comparing that
        // count with the file's size shows when the copy is complete.
        MediaCopyJob::SetPieceHookForTesting([&copied](qint64 bytes) {
            copied.store(bytes);
            return true;
        });
        importer->AddSong(c.file);
        // The whole file is copied while the warm-up, and therefore the check, is still pending.
        CANTRELO_WAIT_TRUE(bool(finish) && copied.load() == QFileInfo(c.file).size());
        const QStringList during = MediaTest::Items(media);
        ASSERT_EQ(during.size(), 1) << "the copy's own file";
        // The copy sits in media under a name other than the file's own until the check passes.
        EXPECT_NE(during.first(), QFileInfo(c.file).fileName()) << "not yet named";
        EXPECT_EQ(songs->Count(), 0);

        finish(true);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(MediaTest::Items(media), c.items);
        // An unplayable file leaves the folder empty and adds no song.
        EXPECT_EQ(songs->Count(), c.items.size());
    }
}

// Three failures, each with its own message. "taken.WAV" meets the unowned Taken.wav, so names are
// compared without regard to case, and that file is neither replaced nor changed. "gone.wav" is
// refused because a song names Gone.wav even though the file is gone. No failure adds a song,
// marks a change or leaves a copy behind.
TEST_F(SongMediaImporterTest, EachFailedAddSaysWhyAndChangesNothing)
{
    MediaTest::Write(media + QStringLiteral("/Taken.wav"), "already here");
    // A song whose file is missing from the media folder still names it.
    AddExisting(MediaTest::Write(media + QStringLiteral("/Gone.wav"), MediaTest::WavBytes(100)));
    QFile::remove(media + QStringLiteral("/Gone.wav"));
    songs->changes = 0;
    const struct
    {
        QString file;
        QString message;
    } cases[] = {
        {MediaTest::Write(dir.path() + QStringLiteral("/in/notes.wav"), "plain text, not sound"),
            MediaImportRules::NotPlayableMessage()},
        {Audio(QStringLiteral("taken.WAV")), MediaImportRules::NameTakenMessage()},
        {Audio(QStringLiteral("gone.wav")), MediaImportRules::NamedBySongMessage()},
    };
    for (const auto& c : cases) {
        messages.clear();
        importer->AddSong(c.file);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(messages, QStringList{c.message}) << c.file.toStdString();
    }
    EXPECT_EQ(songs->Count(), 1);
    EXPECT_EQ(songs->changes, 0);
    EXPECT_EQ(MediaTest::Read(media + QStringLiteral("/Taken.wav")), QByteArray("already here"));
    EXPECT_EQ(MediaTest::Items(media), QStringList{QStringLiteral("Taken.wav")});
}

// A hook that returns false fails the copy. That gives the copy-failed message for EIO, leaves the
// old Song.wav bytes and the song's file name as they were, and leaves no partial file. Without
// the hook, the same replace overwrites Song.wav, which no song names, and sets the song's name
// and file. The song's own name and the previous Old.wav stay.
TEST_F(SongMediaImporterTest, ReplacingCopiesOverTheOldFileOrKeepsItWholeWhenTheCopyFails)
{
    AddExisting(MediaTest::Write(media + QStringLiteral("/Old.wav"), MediaTest::WavBytes(100)));
    songs->rows[0]->SongName = QStringLiteral("Kept name");
    MediaTest::Write(media + QStringLiteral("/Song.wav"), "the old bytes");
    const QString chosen = Audio(QStringLiteral("Song.wav"));

    MediaCopyJob::SetPieceHookForTesting([](qint64) { return false; });
    importer->ReplaceMedia(0, chosen);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(
        messages, QStringList{MediaImportRules::CopyFailedMessage(FolderItemExtension::FolderItemErrorCode(EIO))});
    EXPECT_EQ(MediaTest::Read(media + QStringLiteral("/Song.wav")), QByteArray("the old bytes"));
    EXPECT_EQ(songs->Song(0).MediaFileName, QStringLiteral("Old.wav"));
    EXPECT_EQ(songs->changes, 0);
    EXPECT_EQ(MediaTest::Items(media), (QStringList{QStringLiteral("Old.wav"), QStringLiteral("Song.wav")}));

    messages.clear();
    MediaCopyJob::SetPieceHookForTesting({});
    importer->ReplaceMedia(0, chosen);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(MediaTest::Read(media + QStringLiteral("/Song.wav")), MediaTest::Read(chosen));
    const CNLSong song = songs->Song(0);
    EXPECT_EQ(song.MediaFileName, QStringLiteral("Song.wav"));
    EXPECT_EQ(song.MediaFile->GetFile(), media + QStringLiteral("/Song.wav"));
    EXPECT_EQ(song.SongName, QStringLiteral("Kept name"));
    EXPECT_TRUE(QFileInfo::exists(media + QStringLiteral("/Old.wav"))) << "the previous file stays";
    EXPECT_EQ(songs->changes, 1);
}

// Song.wav in media is a symbolic link. The replacement must turn it into a regular file with the
// chosen bytes, leave both link targets unchanged and write nothing into outside/.
TEST_F(SongMediaImporterTest, ReplacingALinkedFileReplacesTheLinkAndNeverWhatItNames)
{
    const QString victim = MediaTest::Write(dir.path() + QStringLiteral("/outside/victim.wav"), "outside bytes");
    const QString inner = MediaTest::Write(set + QStringLiteral("/kept/inner.wav"), "inner bytes");
    const struct
    {
        const char* name;
        QString target;
    } cases[] = {
        {"a link leading out of the set", victim},
        {"a link to a file inside the set", inner},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        songs->rows.clear();
        AddExisting(MediaTest::Write(media + QStringLiteral("/Old.wav"), MediaTest::WavBytes(100)));
        const QString linked = media + QStringLiteral("/Song.wav");
        QFile::remove(linked);
        ASSERT_TRUE(QFile::link(c.target, linked));
        const QString chosen = Audio(QStringLiteral("Song.wav"));

        importer->ReplaceMedia(0, chosen);
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(QFileInfo(linked).isSymLink()) << "a regular file in the media folder";
        EXPECT_EQ(MediaTest::Read(linked), MediaTest::Read(chosen));
        EXPECT_EQ(songs->Song(0).MediaFileName, QStringLiteral("Song.wav"));
        EXPECT_EQ(MediaTest::Read(victim), QByteArray("outside bytes"));
        EXPECT_EQ(MediaTest::Read(inner), QByteArray("inner bytes"));
        EXPECT_EQ(MediaTest::Items(dir.path() + QStringLiteral("/outside")), QStringList{QStringLiteral("victim.wav")});
    }
}

// With media linked to a folder outside the set, adding refuses with its own message, and nothing
// is written through the link.
TEST_F(SongMediaImporterTest, AMediaFolderLeadingOutOfTheSetTakesNoCopy)
{
    const QString outside = dir.path() + QStringLiteral("/outside");
    QDir().mkpath(outside);
    ASSERT_TRUE(QDir(media).removeRecursively());
    ASSERT_TRUE(QFile::link(outside, media));

    importer->AddSong(Audio(QStringLiteral("Song.wav")));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(messages, QStringList{MediaImportRules::MediaFolderOutsideMessage()}) << "saying why";
    EXPECT_TRUE(MediaTest::Items(outside).isEmpty());
    EXPECT_EQ(songs->Count(), 0);
}

// Choosing the song's own file again gives no message and changes nothing. "OTHER.wav" differs
// from another song's Other.wav only in case and is refused.
TEST_F(SongMediaImporterTest, ReplacingRefusesAnotherSongsNameAndIgnoresTheSongsOwnFile)
{
    const QString own = MediaTest::Write(media + QStringLiteral("/Own.wav"), MediaTest::WavBytes(100));
    AddExisting(own);
    AddExisting(MediaTest::Write(media + QStringLiteral("/Other.wav"), MediaTest::WavBytes(100)));

    importer->ReplaceMedia(0, own);
    importer->ReplaceMedia(0, Audio(QStringLiteral("OTHER.wav")));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(messages, QStringList{MediaImportRules::NamedBySongMessage()}) << "the own file is no message";
    EXPECT_EQ(songs->FileNames(), (QStringList{QStringLiteral("Own.wav"), QStringLiteral("Other.wav")}));
    EXPECT_EQ(songs->changes, 0);
}

// A file already in media that no song names is taken over where it is. Its bytes, compared as
// base64, stay the same, and no second copy appears.
TEST_F(SongMediaImporterTest, AFileInTheMediaFolderIsAdoptedNotCopiedOverItself)
{
    const QString bytes = QString::fromLatin1(MediaTest::WavBytes(300).toBase64());
    const QString orphan = MediaTest::Write(media + QStringLiteral("/Orphan.wav"), MediaTest::WavBytes(300));
    const QString missing = MediaTest::Write(media + QStringLiteral("/Missing.wav"), MediaTest::WavBytes(100));
    AddExisting(missing);
    songs->rows[0]->MediaFile.reset(); // as when its file was missing at opening
    QFile::remove(missing);

    importer->ReplaceMedia(0, orphan);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(songs->Song(0).MediaFileName, QStringLiteral("Orphan.wav"));
    EXPECT_EQ(QString::fromLatin1(MediaTest::Read(orphan).toBase64()), bytes);
    EXPECT_EQ(MediaTest::Items(media), QStringList{QStringLiteral("Orphan.wav")});
}

// Top-level files come first, sorted by name, so a comes before b. Then each deeper level follows
// in turn, giving c and then d. readme.txt, hidden files and hidden folders are skipped without a
// message, and so is .dot.wav when dropped by itself. A.WAV is skipped because a.wav from the
// folder already took that name. The whole drop marks one change.
TEST_F(SongMediaImporterTest, DroppedFilesAndFoldersBecomeSongsBreadthFirstSkippingWhatCannotBeTaken)
{
    const QString top = dir.path() + QStringLiteral("/drop");
    MediaTest::Write(top + QStringLiteral("/b.wav"), MediaTest::WavBytes());
    MediaTest::Write(top + QStringLiteral("/a.wav"), MediaTest::WavBytes());
    MediaTest::Write(top + QStringLiteral("/deep/c.wav"), MediaTest::WavBytes());
    MediaTest::Write(top + QStringLiteral("/deep/deeper/d.wav"), MediaTest::WavBytes());
    MediaTest::Write(top + QStringLiteral("/deep/readme.txt"), "not sound");
    MediaTest::Write(top + QStringLiteral("/.hidden.wav"), MediaTest::WavBytes());
    MediaTest::Write(top + QStringLiteral("/.secret/e.wav"), MediaTest::WavBytes());
    const QString sameName = Audio(QStringLiteral("A.WAV"));
    const QString single = Audio(QStringLiteral("single.wav"));
    const QString hiddenItself = Audio(QStringLiteral(".dot.wav"));
    // The drop must make the media folder again before it copies.
    QDir(media).removeRecursively(); // made again by the drop

    importer->DropFiles({top, sameName, hiddenItself, single});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(songs->FileNames(),
        (QStringList{QStringLiteral("a.wav"), QStringLiteral("b.wav"), QStringLiteral("c.wav"), QStringLiteral("d.wav"),
            QStringLiteral("single.wav")}));
    EXPECT_EQ(MediaTest::Items(media), songs->FileNames());
    EXPECT_EQ(songs->changes, 1);

    // A drop that brings nothing new changes nothing, and says nothing.
    importer->DropFiles({single});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(songs->changes, 1);
    EXPECT_EQ(songs->Count(), 5);
}

TEST_F(SongMediaImporterTest, ADropWithoutAMediaFolderSaysSoOnce)
{
    QDir(media).removeRecursively();
    // A file sits where the folder belongs, so the folder cannot be made. One message covers both
    // dropped files.
    MediaTest::Write(media, "a file where the folder belongs");
    importer->DropFiles({Audio(QStringLiteral("one.wav")), Audio(QStringLiteral("two.wav"))});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(messages, QStringList{MediaImportRules::MediaFolderNotMadeMessage()});
    EXPECT_EQ(songs->Count(), 0);
}

// The file is large enough for the progress dialog, and HeldCopies stops the copy at its first
// piece. Closing the window, which deletes the importer, must stop the copy and remove its
// unfinished file.
TEST_F(SongMediaImporterTest, ALargeCopyShowsProgressAndClosingTheWindowMidCopyStopsIt)
{
    const QString big = MediaTest::Write(dir.path() + QStringLiteral("/in/Big.wav"),
        MediaTest::WavBytesOfAtLeast(SongMediaImporter::kProgressFromBytes));
    MediaTest::HeldCopies held;
    importer->AddSong(big);
    CANTRELO_WAIT_TRUE_FOR(held.Inside(), 30000) << "; shown: " << messages.join(QLatin1Char('|')).toStdString();
    // The copy runs beside the playability test; its progress shows once the
    // file is found playable.
    CANTRELO_WAIT_TRUE_FOR(window->findChildren<QProgressDialog*>().size() == 1, 30000);
    EXPECT_EQ(MediaTest::Items(media).size(), 1) << "the unfinished copy";
    held.Release();
    window.reset();
    // The folder is expected empty right after this, so the partial file is gone once posted
    // events are delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(MediaTest::Items(media).isEmpty());
}

} // namespace

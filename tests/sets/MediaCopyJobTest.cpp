// Copying a media file into a media folder: the bytes, the names it may
// take, and what a failure or an abandoned copy leaves behind.
#include "sets/MediaCopyJob.h"
#include "sets/MediaCopyWorker.h"

#include "MediaTestSupport.h"
#include "support/WaitFor.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Each test gets a temporary folder holding an empty media folder and a WAV source under in/, made
// from MediaTest::WavBytes(1000).
class MediaCopyJobTest : public testing::Test
{
protected:
    void SetUp() override
    {
        media = dir.path() + QStringLiteral("/media");
        QDir().mkpath(media);
        source = MediaTest::Write(dir.path() + QStringLiteral("/in/Song.wav"), MediaTest::WavBytes(1000));
    }
    // The piece hook is set on the class, not on a job, so it is cleared after every test and a
    // failing hook cannot carry into the next one.
    void TearDown() override { MediaCopyJob::SetPieceHookForTesting({}); }

    // Prepares, runs and commits; the first error number on the way, or 0.
    static int CopyThrough(MediaCopyJob& job)
    {
        // Run takes a stop flag and a progress counter. Here the flag is never raised and the
        // counter is never read.
        std::atomic<bool> stop{false};
        std::atomic<qint64> copied{0};
        // Returns the first nonzero error number, so a failed Prepare skips Run and Commit, and a
        // failed Run skips Commit.
        if (const int prepared = job.Prepare())
            return prepared;
        if (const int ran = job.Run(stop, copied))
            return ran;
        return job.Commit();
    }

    QTemporaryDir dir;
    QString media;
    QString source;
};

TEST_F(MediaCopyJobTest, AddingCopiesTheBytesUnderTheNewFileMode)
{
    const QString destination = media + QStringLiteral("/Song.wav");
    MediaCopyJob job(source, destination, MediaCopyJob::Mode::Add);
    ASSERT_EQ(CopyThrough(job), 0);
    EXPECT_EQ(MediaTest::Read(destination), MediaTest::Read(source));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(destination).constData(), &info), 0);
    // The umask can only be read by setting it, so it is set to 0 and restored straight away.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A new file gets 0666 minus the umask; with a umask of 022 that is 0644.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(MediaTest::Items(media), QStringList{QStringLiteral("Song.wav")});
}

TEST_F(MediaCopyJobTest, AddingNeverTakesANameThatAppearedDuringTheCopy)
{
    const QString destination = media + QStringLiteral("/Song.wav");
    MediaCopyJob job(source, destination, MediaCopyJob::Mode::Add);
    std::atomic<bool> stop{false};
    std::atomic<qint64> copied{0};
    ASSERT_EQ(job.Prepare(), 0);
    ASSERT_EQ(job.Run(stop, copied), 0);
    // A file shows up at the destination after Run but before Commit. Commit must refuse with
    // EEXIST and leave that file's bytes alone.
    MediaTest::Write(destination, "someone else's");
    EXPECT_EQ(job.Commit(), EEXIST);
    EXPECT_EQ(MediaTest::Read(destination), QByteArray("someone else's"));
}

TEST_F(MediaCopyJobTest, AFailedReplacementLeavesTheOldFileWholeAndNoCopyBehind)
{
    const QString destination = MediaTest::Write(media + QStringLiteral("/Song.wav"), "the old song");
    ::chmod(QFile::encodeName(destination).constData(), 0640);
    // The hook returns false for every piece, which makes the copy fail with EIO.
    MediaCopyJob::SetPieceHookForTesting([](qint64) { return false; });
    {
        // Scoped so the failed job is destroyed before the checks. Afterwards only the untouched
        // old Song.wav may remain.
        MediaCopyJob job(source, destination, MediaCopyJob::Mode::Replace);
        EXPECT_EQ(CopyThrough(job), EIO);
    }
    EXPECT_EQ(MediaTest::Read(destination), QByteArray("the old song"));
    EXPECT_EQ(MediaTest::Items(media), QStringList{QStringLiteral("Song.wav")});

    // With the hook cleared, the same replacement succeeds and keeps the old file's 0640 mode
    // instead of the umask default.
    MediaCopyJob::SetPieceHookForTesting({});
    MediaCopyJob job(source, destination, MediaCopyJob::Mode::Replace);
    ASSERT_EQ(CopyThrough(job), 0);
    EXPECT_EQ(MediaTest::Read(destination), MediaTest::Read(source));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(destination).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replacement keeps the old file's mode";
}

TEST_F(MediaCopyJobTest, NeitherAFolderNorAMissingSourceIsCopied)
{
    // A folder named Song.wav makes Replace fail with EEXIST, and the folder itself is left in
    // place.
    QDir().mkpath(media + QStringLiteral("/Song.wav"));
    {
        MediaCopyJob over(source, media + QStringLiteral("/Song.wav"), MediaCopyJob::Mode::Replace);
        EXPECT_EQ(CopyThrough(over), EEXIST) << "a folder of that name is taken, not replaced";
    }
    EXPECT_TRUE(QFileInfo(media + QStringLiteral("/Song.wav")).isDir());

    MediaCopyJob folder(dir.path() + QStringLiteral("/in"), media + QStringLiteral("/in"), MediaCopyJob::Mode::Add);
    // Prepare rejects a folder source with EISDIR and a missing source with ENOENT, and the media
    // folder stays as it was.
    EXPECT_EQ(folder.Prepare(), EISDIR);
    MediaCopyJob missing(
        dir.path() + QStringLiteral("/nothing.wav"), media + QStringLiteral("/nothing.wav"), MediaCopyJob::Mode::Add);
    EXPECT_EQ(missing.Prepare(), ENOENT);
    EXPECT_EQ(MediaTest::Items(media), QStringList{QStringLiteral("Song.wav")});
}

TEST_F(MediaCopyJobTest, TheWorkerReportsOnTheMainThreadAndADestroyedOneLeavesNothing)
{
    auto job = std::make_unique<MediaCopyJob>(source, media + QStringLiteral("/Song.wav"), MediaCopyJob::Mode::Add);
    ASSERT_EQ(job->Prepare(), 0);
    MediaCopyWorker worker(std::move(job));
    // Waits up to 10 s for Finished; its first argument carries the error number, 0 on success.
    QSignalSpy finished(&worker, &MediaCopyWorker::Finished);
    worker.Start();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
    EXPECT_EQ(worker.Copied(), QFileInfo(source).size());
    // The worker only runs the copy. Committing it is still the caller's step, reached through
    // Job().
    EXPECT_EQ(worker.Job().Commit(), 0);

    // A copy held up at its first piece, then abandoned with its worker.
    MediaTest::HeldCopies pieces;
    auto held = std::make_unique<MediaCopyJob>(source, media + QStringLiteral("/Other.wav"), MediaCopyJob::Mode::Add);
    ASSERT_EQ(held->Prepare(), 0);
    auto abandoned = std::make_unique<MediaCopyWorker>(std::move(held));
    QSignalSpy never(abandoned.get(), &MediaCopyWorker::Finished);
    abandoned->Start();
    // Once a copy is held, the media folder has two entries: Song.wav and the running copy's own
    // file.
    CANTRELO_WAIT_TRUE(pieces.Inside());
    EXPECT_EQ(MediaTest::Items(media).size(), 2) << "the copy's own file is there while it runs";
    pieces.Release();
    // After the release, destroying the worker must never emit Finished and must remove the copy's
    // file, leaving only Song.wav.
    abandoned.reset();
    // Delivers any queued events, so a late Finished would have reached the spy before the count
    // is checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(never.count(), 0);
    EXPECT_EQ(MediaTest::Items(media), QStringList{QStringLiteral("Song.wav")});
}

} // namespace

/*
 * Checks that the file loaders refuse anything that is not a regular file, without waiting on it.
 * It also checks that regular files are read to their end, including files reached through a
 * symbolic link and files that report a size of zero. FifoRescue guards each refusal: a helper
 * thread wakes every ten seconds and, if a reader sits on the FIFO, opens its writing end. That
 * reader then gets end of file, so the test fails instead of hanging.
 */
#include "files/FolderItemReading.h"
#include "files/FolderItemTextFiles.h"
#include "files/XMLExtension.h"

#include "FilesTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace FilesTest;
using namespace FolderItemExtension;

namespace {

// Frees a reader caught opening the FIFO (by opening its writing end) when
// the test has not finished in time, so a blocking loader fails the test
// instead of hanging it.
class FifoRescue
{
public:
    // mThread is declared last, so the thread starts only after the path, mutex, condition and
    // flags it reads have been constructed.
    explicit FifoRescue(const QString& fifo)
        : mPath(QFile::encodeName(fifo))
        , mThread([this] { Watch(); })
    {
    }
    ~FifoRescue() { Finish(); }

    // True when a reader had to be freed.
    bool Finish()
    {
        {
            // mFinished is set under the lock before notifying, so Watch either sees it in its
            // predicate or is woken. Joining afterwards makes mRescued safe to read without the
            // lock. Finish runs from the test and again from the destructor, and joinable skips
            // the second join.
            std::lock_guard lock(mMutex);
            mFinished = true;
        }
        mWake.notify_all();
        if (mThread.joinable())
            mThread.join();
        return mRescued;
    }

private:
    void Watch()
    {
        std::unique_lock lock(mMutex);
        // wait_for returns false only after ten seconds pass with mFinished still false, so each
        // timeout makes one rescue attempt. With O_NONBLOCK the open fails at once when no reader
        // holds the FIFO, so a successful open means some loader is stuck in its open.
        while (!mWake.wait_for(lock, std::chrono::seconds(10), [this] { return mFinished; })) {
            const int fd = ::open(mPath.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                mRescued = true;
            }
        }
    }

    QByteArray mPath;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mFinished = false;
    bool mRescued = false;
    std::thread mThread;
};

} // namespace

TEST(FolderItemReading, LoadersRefuseWhatIsNoRegularFileWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("setup.xml"));
    // The FIFO bears an .xml name so the XML loader meets it like a setup file. Opening it for
    // reading without a writer would block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.xml"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // /dev/zero never reaches end of file, so only refusing it by type keeps a loader from reading
    // forever.
    for (const QString& path : {fifo, folder, QStringLiteral("/dev/null"), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        MessageRecorder messages;
        FifoRescue rescue(fifo);
        QFile file;
        EXPECT_EQ(OpenRegularFileVLX(path, file), OpenedFile::NotRegular);
        EXPECT_FALSE(file.isOpen());

        // Each refused path is expected to show exactly one message and log exactly one line.
        EXPECT_FALSE(XMLExtension::LoadXMLFile(path, true).Exists());
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown.first().contains(QStringLiteral("\" could not be read.\n\n")));
        ASSERT_EQ(messages.logged.size(), 1);
        EXPECT_TRUE(messages.logged.first().endsWith(QStringLiteral("\" was not read: it is not a regular file.")));

        // text starts out non-empty to prove that a refused read clears it.
        QString text = QStringLiteral("stale");
        EXPECT_FALSE(ReadContentsSmartVLX(path, text, std::nullopt, false, true, true));
        EXPECT_TRUE(text.isEmpty());
        EXPECT_FALSE(rescue.Finish()) << "a loader waited for a writer";
    }
}

TEST(FolderItemReading, FilesAreReadToTheirEndWhateverSizeTheyGive)
{
    // /proc files say they hold 0 bytes.
    QString status;
    // A reader that trusted the reported size of zero would return an empty string here.
    ASSERT_TRUE(ReadContentsSmartVLX(QStringLiteral("/proc/self/status"), status, std::nullopt, false, true, true));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Name:")));
    EXPECT_TRUE(status.contains(QStringLiteral("\nPid:")));

    // A link to a regular file is read through.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.xml"));
    WriteFile(target, "<set><name>linked</name></set>");
    const QString link = dir.filePath(QStringLiteral("link.xml"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(XMLExtension::LoadXMLFile(link, false).GetRawString(QStringLiteral("name"), QString()),
        QStringLiteral("linked"));
    QFile file;
    // OpenRegularFileVLX follows the link, so a link to a regular file opens as Regular, while a
    // path that names nothing gives Missing.
    ASSERT_EQ(OpenRegularFileVLX(link, file), OpenedFile::Regular);
    QByteArray bytes;
    ASSERT_TRUE(ReadToEndVLX(file, bytes));
    EXPECT_EQ(bytes, QByteArray("<set><name>linked</name></set>"));
    EXPECT_EQ(OpenRegularFileVLX(dir.filePath(QStringLiteral("missing")), file), OpenedFile::Missing);
}

#pragma once

#include <QtCore/QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Fixtures that are not regular files, for the code that must never open,
// block on or replace them.
namespace SpecialFiles {

// Makes a FIFO at path; false when it could not be made.
bool MakeFifo(const QString& path);
// Makes a listening Unix socket at path, kept while the returned descriptor
// is open (close it with CloseSocket); -1 when it could not be made.
int MakeSocket(const QString& path);
void CloseSocket(int descriptor);

// "fifo", "socket", "link", "file", "folder", "other", or "missing": what
// stands at path, links not followed.
QString KindAt(const QString& path);

// Frees whoever blocks in opening, reading or writing the FIFO at path for
// longer than the grace time: from then on it opens the FIFO's writing end,
// and then its reading end (draining what comes), now and then, so that a
// test of code that must not open it fails (Released) instead of hanging.
// Stops when destroyed.
class FifoReleaser
{
public:
    explicit FifoReleaser(const QString& path, int graceMilliseconds = 2000);
    ~FifoReleaser();
    FifoReleaser(const FifoReleaser&) = delete;
    FifoReleaser& operator=(const FifoReleaser&) = delete;

    // Whether someone had the FIFO open after the grace time.
    bool Released() const { return mReleased.load(); }

private:
    void Run(const QString& path, int graceMilliseconds);

    std::mutex mMutex;
    std::condition_variable mStop;
    bool mStopping = false;
    std::atomic<bool> mReleased{false};
    std::thread mThread;
};

} // namespace SpecialFiles

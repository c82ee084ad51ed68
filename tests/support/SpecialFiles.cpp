/*
 * Creates non-regular entries for tests, names the kind of entry at a path, and runs FifoReleaser,
 * a background thread that frees code blocked on a FIFO. The constructor starts the thread at
 * once. Run first waits out the grace time on the condition variable, then every 20 ms opens the
 * FIFO's writing end and reading end without blocking and sets mReleased whenever either shows
 * that someone else has it open. The destructor sets mStopping under the mutex, wakes the thread
 * and joins it, so every wait in Run uses that mutex.
 */
#include "support/SpecialFiles.h"

#include <QtCore/QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace SpecialFiles {

bool MakeFifo(const QString& path)
{
    // Mode 0600 gives only the owner read and write access.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

int MakeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // sun_path must keep a terminating zero, so a name that fills it exactly is refused; address
    // is zeroed, so the byte after the copied name is already zero.
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    // On a failed bind or listen the descriptor is closed here, so -1 never leaves a socket open.
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(descriptor, 1) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

void CloseSocket(int descriptor)
{
    // Accepts the -1 that MakeSocket returns on failure without calling close.
    if (descriptor >= 0)
        ::close(descriptor);
}

QString KindAt(const QString& path)
{
    struct stat status
    {
    };
    // Any lstat failure, not only a missing entry, is reported as "missing".
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("fifo");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("socket");
    // lstat does not follow links, so a link to a file is reported as "link" before the "file"
    // test is reached.
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link");
    if (S_ISREG(status.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    return QStringLiteral("other");
}

// mThread is declared after the mutex, condition variable and flags, so they are constructed
// before the thread can touch them.
FifoReleaser::FifoReleaser(const QString& path, int graceMilliseconds)
    : mThread([this, path, graceMilliseconds] { Run(path, graceMilliseconds); })
{
}

FifoReleaser::~FifoReleaser()
{
    {
        const std::lock_guard lock(mMutex);
        // Setting the flag under the mutex means Run cannot check the predicate, miss this
        // notification and then sleep a whole period.
        mStopping = true;
    }
    mStop.notify_all();
    mThread.join();
}

void FifoReleaser::Run(const QString& path, int graceMilliseconds)
{
    const QByteArray name = QFile::encodeName(path);
    std::unique_lock lock(mMutex);
    // The predicate form returns true when stopping began during the grace time, and then the FIFO
    // is never opened.
    if (mStop.wait_for(lock, std::chrono::milliseconds(graceMilliseconds), [this] { return mStopping; }))
        return;
    // The mutex is held while the FIFO is opened and read and is released only during waits, so
    // the destructor waits at most until the next wait.
    while (!mStop.wait_for(lock, std::chrono::milliseconds(20), [this] { return mStopping; })) {
        // Opening the writing end without blocking succeeds only while a
        // reader has the FIFO open; closing it again gives that reader its end.
        const int descriptor = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor >= 0) {
            mReleased = true;
            ::close(descriptor);
        }
        // Opening the reading end lets a writer that waits in open through;
        // reading then says whether one is there (data, or "try again"
        // instead of the end), and drains it for a while.
        const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader < 0)
            continue;
        // Up to 50 reads, with 20 ms pauses after each "try again", drain a writer for about one
        // second before the outer loop starts over.
        for (int round = 0; round < 50 && !mStopping; ++round) {
            char buffer[4096];
            const ssize_t count = ::read(reader, buffer, sizeof buffer);
            // A count of 0 means no writer has the FIFO open; any error other than EAGAIN also
            // ends the round.
            if (count == 0 || (count < 0 && errno != EAGAIN))
                break;
            // Data or EAGAIN both mean a writer holds the FIFO open.
            mReleased = true;
            if (count < 0)
                mStop.wait_for(lock, std::chrono::milliseconds(20));
        }
        ::close(reader);
    }
}

} // namespace SpecialFiles

#include "support/SpecialFiles.h"

#include <QtCore/QFile>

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
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

int MakeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(descriptor, 1) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

void CloseSocket(int descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
}

QString KindAt(const QString& path)
{
    struct stat status
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("fifo");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("socket");
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link");
    if (S_ISREG(status.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    return QStringLiteral("other");
}

FifoReleaser::FifoReleaser(const QString& path, int graceMilliseconds)
    : mThread([this, path, graceMilliseconds] { Run(path, graceMilliseconds); })
{
}

FifoReleaser::~FifoReleaser()
{
    {
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mStop.notify_all();
    mThread.join();
}

void FifoReleaser::Run(const QString& path, int graceMilliseconds)
{
    const QByteArray name = QFile::encodeName(path);
    std::unique_lock lock(mMutex);
    if (mStop.wait_for(lock, std::chrono::milliseconds(graceMilliseconds), [this] { return mStopping; }))
        return;
    while (!mStop.wait_for(lock, std::chrono::milliseconds(20), [this] { return mStopping; })) {
        // Opening the writing end without blocking succeeds only while a
        // reader has the FIFO open; closing it again gives that reader its end.
        const int descriptor = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor >= 0) {
            mReleased = true;
            ::close(descriptor);
        }
    }
}

} // namespace SpecialFiles

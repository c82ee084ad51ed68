#include "files/FolderItemAtomicReplace.h"

#include "core/GlobalMethods.h"
#include "files/FolderItemErrorCode.h"
#include "files/FolderItemExtensionErrors.h"
#include "files/FolderItemPaths.h"
#include "files/FolderItemTempFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtension {

namespace {

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

unsigned NewFileModeVLX()
{
    QFile status(QStringLiteral("/proc/self/status"));
    mode_t mask = 022;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = static_cast<mode_t>(value);
            }
        }
    }
    return static_cast<mode_t>(0666 & ~mask);
}

namespace {

void SyncFolder(const QString& folder)
{
    const int fd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a link names, resolved fully; empty when it names nothing.
QString LinkedFile(const QString& link)
{
    char* resolved = ::realpath(Encoded(link).constData(), nullptr);
    if (!resolved)
        return {};
    const QString path = QFile::decodeName(resolved);
    std::free(resolved);
    return path;
}

} // namespace

ReplaceOutcome ReplaceFileVLX(const QString& destination, const ContentWriter& writeContent, const QString& keep)
{
    ReplaceOutcome outcome;
    outcome.target = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    const auto failed = [&outcome](ReplaceStep step, int errorNumber) {
        outcome.step = step;
        outcome.errorNumber = errorNumber;
        return outcome;
    };

    struct stat old {};
    if (::lstat(Encoded(outcome.target).constData(), &old) == 0) {
        outcome.existed = true;
        if (S_ISLNK(old.st_mode)) {
            const QString linked = LinkedFile(outcome.target);
            if (linked.isEmpty() || ::stat(Encoded(linked).constData(), &old) != 0)
                return failed(ReplaceStep::Refused, EACCES);
            outcome.target = linked;
        }
        if (!S_ISREG(old.st_mode))
            return failed(ReplaceStep::Refused, EACCES);
        if (::faccessat(AT_FDCWD, Encoded(outcome.target).constData(), W_OK, AT_EACCESS) != 0)
            return failed(ReplaceStep::Refused, errno);
    } else if (errno != ENOENT) {
        return failed(ReplaceStep::Create, errno);
    }

    const QString folder = QFileInfo(outcome.target).absolutePath();
    RemoveStaleTempFilesVLX(folder, keep);
    QString staging;
    const int fd = CreateLockedTempFileInVLX(folder, staging);
    if (fd < 0)
        return failed(ReplaceStep::Create, errno);
    const auto abandon = [&](ReplaceStep step) {
        const int saved = errno;
        ::unlink(Encoded(staging).constData());
        ::close(fd);
        return failed(step, saved);
    };

    if (!writeContent(fd))
        return abandon(ReplaceStep::Write);
    if (outcome.existed) {
        if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Not a member of that group: the file keeps the user's own group.
        }
        if (old.st_uid != ::geteuid() && ::fchown(fd, old.st_uid, static_cast<gid_t>(-1)) != 0) {
            // Only a privileged user may hand a file to another owner.
        }
    }
    const mode_t mode = outcome.existed && (old.st_mode & 07777) != 0 ? (old.st_mode & 07777) : NewFileModeVLX();
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)
        return abandon(ReplaceStep::Write);
    // Renamed while still locked, so that no cleaner takes it for a leftover.
    if (::rename(Encoded(staging).constData(), Encoded(outcome.target).constData()) != 0)
        return abandon(ReplaceStep::Rename);
    ::close(fd); // flushed above: nothing of the content is left to fail here
    SyncFolder(folder);
    return outcome;
}

ReplaceOutcome ReplaceFileVLX(const QString& destination, QByteArrayView bytes)
{
    return ReplaceFileVLX(destination, [bytes](int fd) { return WriteAllVLX(fd, bytes); });
}

bool WriteAllVLX(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype size = bytes.size();
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

QString ReplaceFailureMessageVLX(const ReplaceOutcome& outcome)
{
    const QString eol = GlobalMethods::EndOfLine();
    const bool missingFolder = outcome.step == ReplaceStep::Create && !outcome.existed;
    return QStringLiteral("Failed to save the destination file.") + eol + eol
        + RetrieveFolderItemErrMsg(FolderItemErrorCode(outcome.errorNumber, missingFolder), false) + eol + eol
        + UnixPathVLX(outcome.target, false);
}

} // namespace FolderItemExtension

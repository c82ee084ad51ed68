#include "files/FolderItemSafeSave.h"

#include "core/GlobalMethods.h"
#include "core/RandomVLX.h"
#include "files/FolderItemErrorCode.h"
#include "files/FolderItemExtensionErrors.h"
#include "files/FolderItemPaths.h"
#include "files/FolderItemTextFiles.h"
#include "platform/DebugLog.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtension {

namespace {

const char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

QString RandomName(const QString& extension)
{
    QString name = QStringLiteral("VLXTemp-");
    for (int i = 0; i < 20; ++i)
        name += QLatin1Char(kNameCharacters[GlobalMethods::MasterRandom().InRange(0, 35)]);
    return extension.isEmpty() ? name : FileNameWithNewExtension(name, extension);
}

QString TemporaryFolder()
{
    const QString folder = QDir::tempPath();
    return QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QString();
}

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Creates a new file exclusively (never through a symbolic link); -1 on failure.
int CreateExclusive(const QString& folder, const QString& extension, QString& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + QLatin1Char('/') + RandomName(extension);
        const int fd = ::open(Encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            path.clear();
            return -1;
        }
    }
    path.clear();
    errno = EEXIST;
    return -1;
}

void Report(const QString& message, bool silent)
{
    if (silent)
        DebugLog::Write(message);
    else
        GlobalMethods::MsgBoxVLX(message, false, true);
}

bool WriteAll(int fd, const char* data, qint64 size)
{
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

// The content of the file at source into the open file fd; errno on failure.
bool CopyContent(const QString& source, int fd)
{
    const int in = ::open(Encoded(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const ssize_t count = ::read(in, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (!WriteAll(fd, buffer, count)) {
            ok = false;
            break;
        }
    }
    const int saved = errno;
    ::close(in);
    errno = saved;
    return ok;
}

mode_t DefaultFileMode()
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

void SyncFolder(const QString& folder)
{
    const int fd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString ErrorText(int errorNumber, bool forDestination)
{
    return RetrieveFolderItemErrMsg(FolderItemErrorCode(errorNumber, forDestination), false);
}

} // namespace

QString CreateTempFileVLX(QFile& file, const QString& extension, const QString& folder)
{
    const QString target = folder.isEmpty() ? TemporaryFolder() : folder;
    if (target.isEmpty()) {
        errno = ENOENT;
        return {};
    }
    QString path;
    const int fd = CreateExclusive(target, extension, path);
    if (fd < 0)
        return {};
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(Encoded(path).constData());
        errno = EIO;
        return {};
    }
    return path;
}

QString GetTempFolderItemVLX(bool create, const QString& extension)
{
    const QString folder = TemporaryFolder();
    if (folder.isEmpty())
        return {};
    if (create) {
        QString path;
        const int fd = CreateExclusive(folder, extension, path);
        if (fd < 0)
            return {};
        ::close(fd);
        return path;
    }
    for (;;) {
        const QString path = folder + QLatin1Char('/') + RandomName(extension);
        struct stat info {};
        if (::lstat(Encoded(path).constData(), &info) != 0 && errno == ENOENT)
            return path;
    }
}

bool ApplyTempFile(const QString& tempFile, QString& destination, bool silent)
{
    const QString eol = GlobalMethods::EndOfLine();
    if (destination.isEmpty()) {
        Report(QStringLiteral("The destination location could not be found."), silent);
        return false;
    }
    if (tempFile.isEmpty()) {
        Report(QStringLiteral("The source file could not be found."), silent);
        return false;
    }

    const QString target = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    const QString folder = QFileInfo(target).absolutePath();
    const QString targetPath = UnixPathVLX(target, false);
    const QString tempPath = UnixPathVLX(tempFile, false);

    struct stat old {};
    const bool existed = ::stat(Encoded(target).constData(), &old) == 0;

    // A failure that leaves the old file as it was.
    const auto fail = [&](int errorNumber, bool changingFolder) {
        if (existed && changingFolder) {
            Report(QStringLiteral("Failed to delete pre-existing destination file.") + eol + eol
                       + ErrorText(errorNumber, false) + eol + eol + targetPath,
                   silent);
        } else {
            Report(QStringLiteral("Failed to copy temporary file to destination file.") + eol + eol
                       + ErrorText(errorNumber, !existed && changingFolder) + eol + eol + QStringLiteral("From: ")
                       + tempPath + eol + QStringLiteral("To: ") + targetPath,
                   silent);
        }
        return false;
    };

    // The new content is staged beside the destination, so that the final
    // rename stays within one file system and replaces the old file at once.
    QString staging;
    const int fd = CreateExclusive(folder, QString(), staging);
    if (fd < 0)
        return fail(errno, true);
    const auto abandon = [&](int errorNumber, bool changingFolder) {
        ::close(fd);
        ::unlink(Encoded(staging).constData());
        return fail(errorNumber, changingFolder);
    };
    if (!CopyContent(tempFile, fd))
        return abandon(errno, false);
    if (existed) {
        if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Not a member of that group: the file keeps the user's own group.
        }
        if (old.st_uid != ::geteuid() && ::fchown(fd, old.st_uid, static_cast<gid_t>(-1)) != 0) {
            // Only a privileged user may hand a file to another owner.
        }
    }
    const mode_t mode = existed && (old.st_mode & 07777) != 0 ? (old.st_mode & 07777) : DefaultFileMode();
    if (::fchmod(fd, mode) != 0)
        return abandon(errno, false);
    if (::fsync(fd) != 0)
        return abandon(errno, false);
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(Encoded(staging).constData());
        return fail(saved, false);
    }
    if (::rename(Encoded(staging).constData(), Encoded(target).constData()) != 0) {
        const int saved = errno;
        ::unlink(Encoded(staging).constData());
        return fail(saved, true);
    }
    SyncFolder(folder);

    if (::unlink(Encoded(tempFile).constData()) != 0) {
        Report(QStringLiteral("Failed to delete temp file: ") + QString::number(FolderItemErrorCode(errno))
                   + QLatin1Char('(') + tempPath + QLatin1Char(')'),
               silent);
        return false;
    }
    destination = target;
    return true;
}

bool SaveInfoToFileVLX(const QString& file, const QString& text, bool showErrors, QStringConverter::Encoding encoding)
{
    const QString eol = GlobalMethods::EndOfLine();
    const auto reportWrite = [&](int errorNumber) {
        Report(QStringLiteral("There was en error writing to the destination file.") + eol + eol
                   + QStringLiteral("Error Number: ") + QString::number(errorNumber) + eol
                   + QStringLiteral("Error Message: ") + QString::fromLocal8Bit(std::strerror(errorNumber)),
               !showErrors);
    };

    QFile stream;
    const QString temp = CreateTempFileVLX(stream, QString());
    if (temp.isEmpty()) {
        reportWrite(errno != 0 ? errno : EIO);
        return false;
    }
    WriteEncodingBitsVLX(stream, encoding);
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    const bool written = stream.write(bytes) == bytes.size() && stream.flush();
    const int writeError = errno;
    stream.close();
    if (!written || stream.error() != QFileDevice::NoError) {
        ::unlink(Encoded(temp).constData());
        reportWrite(writeError != 0 ? writeError : EIO);
        return false;
    }

    QString destination = file;
    if (!ApplyTempFile(temp, destination, false)) {
        ::unlink(Encoded(temp).constData());
        return false;
    }
    return true;
}

} // namespace FolderItemExtension

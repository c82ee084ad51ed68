#include "files/FolderItemAtomicReplace.h"

#include "core/GlobalMethods.h"
#include "files/FolderItemContainment.h"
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

QString NameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString FolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Closes the descriptor it holds when it goes.
struct FolderHandle
{
    int fd = -1;
    FolderHandle() = default;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle() { Reset(-1); }
    void Reset(int other)
    {
        if (fd >= 0)
            ::close(fd);
        fd = other;
    }
};

// What stands at the destination, how it is to be replaced, and where.
struct Destination
{
    struct stat old
    {
    };
    bool handOn = false; // the new file takes over old's mode, group and owner
    FolderHandle folder; // the folder the new file goes into
    QString name; // its name there
};

// A destination whose link is followed wherever it leads.
ReplaceStep Examine(ReplaceOutcome& outcome, Destination& into)
{
    if (::lstat(Encoded(outcome.target).constData(), &into.old) == 0) {
        outcome.existed = true;
        if (S_ISLNK(into.old.st_mode)) {
            const QString linked = ResolvedPathVLX(outcome.target);
            if (linked.isEmpty() || ::stat(Encoded(linked).constData(), &into.old) != 0) {
                errno = EACCES;
                return ReplaceStep::Refused;
            }
            outcome.target = linked;
        }
        if (!S_ISREG(into.old.st_mode)) {
            errno = EACCES;
            return ReplaceStep::Refused;
        }
        if (::faccessat(AT_FDCWD, Encoded(outcome.target).constData(), W_OK, AT_EACCESS) != 0)
            return ReplaceStep::Refused;
        into.handOn = true;
    } else if (errno != ENOENT) {
        return ReplaceStep::Create;
    }
    into.folder.Reset(::open(Encoded(FolderOf(outcome.target)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    into.name = NameOf(outcome.target);
    return into.folder.fd < 0 ? ReplaceStep::Create : ReplaceStep::Done;
}

// A destination whose folder must lie within root. A link there is followed
// only to a regular file within root; any other link is itself replaced by
// the new file, and what it names stays as it is.
ReplaceStep ExamineWithin(ReplaceOutcome& outcome, Destination& into, const QString& root)
{
    into.folder.Reset(OpenFolderWithinVLX(FolderOf(outcome.target), root));
    if (into.folder.fd < 0)
        return errno == EACCES ? ReplaceStep::Refused : ReplaceStep::Create;
    into.name = NameOf(outcome.target);
    if (::fstatat(into.folder.fd, Encoded(into.name).constData(), &into.old, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? ReplaceStep::Done : ReplaceStep::Create;
    outcome.existed = true;
    if (S_ISLNK(into.old.st_mode)) {
        const QString linked = ResolvedPathVLX(outcome.target);
        struct stat target
        {
        };
        FolderHandle linkedFolder;
        if (!linked.isEmpty() && ::stat(Encoded(linked).constData(), &target) == 0 && S_ISREG(target.st_mode))
            linkedFolder.Reset(OpenFolderWithinVLX(FolderOf(linked), root));
        if (linkedFolder.fd < 0)
            return ReplaceStep::Done; // the link goes, a file of our own takes its place
        outcome.target = linked;
        into.folder.Reset(linkedFolder.fd);
        linkedFolder.fd = -1;
        into.name = NameOf(linked);
        // Taken again from the folder now held: a file swapped in meanwhile counts.
        if (::fstatat(into.folder.fd, Encoded(into.name).constData(), &into.old, AT_SYMLINK_NOFOLLOW) != 0)
            return ReplaceStep::Create;
    }
    if (!S_ISREG(into.old.st_mode)) {
        errno = EACCES;
        return ReplaceStep::Refused;
    }
    if (::faccessat(into.folder.fd, Encoded(into.name).constData(), W_OK, AT_EACCESS) != 0)
        return ReplaceStep::Refused;
    into.handOn = true;
    return ReplaceStep::Done;
}

} // namespace

ReplaceOutcome ReplaceFileVLX(
    const QString& destination, const ContentWriter& writeContent, const QString& keep, const QString& within)
{
    ReplaceOutcome outcome;
    outcome.target = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    const auto failed = [&outcome](ReplaceStep step, int errorNumber) {
        outcome.step = step;
        outcome.errorNumber = errorNumber;
        return outcome;
    };

    Destination into;
    const ReplaceStep examined = within.isEmpty() ? Examine(outcome, into) : ExamineWithin(outcome, into, within);
    if (examined != ReplaceStep::Done)
        return failed(examined, errno);

    const int folder = into.folder.fd;
    const QByteArray name = Encoded(into.name);
    RemoveStaleTempFilesAtVLX(folder, keep);
    QString stagingName;
    const int fd = CreateLockedTempFileAtVLX(folder, stagingName);
    if (fd < 0)
        return failed(ReplaceStep::Create, errno);
    const QByteArray staging = Encoded(stagingName);
    const auto abandon = [&](ReplaceStep step) {
        const int saved = errno;
        ::unlinkat(folder, staging.constData(), 0);
        ::close(fd);
        return failed(step, saved);
    };

    if (!writeContent(fd))
        return abandon(ReplaceStep::Write);
    const struct stat& old = into.old;
    if (into.handOn) {
        if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Not a member of that group: the file keeps the user's own group.
        }
        if (old.st_uid != ::geteuid() && ::fchown(fd, old.st_uid, static_cast<gid_t>(-1)) != 0) {
            // Only a privileged user may hand a file to another owner.
        }
    }
    const mode_t mode = into.handOn && (old.st_mode & 07777) != 0 ? (old.st_mode & 07777) : NewFileModeVLX();
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)
        return abandon(ReplaceStep::Write);
    // Renamed while still locked, so that no cleaner takes it for a leftover.
    // A rename never follows a link in the new file's place: it replaces it.
    if (::renameat(folder, staging.constData(), folder, name.constData()) != 0)
        return abandon(ReplaceStep::Rename);
    ::close(fd); // flushed above: nothing of the content is left to fail here
    ::fsync(folder);
    return outcome;
}

ReplaceOutcome ReplaceFileVLX(const QString& destination, QByteArrayView bytes, const QString& within)
{
    return ReplaceFileVLX(
        destination, [bytes](int fd) { return WriteAllVLX(fd, bytes); }, QString(), within);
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

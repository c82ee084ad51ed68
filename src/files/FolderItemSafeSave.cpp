/*
 * Saves files through ReplaceFileVLX, which takes either ready bytes or a callback that writes
 * into an open descriptor, and turns its outcome into messages. ApplyTempFile copies a finished
 * temporary file through that callback and removes the temporary file only after the replacement
 * succeeds. SaveInfoToFileVLX encodes the text in memory first and hands all the bytes over in one
 * call. Failures go to the debug log or a message box, depending on the caller's flag.
 */
#include "files/FolderItemSafeSave.h"

#include "core/GlobalMethods.h"
#include "files/FolderItemAtomicReplace.h"
#include "files/FolderItemErrorCode.h"
#include "files/FolderItemExtensionErrors.h"
#include "files/FolderItemPaths.h"
#include "files/FolderItemTempFiles.h"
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

QByteArray EncodedPath(const QString& path)
{
    return QFile::encodeName(path);
}

void ReportSaveFailure(const QString& message, bool silent)
{
    if (silent)
        DebugLog::Write(message);
    else
        GlobalMethods::MsgBoxVLX(message, false, true);
}

// The content of the file at source into the open file fd; errno on failure.
bool CopyContent(const QString& source, int fd)
{
    const int in = ::open(EncodedPath(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const ssize_t count = ::read(in, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (!WriteAllVLX(fd, QByteArrayView(buffer, count))) {
            ok = false;
            break;
        }
    }
    // close may change errno, so the earlier value is restored; this lets the caller report the
    // read or write failure itself.
    const int saved = errno;
    ::close(in);
    errno = saved;
    return ok;
}

QString SaveErrorText(int errorNumber, bool forDestination)
{
    return RetrieveFolderItemErrMsg(FolderItemErrorCode(errorNumber, forDestination), false);
}

} // namespace

QString CreateTempFileVLX(QFile& file, const QString& extension, const QString& folder)
{
    const QString target = folder.isEmpty() ? TemporaryFolderVLX() : folder;
    if (target.isEmpty()) {
        // Setting ENOENT lets callers tell a missing temporary folder apart from a failed create.
        errno = ENOENT;
        return {};
    }
    QString path;
    const int fd = CreateTempFileInVLX(target, extension, path);
    if (fd < 0)
        return {};
    // If QFile cannot take over the descriptor, the empty file just created is closed and unlinked
    // so nothing is left behind. errno is then set to EIO.
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(EncodedPath(path).constData());
        errno = EIO;
        return {};
    }
    return path;
}

QString GetTempFolderItemVLX(bool create, const QString& extension)
{
    const QString folder = TemporaryFolderVLX();
    if (folder.isEmpty())
        return {};
    if (create) {
        QString path;
        const int fd = CreateTempFileInVLX(folder, extension, path);
        if (fd < 0)
            return {};
        ::close(fd);
        return path;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = folder + QLatin1Char('/') + TempFileNameVLX(extension);
        struct stat info
        {
        };
        // lstat makes a dangling symbolic link count as taken too.
        if (::lstat(EncodedPath(path).constData(), &info) == 0)
            continue; // taken: draw again
        // Only a name known to be unused will do; any other failure ends the search.
        return errno == ENOENT ? path : QString();
    }
    return {};
}

bool ApplyTempFile(const QString& tempFile, QString& destination, bool silent)
{
    const QString eol = GlobalMethods::EndOfLine();
    if (destination.isEmpty()) {
        ReportSaveFailure(QStringLiteral("The destination location could not be found."), silent);
        return false;
    }
    if (tempFile.isEmpty()) {
        ReportSaveFailure(QStringLiteral("The source file could not be found."), silent);
        return false;
    }

    const QString tempPath = UnixPathVLX(tempFile, false);
    const ReplaceOutcome outcome = ReplaceFileVLX(
        destination, [&tempFile](int fd) { return CopyContent(tempFile, fd); }, tempFile);
    if (!outcome.Succeeded()) {
        const QString targetPath = UnixPathVLX(outcome.target, false);
        // Any step after writing the content changes the folder. With an old file present, the
        // message blames removing it; otherwise the error is read as one of the destination.
        const bool changingFolder = outcome.step != ReplaceStep::Write;
        if (outcome.existed && changingFolder) {
            ReportSaveFailure(QStringLiteral("Failed to delete pre-existing destination file.") + eol + eol
                    + SaveErrorText(outcome.errorNumber, false) + eol + eol + targetPath,
                silent);
        } else {
            ReportSaveFailure(QStringLiteral("Failed to copy temporary file to destination file.") + eol + eol
                    + SaveErrorText(outcome.errorNumber, !outcome.existed && changingFolder) + eol + eol
                    + QStringLiteral("From: ") + tempPath + eol + QStringLiteral("To: ") + targetPath,
                silent);
        }
        return false;
    }

    // Reached only after a successful replacement, so every failure above leaves the temporary
    // file in place.
    if (::unlink(EncodedPath(tempFile).constData()) != 0) {
        ReportSaveFailure(QStringLiteral("Failed to delete temp file: ") + QString::number(FolderItemErrorCode(errno))
                + QLatin1Char('(') + tempPath + QLatin1Char(')'),
            silent);
        return false;
    }
    // Rewritten only on success, as the cleaned absolute path.
    destination = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    return true;
}

bool SaveInfoToFileVLX(const QString& file, const QString& text, bool showErrors, QStringConverter::Encoding encoding)
{
    const QString eol = GlobalMethods::EndOfLine();
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    // The mark goes in first, then the text. The encoder's flags leave out WriteBom, so the mark
    // is not written a second time.
    WriteEncodingBitsVLX(content, encoding);
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    content.write(encoder.encode(text));

    const ReplaceOutcome outcome = ReplaceFileVLX(file, content.data());
    // This message shows the raw errno and its system text, not a code mapped through the error
    // table.
    if (outcome.step == ReplaceStep::Write) {
        ReportSaveFailure(QStringLiteral("There was en error writing to the destination file.") + eol + eol
                + QStringLiteral("Error Number: ") + QString::number(outcome.errorNumber) + eol
                + QStringLiteral("Error Message: ") + QString::fromLocal8Bit(std::strerror(outcome.errorNumber)),
            !showErrors);
        return false;
    }
    if (!outcome.Succeeded()) {
        ReportSaveFailure(ReplaceFailureMessageVLX(outcome), false);
        return false;
    }
    return true;
}

} // namespace FolderItemExtension

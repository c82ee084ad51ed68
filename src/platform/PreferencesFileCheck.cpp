#include "platform/PreferencesFileCheck.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace PreferencesFileCheck {

namespace {

// Fewer than the atomic writer follows, which writes over the link itself
// when it gives up.
constexpr int kMaximumLinks = 40;

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Where a write of the file lands: the end of its chain of links, found the
// way the atomic writer finds it; nothing when the chain is too long.
std::optional<QString> FinalTarget(const QString& path)
{
    QFileInfo item(path);
    for (int links = 0; item.isSymLink(); ++links) {
        if (links == kMaximumLinks)
            return std::nullopt;
        item.setFile(item.symLinkTarget());
    }
    return item.filePath();
}

} // namespace

QString ReadRefusal(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat looked
    {
    };
    // Looking first keeps a device from seeing an open at all; the check of
    // the opened descriptor below is the one that counts.
    if (::stat(name.constData(), &looked) == 0 && !S_ISREG(looked.st_mode))
        return QStringLiteral("is not a regular file");
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {};
        struct stat status
        {
        };
        if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
            return QStringLiteral("is not a regular file"); // a socket, say
        return QStringLiteral("could not be opened (%1)").arg(ErrorText(error));
    }
    struct stat status
    {
    };
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    ::close(descriptor);
    return regular ? QString() : QStringLiteral("is not a regular file");
}

QString WriteRefusal(const QString& path)
{
    const std::optional<QString> target = FinalTarget(path);
    if (!target)
        return QStringLiteral("is a link that leads through too many links");
    const bool throughLink = *target != path;
    struct stat status
    {
    };
    if (::lstat(QFile::encodeName(*target).constData(), &status) == 0) {
        if (S_ISREG(status.st_mode))
            return {};
        return throughLink ? QStringLiteral("is a link to \"%1\", which is not a regular file").arg(*target)
                           : QStringLiteral("is not a regular file");
    }
    if (errno != ENOENT && errno != ENOTDIR)
        return QStringLiteral("could not be looked at (%1)").arg(ErrorText(errno));
    // A missing file of its own is made with its folders, as always; a link
    // leads only into a folder that is there.
    if (throughLink && !QFileInfo(QFileInfo(*target).absolutePath()).isDir())
        return QStringLiteral("is a link to \"%1\", in a folder that does not exist").arg(*target);
    return {};
}

QString WriteFailure(const QString& path)
{
    const QString folder = QFileInfo(FinalTarget(path).value_or(path)).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("could not be written, as its folder \"%1\" could not be made").arg(folder);
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return QStringLiteral("could not be written, as its folder \"%1\" cannot be written to").arg(folder);
    return QStringLiteral("could not be written; the disk may be full");
}

} // namespace PreferencesFileCheck

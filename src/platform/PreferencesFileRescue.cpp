#include "platform/PreferencesFileRescue.h"

#include "platform/DebugLog.h"
#include "platform/MicrosecondClock.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace PreferencesFileRescue {

namespace {

QMutex gMutex;
QSet<QString> gHeld; // unreadable files that could not be moved aside
QSet<QString> gHeldLogged; // those of them already named in the log
QSet<QString> gReadFailures; // failures not yet taken by TakeReadFailure

// Renames without replacing anything that stands at the new name.
bool RenameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename.
    if (QFileInfo::exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

// Moves the file to a dated name beside it; the new path, or empty with errno.
QString MoveAside(const QString& path)
{
    const QString stem =
        path + QLatin1Char('.') + MicrosecondClock::Now().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString aside = stem + (attempt == 1 ? QString() : QLatin1Char('-') + QString::number(attempt))
            + QStringLiteral(".corrupt");
        if (RenameWithoutReplacing(path, aside))
            return aside;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace

void SetAside(const QString& path)
{
    QMutexLocker lock(&gMutex);
    gReadFailures.insert(path);
    const QString aside = MoveAside(path);
    if (!aside.isEmpty()) {
        gHeld.remove(path);
        DebugLog::Write(QStringLiteral("The preferences file %1 could not be read. It was moved to %2, and the "
                                       "defaults are used instead.")
                            .arg(path, aside));
        return;
    }
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    gHeld.insert(path);
    if (!gHeldLogged.contains(path)) {
        gHeldLogged.insert(path);
        DebugLog::Write(QStringLiteral("The preferences file %1 could not be read, nor moved aside (%2). It is left "
                                       "as it is and not written, and the defaults are used instead.")
                            .arg(path, reason));
    }
}

void NoteReadable(const QString& path)
{
    QMutexLocker lock(&gMutex);
    gHeld.remove(path);
    gHeldLogged.remove(path);
}

bool IsHeld(const QString& path)
{
    QMutexLocker lock(&gMutex);
    return gHeld.contains(path);
}

bool TakeReadFailure(const QString& path)
{
    QMutexLocker lock(&gMutex);
    return gReadFailures.remove(path);
}

} // namespace PreferencesFileRescue

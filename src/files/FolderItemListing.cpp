/*
 * Walks folder trees, formats byte counts, draws file icons and hands files to the desktop's file
 * manager. Paths are checked with lstat, so a symbolic link is judged as itself rather than by its
 * target. The walk keeps a queue of paths: files are appended, and readable folders have their
 * sorted entries queued behind everything already waiting. The beep hook is module state, set by
 * SetBeepHook and used when revealing a missing file.
 */
#include "files/FolderItemListing.h"

#include "platform/WorkspaceFileIcon.h"
#include "platform/WorkspaceReveal.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

#include <cmath>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtension {

namespace {

// Empty until SetBeepHook installs a function, and Beep does nothing while it stays empty.
std::function<void()> gBeep;

void Beep()
{
    if (gBeep)
        gBeep();
}

// The digits of a non-negative value rounded to the decimals, grouped by thousands.
QString Grouped(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    qsizetype end = dot < 0 ? text.size() : dot;
    // Grouping touches the integer part only. For 1234567 with 0 decimals, end is 7, so commas go
    // in at 4 and then at 1, giving "1,234,567"; the test at > 0 keeps a comma off the front.
    for (qsizetype at = end - 3; at > 0; at -= 3)
        text.insert(at, QLatin1Char(','));
    return text;
}

struct PosixInfo
{
    bool exists = false;
    bool isLink = false;
    bool isFolder = false;
};

PosixInfo Examine(const QString& path)
{
    struct stat info
    {
    };
    PosixInfo result;
    // lstat, not stat: a link reports itself, so isFolder is false for a link to a folder and the
    // walk never enters it.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return result;
    result.exists = true;
    result.isLink = S_ISLNK(info.st_mode);
    result.isFolder = S_ISDIR(info.st_mode);
    return result;
}

bool CanList(const QString& folder)
{
    // Listing a folder needs read and search rights; AT_EACCESS checks them for the effective
    // user.
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), R_OK | X_OK, AT_EACCESS) == 0;
}

bool IsHiddenName(const QString& path)
{
    return QFileInfo(path).fileName().startsWith(QLatin1Char('.'));
}

} // namespace

QString FormatFileSize(double bytes, qint32 unit)
{
    if (bytes == -1.0)
        return QStringLiteral("--");
    const double value = std::fabs(bytes);
    if (unit == 0) {
        // The automatic choice uses only the decimal rows 1, 2, 4, 6 and 8. For example, 1,234,567
        // bytes is under 1e9, so unit 4 is chosen; dividing twice by 1000 gives 1.234567, shown as
        // "1.2 MB".
        if (value < 1000.0)
            unit = 1;
        else if (value < 1.0e6)
            unit = 2;
        else if (value < 1.0e9)
            unit = 4;
        else if (value < 1.0e12)
            unit = 6;
        else
            unit = 8;
    }
    struct Unit
    {
        const char* suffix;
        double base;
        int power;
        int decimals;
    };
    static const Unit units[] = {
        {" byte", 1.0, 0, 0},
        {" KB", 1000.0, 1, 0},
        {" KiB", 1024.0, 1, 0},
        {" MB", 1000.0, 2, 1},
        {" MiB", 1024.0, 2, 1},
        {" GB", 1000.0, 3, 1},
        {" GiB", 1024.0, 3, 1},
        {" TB", 1000.0, 4, 1},
        {" TiB", 1024.0, 4, 1},
    };
    if (unit < 1 || unit > 9)
        return {};
    const Unit& chosen = units[unit - 1];
    double shown = value;
    for (int i = 0; i < chosen.power; ++i)
        shown /= chosen.base;
    QString text = Grouped(shown, chosen.decimals) + QLatin1String(chosen.suffix);
    // Only the byte row takes a plural: "0 bytes", "1 byte", "2,048 bytes".
    if (unit == 1 && value != 1.0)
        text += QLatin1Char('s');
    return text;
}

void PopulateFilesFromFolder(
    const QString& folder, QStringList& result, bool includeHidden, bool includeFolders, bool keepAliases)
{
    if (folder.isEmpty() || !Examine(folder).exists)
        return;
    // The start folder is itself the first queued item, so it can be skipped as hidden or appended
    // as a folder like any other item.
    std::deque<QString> queue{QDir::cleanPath(QFileInfo(folder).absoluteFilePath())};
    while (!queue.empty()) {
        const QString item = queue.front();
        queue.pop_front();
        if (!includeHidden && IsHiddenName(item))
            continue;
        const PosixInfo info = Examine(item);
        if (!info.exists)
            continue;
        if (!info.isFolder) {
            result.append(item);
            continue;
        }
        if (!CanList(item))
            continue;
        const QDir listing(item);
        const QStringList names =
            listing.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names) {
            const QString entry = item + QLatin1Char('/') + name;
            const PosixInfo entryInfo = Examine(entry);
            if (!entryInfo.exists)
                continue;
            // Unlistable folders are dropped before queuing, so they are never appended, even with
            // includeFolders.
            if (entryInfo.isFolder && !CanList(entry))
                continue;
            if (entryInfo.isLink && !keepAliases)
                continue; // never followed, so that the walk stays inside the folder
            queue.push_back(entry);
        }
        // A folder is appended after its entries are queued but before any of them is taken out,
        // which keeps each folder ahead of its content.
        if (includeFolders)
            result.append(item);
    }
}

QImage IconVLX(const QString& file, qint32 size, bool flag, qint32 method)
{
    Q_UNUSED(flag)
    if (file.isEmpty() || size <= 0 || !QFileInfo::exists(file))
        return {};
    if (method == 4 && QFileInfo(file).isFile()) {
        QImageReader reader(file);
        if (reader.canRead()) {
            const QSize original = reader.size();
            // The image is scaled to fit a size-by-size square, keeping its aspect ratio. A reader
            // that reports no valid size reads at full size.
            if (original.isValid())
                reader.setScaledSize(original.scaled(size, size, Qt::KeepAspectRatio));
            const QImage thumbnail = reader.read();
            if (!thumbnail.isNull())
                return thumbnail;
        }
    }
    return WorkspaceFileIcon::IconForFile(file, size);
}

void RevealVLX(const QString& file, std::function<void()> notShown)
{
    if (file.isEmpty() || !Examine(file).exists) {
        Beep();
        return;
    }
    WorkspaceReveal::ShowItem(QDir::cleanPath(QFileInfo(file).absoluteFilePath()), std::move(notShown));
}

void SetBeepHook(std::function<void()> hook)
{
    gBeep = std::move(hook);
}

} // namespace FolderItemExtension

/*
 * Looks up a path's content type in the MIME database, then turns that type either into a square
 * theme icon image or into a readable kind name. TypeOf is the step both share.
 */
#include "platform/WorkspaceFileIcon.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace WorkspaceFileIcon {

namespace {

QMimeType TypeOf(const QString& path)
{
    const QFileInfo info(path);
    const QMimeDatabase database;
    // A folder is typed directly as inode/directory. An existing file is judged by content and
    // name, and a missing one by its extension alone.
    if (info.isDir())
        return database.mimeTypeForName(QStringLiteral("inode/directory"));
    return database.mimeTypeForFile(path, info.exists() ? QMimeDatabase::MatchDefault : QMimeDatabase::MatchExtension);
}

} // namespace

QImage IconForFile(const QString& path, int size)
{
    // Zero or negative sizes, empty paths and missing paths give a null image.
    if (size <= 0 || path.isEmpty() || !QFileInfo::exists(path))
        return {};
    const QMimeType type = TypeOf(path);
    // Falls back from the type's own icon to its generic icon, then to the theme's folder or
    // plain-text icon.
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(QFileInfo(path).isDir() ? QStringLiteral("folder") : QStringLiteral("text-x-generic"));
    if (icon.isNull())
        return {};
    const QPixmap pixmap = icon.pixmap(size, size);
    if (pixmap.isNull())
        return {};
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Example: for size 32, a theme pixmap of 32x24 is scaled to fit (still 32x24) and drawn at
    // (0, 4), leaving transparent bands above and below.
    if (image.width() == size && image.height() == size)
        return image;
    // Themes may hand out a smaller size: centre it on a transparent square.
    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    const QImage fitted = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
    return square;
}

QString KindOfFile(const QString& path)
{
    // A missing path is still named, by its extension, through TypeOf.
    if (path.isEmpty())
        return {};
    const QMimeType type = TypeOf(path);
    // Falls back to the MIME name, such as "inode/directory", when the database gives no comment.
    return type.comment().isEmpty() ? type.name() : type.comment();
}

} // namespace WorkspaceFileIcon

// Drops of files and folders on SidebarListbox.

#include "ui/controls/drawn/SidebarListbox.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>

namespace {

// The text form of the file type that every file and folder matches.
const QLatin1StringView kEveryFile("special/any");

} // namespace

void SidebarListbox::AcceptFileDrop(const QString& fileType)
{
    if (!mFileDropTypes.contains(fileType))
        mFileDropTypes.append(fileType);
    UpdateDragMode();
}

QStringList SidebarListbox::AcceptedDropFiles(const QMimeData& drag) const
{
    QStringList files;
    if (!mFileDropTypes.contains(kEveryFile) || !drag.hasUrls())
        return files;
    for (const QUrl& url : drag.urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // A link to nothing is still an item the receiver may want to see.
        const QFileInfo item(path);
        if (!path.isEmpty() && (item.exists() || item.isSymLink()))
            files.append(item.absoluteFilePath());
    }
    return files;
}

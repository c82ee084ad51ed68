#include "ui/images/ProjectImageLoader.h"

#include "platform/ApplicationInfo.h"

#include <QtCore/QDir>

namespace ProjectImages {

QString ResourcesFolder()
{
    const QString bundle = ApplicationInfo::BundleFolder();
    if (bundle.isEmpty())
        return {};
    return QDir(bundle).filePath(QStringLiteral("Resources"));
}

QImage LoadCachedImage(QImage& slot, const QString& fileName)
{
    if (!slot.isNull())
        return slot;
    const QString folder = ResourcesFolder();
    if (folder.isEmpty())
        return {};
    // No existence test first: a failed read is how a missing file shows.
    QImage loaded(QDir(folder).filePath(fileName));
    if (!loaded.isNull())
        slot = loaded;
    return slot;
}

} // namespace ProjectImages

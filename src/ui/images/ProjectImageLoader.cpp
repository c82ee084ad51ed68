/*
 * Resolves the bundle's Resources folder and loads named artwork into a caller's cache slot,
 * trying PNGFileReader before QImage.
 */
#include "ui/images/ProjectImageLoader.h"

#include "platform/ApplicationInfo.h"
#include "ui/images/PNGFileReader.h"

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
    const QString path = QDir(folder).filePath(fileName);
    const std::optional<QImage> artwork = PNGFileReader::Read(path);
    // An empty optional hands the file to QImage; a null image from PNGFileReader is kept as it is
    // and QImage is not tried.
    const QImage loaded = artwork ? *artwork : QImage(path);
    if (!loaded.isNull())
        slot = loaded;
    return slot;
}

} // namespace ProjectImages

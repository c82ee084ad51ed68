/*
 * Resolves the bundle's Resources folder and files through FolderItemExtension's local support
 * lookup, and the per-user data folder under Qt's generic data location named by the bundle
 * identifier.
 */
#include "app/BundleResources.h"

#include "files/FolderItemPaths.h"
#include "platform/ApplicationInfo.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace BundleResources {

QString Folder()
{
    return FolderItemExtension::GetLocalSupportFile(false);
}

QString UserDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(ApplicationInfo::BundleIdentifier());
}

// Any name containing "..", even "a..b", is refused, not only the parent entry itself.
bool IsSafeName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1String(".."));
}

QString File(const QStringList& names)
{
    // A single unsafe name makes the whole result empty before any folder is looked up.
    for (const QString& name : names) {
        if (!IsSafeName(name))
            return {};
    }
    return FolderItemExtension::GetLocalSupportFile(false, names);
}

} // namespace BundleResources

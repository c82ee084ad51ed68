#include "app/BundleResources.h"

#include "platform/ApplicationInfo.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace BundleResources {

QString Folder()
{
    const QString bundle = ApplicationInfo::BundleFolder();
    return bundle.isEmpty() ? QString() : QDir(bundle).filePath(QStringLiteral("Resources"));
}

QString UserDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(ApplicationInfo::BundleIdentifier());
}

bool IsSafeName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1String(".."));
}

QString File(const QStringList& names)
{
    QString path = Folder();
    if (path.isEmpty())
        return {};
    for (const QString& name : names) {
        if (!IsSafeName(name))
            return {};
        path = QDir(path).filePath(name);
    }
    return path;
}

} // namespace BundleResources

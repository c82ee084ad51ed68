/*
 * Builds paths to items below a folder through checked name steps, and finds files the program
 * ships inside or beside its bundle folder. It also answers small questions about file names and
 * paths. Every path is made absolute and cleaned first, so comparisons and the "~" replacement
 * work on the text alone, without resolving links.
 */
#include "files/FolderItemPaths.h"

#include "platform/ApplicationInfo.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace FolderItemExtension {

namespace {

bool IsPlainName(const QString& name)
{
    // A NUL or "/" would make one name reach a different path, and "." or ".." would stay put or
    // step out of the folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool IsFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString ParentOf(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    // The root has no parent. This empty result makes GetSubFolderItem return empty for a base of
    // "/" with no names.
    if (clean == QLatin1String("/"))
        return {};
    return QFileInfo(clean).absolutePath();
}

// Tries the candidate folders in order; see GetLocalSupportFile.
QString FirstExisting(const QStringList& folders, const QStringList& names)
{
    QString last;
    for (const QString& folder : folders) {
        if (!IsFolder(folder))
            continue;
        // The first candidate that exists wins. Otherwise the result comes from the last folder
        // that exists, and that result may itself be empty.
        last = GetSubFolderItem(folder, names);
        if (!last.isEmpty() && QFileInfo::exists(last))
            return last;
    }
    return last;
}

} // namespace

QString GetSubFolderItem(const QString& base, const QStringList& names)
{
    if (base.isEmpty())
        return {};
    QString item = QDir::cleanPath(QFileInfo(base).absoluteFilePath());
    for (const QString& name : names) {
        if (!IsPlainName(name))
            return {};
        // Avoids a doubled "/" when the base is the root.
        item = item == QLatin1String("/") ? item + name : item + QLatin1Char('/') + name;
    }
    // Only the final parent is checked: if it is a folder, every earlier step must have resolved.
    const QString parent = ParentOf(item);
    return IsFolder(parent) ? item : QString();
}

QString GetLocalSupportFile(bool inApplicationData, const QStringList& names)
{
    if (inApplicationData) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString support = GetSubFolderItem(data, {ApplicationInfo::BundleIdentifier()});
        return support.isEmpty() ? QString() : GetSubFolderItem(support, names);
    }
    const QString bundle = ApplicationInfo::BundleFolder();
    if (bundle.isEmpty())
        return {};
    const QString holder = ParentOf(bundle);
    // Candidates in order of preference: the bundle's Resources, a Resources folder beside the
    // bundle, then the folder holding the bundle.
    QStringList folders{bundle + QStringLiteral("/Resources")};
    if (!holder.isEmpty())
        folders << QDir(holder).filePath(QStringLiteral("Resources")) << holder;
    return FirstExisting(folders, names);
}

QString GetFramework(const QString& name)
{
    const QString bundle = ApplicationInfo::BundleFolder();
    if (bundle.isEmpty())
        return {};
    const QString frameworks = bundle + QStringLiteral("/Frameworks");
    if (!IsFolder(frameworks))
        return {};
    return GetSubFolderItem(frameworks, {name});
}

QString FileNameWithoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return name;
    // A single leading dot marks a hidden name, not an extension, so ".profile" stays as it is
    // while ".a.b" gives ".a".
    if (dot == 0 && name.count(QLatin1Char('.')) == 1)
        return name;
    return name.left(dot);
}

QString FileNameWithNewExtension(const QString& name, const QString& extension)
{
    const QString stem = FileNameWithoutExtension(name);
    // For example, the extension ".txt" (4 characters) cuts the stem to 251 characters. An
    // extension of 255 or more characters keeps no stem at all.
    return stem.left(std::max<qsizetype>(0, 255 - extension.size())) + extension;
}

QString UnixPathVLX(const QString& file, bool tilde)
{
    if (file.isEmpty())
        return {};
    const QString path = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    if (!tilde)
        return path;
    const QString home = QDir::cleanPath(QDir::homePath());
    if (home.isEmpty() || home == QLatin1String("/") || !QFileInfo(home).isDir())
        return path;
    if (path == home)
        return QStringLiteral("~");
    // The "/" after home keeps "/home/u2" from matching a home of "/home/u". Only a path like
    // "/home/u/x" becomes "~/x".
    if (path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

bool IsSameFileVLX(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // The comparison is on text only. No links are resolved, so a link and its target count as
    // different files.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace FolderItemExtension

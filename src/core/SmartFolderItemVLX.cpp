#include "core/SmartFolderItemVLX.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "core/SandboxVLX.h"
#include "core/XMLData.h"
#include "platform/DebugLog.h"
#include "platform/FileSaveInfo.h"
#include "platform/WorkspaceFileIcon.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtXml/QDomDocument>

namespace {

const QString kRoot = QStringLiteral("root");
const QString kRelData = QStringLiteral("rel_data");
const QString kAbsPath = QStringLiteral("abs_path");
const QString kURLPath = QStringLiteral("url_path");
const QString kShellPath = QStringLiteral("shell_path");
const QString kBackupName = QStringLiteral("backup_file_name");
const QString kBookmark = QStringLiteral("mac_bookmark_data");

void Debug(const QString& line)
{
    if (GlobalMethods::DebuggingEnabledVLX())
        DebugLog::Write(line);
}

bool IsMissing(const QString& path)
{
    return path.isEmpty() || !QFileInfo::exists(path);
}

// Characters a POSIX shell reads as they are; every other one is escaped.
bool ShellSafe(QChar c)
{
    return c.isLetterOrNumber() || QStringLiteral("_-./+,:@%=").contains(c);
}

QString ShellEscape(const QString& path)
{
    QString escaped;
    escaped.reserve(path.size() * 2);
    for (QChar c : path) {
        if (!ShellSafe(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString ShellUnescape(const QString& text)
{
    QString path;
    path.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        path += text.at(i);
    }
    return path;
}

// The item an absolute path names: the path itself when its folder exists
// (the item may be missing), else nothing.
QString LookUpAbsolute(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    const QString clean = QDir::cleanPath(path);
    return QFileInfo(QFileInfo(clean).absolutePath()).isDir() ? clean : QString();
}

QString LookUpURL(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile())
        return {};
    return LookUpAbsolute(url.toLocalFile());
}

QString LookUpShell(const QString& text)
{
    return LookUpAbsolute(ShellUnescape(text));
}

void AppendValue(QDomDocument& document, QDomElement& root, const QString& name, const QByteArray& encoded)
{
    QDomElement element = document.createElement(name);
    element.appendChild(document.createTextNode(QString::fromLatin1(encoded)));
    root.appendChild(element);
}

} // namespace

std::shared_ptr<SmartFolderItemVLX> SmartFolderItemVLX::Create(const QString& text)
{
    if (text.isEmpty())
        return nullptr;
    std::shared_ptr<SmartFolderItemVLX> reference(new SmartFolderItemVLX);

    QDomDocument document;
    const bool isXML = document.setContent(text) && !document.documentElement().isNull();
    if (isXML) {
        const XMLData data(document.documentElement());
        reference->LocateRelativeData = data.GetURLDecodedString(kRelData, QString(), true).toLatin1();
        reference->LocateAbsolutePath = data.GetURLDecodedString(kAbsPath, QString(), false);
        reference->LocateURLPath = data.GetURLDecodedString(kURLPath, QString(), false);
        reference->LocateShellPath = data.GetURLDecodedString(kShellPath, QString(), false);
        reference->BackupFileName = data.GetURLDecodedString(kBackupName, QString(), false);
        reference->LocateMacBookmarkData = data.GetURLDecodedString(kBookmark, QString(), false);
    } else {
        reference->LocateRelativeData = text.toUtf8();
        reference->LocateAbsolutePath = text;
        reference->LocateURLPath = text;
        reference->LocateShellPath = text;
    }

    const QString file = reference->GetFile();
    if (!isXML) {
        // A path text is no stored value: keep only what a found file gives.
        reference->LocateRelativeData.clear();
        reference->LocateAbsolutePath.clear();
        reference->LocateURLPath.clear();
        reference->LocateShellPath.clear();
    }
    reference->UpdateFromFile(file);
    return reference;
}

std::shared_ptr<SmartFolderItemVLX> SmartFolderItemVLX::Create(const QFileInfo& file)
{
    if (file.filePath().isEmpty() || !file.exists())
        return nullptr;
    std::shared_ptr<SmartFolderItemVLX> reference(new SmartFolderItemVLX);
    reference->UpdateFromFile(file.absoluteFilePath());
    return reference;
}

void SmartFolderItemVLX::UpdateFromFile(const QString& file)
{
    if (IsMissing(file))
        return;
    const QFileInfo info(file);
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    LastFile = absolute;
    LocateRelativeData = FileSaveInfo::GetSaveInfo(absolute);
    LocateAbsolutePath = absolute;
    LocateShellPath = ShellEscape(absolute);
    LocateURLPath = QString::fromUtf8(QUrl::fromLocalFile(absolute).toEncoded());
    BackupFileName = info.fileName();
    LocateMacBookmarkData = SandboxVLX::CreateBookmarkDataVLX(absolute);
}

QString SmartFolderItemVLX::GetFile()
{
    if (!IsMissing(LastFile))
        return LastFile;

    QString candidate;
    if (!LocateMacBookmarkData.isEmpty()) {
        Debug(QStringLiteral("Restoring file from Mac Bookmark Data"));
        candidate = SandboxVLX::RestoreFileFromBookmarkData(LocateMacBookmarkData);
    }
    if (IsMissing(candidate) && !LocateRelativeData.isEmpty()) {
        Debug(QStringLiteral("Restoring file from relative data"));
        if (CorePreferences::GetPrefsBoolValue(PreferenceKeys::ResolveFileLocationsExtensively))
            candidate = FileSaveInfo::GetRelative(LocateRelativeData);
    }
    struct PathForm
    {
        const QString& value;
        const char* line;
        QString (*lookUp)(const QString&);
    };
    const PathForm forms[] = {
        {LocateAbsolutePath, "Restoring file from absolute path", &LookUpAbsolute},
        {LocateURLPath, "Restoring file from URL path", &LookUpURL},
        {LocateShellPath, "Restoring file from shell path", &LookUpShell},
    };
    for (const PathForm& form : forms) {
        if (!IsMissing(candidate) || form.value.isEmpty() || form.value.contains(QChar(0)))
            continue;
        Debug(QString::fromLatin1(form.line));
        const QString found = form.lookUp(form.value);
        if (!found.isEmpty())
            candidate = found;
    }

    UpdateFromFile(candidate);
    return candidate;
}

QString SmartFolderItemVLX::GetXML()
{
    UpdateFromFile(GetFile());
    QDomDocument document;
    QDomElement root = document.createElement(kRoot);
    document.appendChild(root);
    AppendValue(document, root, kRelData, LocateRelativeData.toPercentEncoding());
    AppendValue(document, root, kAbsPath, QUrl::toPercentEncoding(LocateAbsolutePath));
    AppendValue(document, root, kURLPath, QUrl::toPercentEncoding(LocateURLPath));
    AppendValue(document, root, kShellPath, QUrl::toPercentEncoding(LocateShellPath));
    AppendValue(document, root, kBackupName, QUrl::toPercentEncoding(BackupFileName));
    AppendValue(document, root, kBookmark, QUrl::toPercentEncoding(LocateMacBookmarkData));
    // The declaration is written by hand: a declaration node makes
    // QDomDocument::toString compile a regular expression on every call.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + document.toString(-1);
}

QString SmartFolderItemVLX::GetFileDisplayName()
{
    const QString file = GetFile();
    if (!file.isEmpty())
        return QFileInfo(file).fileName();
    return BackupFileName.isEmpty() ? QStringLiteral("unknown") : BackupFileName;
}

QString SmartFolderItemVLX::GetFileKind()
{
    const QString file = GetFile();
    if (file.isEmpty())
        return QStringLiteral("unknown");
    return WorkspaceFileIcon::KindOfFile(file);
}

bool SmartFolderItemVLX::GetFileExists()
{
    return !IsMissing(GetFile());
}

QImage SmartFolderItemVLX::GetFileIcon(int size, const QImage& defaultPicture)
{
    const QString file = GetFile();
    if (IsMissing(file))
        return defaultPicture;
    const QImage icon = WorkspaceFileIcon::IconForFile(file, size);
    return icon.isNull() ? defaultPicture : icon;
}

PictureVLX SmartFolderItemVLX::GetFileIconRetina(int size, const PictureVLX& defaultPicture)
{
    const QString file = GetFile();
    if (IsMissing(file))
        return defaultPicture;
    const QImage icon = WorkspaceFileIcon::IconForFile(file, size);
    if (icon.isNull())
        return defaultPicture;
    return PictureVLX(icon, WorkspaceFileIcon::IconForFile(file, size * 2));
}

std::shared_ptr<SmartFolderItemVLX> SmartFolderItemVLX::DuplicateMe() const
{
    std::shared_ptr<SmartFolderItemVLX> copy(new SmartFolderItemVLX);
    *copy = *this;
    return copy;
}

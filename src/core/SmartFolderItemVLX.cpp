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

constexpr QLatin1StringView kRelData("rel_data");
constexpr QLatin1StringView kAbsPath("abs_path");
constexpr QLatin1StringView kURLPath("url_path");
constexpr QLatin1StringView kShellPath("shell_path");
constexpr QLatin1StringView kBackupName("backup_file_name");
constexpr QLatin1StringView kBookmark("mac_bookmark_data");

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

QString AbsoluteClean(const QString& file)
{
    return QDir::cleanPath(QDir::isAbsolutePath(file) ? file : QFileInfo(file).absoluteFilePath());
}

// One element of the text form. Percent-encoded text needs no XML escaping.
void AppendValue(QString& xml, QLatin1StringView name, const QByteArray& encoded)
{
    xml += QLatin1Char('<');
    xml += name;
    xml += QLatin1Char('>');
    xml += QLatin1StringView(encoded);
    xml += QLatin1String("</");
    xml += name;
    xml += QLatin1Char('>');
}

} // namespace

struct SmartFolderItemVLX::Derived
{
    QString file;
    FileSaveInfo::Identity identity;
    QByteArray relativeData;
    QString urlPath;
    QString shellPath;
    QString name;
    QString bookmark;
};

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
    if (file.filePath().isEmpty())
        return nullptr;
    // The refresh's own status call tells whether the file is there.
    std::shared_ptr<SmartFolderItemVLX> reference(new SmartFolderItemVLX);
    if (!reference->RefreshFrom(AbsoluteClean(file.absoluteFilePath())))
        return nullptr;
    return reference;
}

std::shared_ptr<SmartFolderItemVLX> SmartFolderItemVLX::Create(
    const QString& absolutePath, const FileSaveInfo::Identity& identity)
{
    if (absolutePath.isEmpty())
        return nullptr;
    std::shared_ptr<SmartFolderItemVLX> reference(new SmartFolderItemVLX);
    reference->RefreshFrom(absolutePath, identity);
    return reference;
}

// Every value derives from the path and the item's identity, so values kept
// with the identity they came from are reused while it stays the same.
bool SmartFolderItemVLX::RefreshFrom(const QString& absolute)
{
    FileSaveInfo::Identity identity;
    if (!FileSaveInfo::IdentityOf(absolute, identity))
        return false;
    // A link that leads nowhere is a missing file.
    if (identity.link && !QFileInfo::exists(absolute))
        return false;
    RefreshFrom(absolute, identity);
    return true;
}

void SmartFolderItemVLX::RefreshFrom(const QString& absolute, const FileSaveInfo::Identity& identity)
{
    if (!mDerived || !(mDerived->identity == identity) || mDerived->file != absolute) {
        auto derived = std::make_shared<Derived>();
        derived->file = absolute;
        derived->identity = identity;
        derived->relativeData = FileSaveInfo::SaveInfoFor(absolute, identity);
        derived->shellPath = ShellEscape(absolute);
        derived->urlPath = QString::fromUtf8(QUrl::fromLocalFile(absolute).toEncoded());
        derived->name = absolute.mid(absolute.lastIndexOf(QLatin1Char('/')) + 1);
        derived->bookmark = SandboxVLX::BookmarkDataFromSaveInfo(derived->urlPath, derived->relativeData);
        mDerived = std::move(derived);
    }
    LastFile = absolute;
    LocateRelativeData = mDerived->relativeData;
    LocateAbsolutePath = absolute;
    LocateShellPath = mDerived->shellPath;
    LocateURLPath = mDerived->urlPath;
    BackupFileName = mDerived->name;
    LocateMacBookmarkData = mDerived->bookmark;
}

void SmartFolderItemVLX::UpdateFromFile(const QString& file)
{
    if (!file.isEmpty())
        RefreshFrom(AbsoluteClean(file));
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
    // The last file found, while it is there, is what GetFile would give.
    if (LastFile.isEmpty() || !RefreshFrom(LastFile))
        UpdateFromFile(GetFile());
    // Written as QDomDocument::toString(-1) writes the document, without
    // building one.
    const QByteArray values[] = {LocateRelativeData.toPercentEncoding(), QUrl::toPercentEncoding(LocateAbsolutePath),
        QUrl::toPercentEncoding(LocateURLPath), QUrl::toPercentEncoding(LocateShellPath),
        QUrl::toPercentEncoding(BackupFileName), QUrl::toPercentEncoding(LocateMacBookmarkData)};
    const QLatin1StringView names[] = {kRelData, kAbsPath, kURLPath, kShellPath, kBackupName, kBookmark};
    QString xml;
    xml.reserve(160 + values[0].size() + values[1].size() + values[2].size() + values[3].size() + values[4].size()
        + values[5].size());
    xml += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>");
    for (int i = 0; i < 6; ++i)
        AppendValue(xml, names[i], values[i]);
    xml += QLatin1String("</root>");
    return xml;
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

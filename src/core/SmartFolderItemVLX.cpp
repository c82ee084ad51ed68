/*
 * Implements the file reference as two stores of the same six values: a shared Derived, filled
 * lazily from a found file's path and identity, and a plain Values record read from text or set by
 * hand. Each accessor prefers Derived when there is one. GetFile finds the file through the last
 * path, the bookmark, the save-info record and three path forms, then refreshes from it. A listed
 * reference defers its status call until Examine runs from the first accessor. Setters first copy
 * Derived into Values and drop it, and GetXML writes the six values into a preallocated buffer.
 */
#include "core/SmartFolderItemVLX.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "core/SandboxVLX.h"
#include "core/SmartFolderItemTexts.h"
#include "core/XMLData.h"
#include "platform/DebugLog.h"
#include "platform/FileSaveInfo.h"
#include "platform/WorkspaceFileIcon.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtXml/QDomDocument>

#include <algorithm>
#include <optional>

namespace {

// The element names of the XML form, read by Create and written by GetXML in this order.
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

// An empty path counts as missing, so callers need no separate empty test.
bool IsMissing(const QString& path)
{
    return path.isEmpty() || !QFileInfo::exists(path);
}

// The item an absolute path names: the path itself when its folder exists
// (the item may be missing), else nothing.
QString LookUpAbsolute(const QString& path)
{
    // Relative paths are rejected, so "a/b.txt" yields an empty result.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    const QString clean = QDir::cleanPath(path);
    // For "/tmp/x/../y.txt" the clean path is "/tmp/y.txt", returned whenever "/tmp" is a folder,
    // even when y.txt itself does not exist.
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
    return LookUpAbsolute(SmartFolderItemTexts::ShellUnescaped(text));
}

// A relative path is resolved against the current working directory before cleaning.
QString AbsoluteClean(const QString& file)
{
    return QDir::cleanPath(QDir::isAbsolutePath(file) ? file : QFileInfo(file).absoluteFilePath());
}

} // namespace

// The values of one file, made from its path and identity when first asked for.
class SmartFolderItemVLX::Derived
{
public:
    Derived(const QString& file, const FileSaveInfo::Identity& identity)
        : File(file)
        , Identity(identity)
    {
    }

    // Each getter fills its optional on the first call; the optional tells a value not yet made
    // from one made and empty. Because duplicates share one Derived, a value made through either
    // reference serves both.
    const QByteArray& RelativeData()
    {
        if (!mRelativeData)
            mRelativeData = FileSaveInfo::SaveInfoFor(File, Identity);
        return *mRelativeData;
    }
    const QString& URLPath()
    {
        if (!mURLPath)
            mURLPath = SmartFolderItemTexts::FileURL(File);
        return *mURLPath;
    }
    const QString& ShellPath()
    {
        if (!mShellPath)
            mShellPath = SmartFolderItemTexts::ShellEscaped(File);
        return *mShellPath;
    }
    // With no '/' lastIndexOf gives -1, so the whole text is the name.
    QString Name() const { return File.mid(File.lastIndexOf(QLatin1Char('/')) + 1); }
    // Making the bookmark also fills the URL path and save-info record as a side effect.
    const QString& Bookmark()
    {
        if (!mBookmark)
            mBookmark = SandboxVLX::BookmarkDataFromSaveInfo(URLPath(), RelativeData());
        return *mBookmark;
    }

    const QString File;
    const FileSaveInfo::Identity Identity;

private:
    std::optional<QByteArray> mRelativeData;
    std::optional<QString> mURLPath;
    std::optional<QString> mShellPath;
    std::optional<QString> mBookmark;
};

std::shared_ptr<SmartFolderItemVLX> SmartFolderItemVLX::Create(const QString& text)
{
    if (text.isEmpty())
        return nullptr;
    std::shared_ptr<SmartFolderItemVLX> reference(new SmartFolderItemVLX);

    QDomDocument document;
    // A text counts as XML only when it parses and has a root element; anything else is taken as a
    // path.
    const bool isXML = document.setContent(text) && !document.documentElement().isNull();
    if (isXML) {
        const XMLData data(document.documentElement());
        Values& values = reference->mValues;
        values.relativeData = data.GetURLDecodedString(kRelData, QString(), true).toLatin1();
        values.absolutePath = data.GetURLDecodedString(kAbsPath, QString(), false);
        values.urlPath = data.GetURLDecodedString(kURLPath, QString(), false);
        values.shellPath = data.GetURLDecodedString(kShellPath, QString(), false);
        values.backupFileName = data.GetURLDecodedString(kBackupName, QString(), false);
        values.bookmark = data.GetURLDecodedString(kBookmark, QString(), false);
    } else {
        // A path text is stored as every path form and its UTF-8 bytes as the save-info record, so
        // GetFile tries it each way; the name and bookmark stay empty.
        reference->mValues = {text.toUtf8(), text, text, text, QString(), QString()};
    }

    // On a new reference LastFile is empty, so this always runs the full search; a found file
    // gives the reference its Derived.
    const QString file = reference->GetFile();
    // A path text is no stored value: keep only what a found file gives.
    if (!isXML && !reference->mDerived)
        reference->mValues = {};
    // When GetFile already refreshed from this file, the same path and identity keep the existing
    // Derived.
    reference->UpdateFromFile(file);
    return reference;
}

std::shared_ptr<SmartFolderItemVLX> SmartFolderItemVLX::Create(const QFileInfo& file)
{
    if (file.filePath().isEmpty())
        return nullptr;
    // The refresh's own status call tells whether the file is there.
    std::shared_ptr<SmartFolderItemVLX> reference(new SmartFolderItemVLX);
    // The reference is dropped unless the status call succeeds.
    if (!reference->RefreshFrom(AbsoluteClean(file.filePath())))
        return nullptr;
    return reference;
}

std::shared_ptr<SmartFolderItemVLX> SmartFolderItemVLX::CreateForListedFile(const QString& absolutePath)
{
    if (absolutePath.isEmpty())
        return nullptr;
    std::shared_ptr<SmartFolderItemVLX> reference(new SmartFolderItemVLX);
    reference->LastFile = absolutePath;
    // No status is taken here; the first accessor's Examine does it.
    reference->mUnexamined = true;
    return reference;
}

void SmartFolderItemVLX::Examine() const
{
    if (!mUnexamined)
        return;
    // References are only ever made by Create, never as const objects.
    auto* self = const_cast<SmartFolderItemVLX*>(this);
    // The flag is cleared first because RefreshFrom leaves it set when the file is missing; this
    // way a missing file is examined once and the reference is left with no Derived and empty
    // values.
    self->mUnexamined = false;
    self->RefreshFrom(LastFile);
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
    // Any change of path or identity, or no Derived yet, starts a new Derived and clears the
    // stored values, which drops values set by hand. mValues is assigned only here, in Create and
    // in KeepOwnValues and the setters, so while a Derived exists they stay empty.
    if (!mDerived || !(mDerived->Identity == identity) || mDerived->File != absolute) {
        mDerived = std::make_shared<Derived>(absolute, identity);
        mValues = {};
    }
    // LastFile moves even when the Derived is reused.
    LastFile = absolute;
    mUnexamined = false;
}

void SmartFolderItemVLX::KeepOwnValues()
{
    // An unexamined listed file is examined first so its values exist before they are copied.
    Examine();
    if (!mDerived)
        return;
    // Forces every lazy value, then drops this reference's pointer only; a duplicate still sharing
    // the Derived keeps it.
    mValues = {mDerived->RelativeData(), mDerived->File, mDerived->URLPath(), mDerived->ShellPath(), mDerived->Name(),
        mDerived->Bookmark()};
    mDerived.reset();
}

// Each accessor below examines first, then reads the Derived when present, else the stored values.
QByteArray SmartFolderItemVLX::LocateRelativeData() const
{
    Examine();
    return mDerived ? mDerived->RelativeData() : mValues.relativeData;
}

QString SmartFolderItemVLX::LocateAbsolutePath() const
{
    Examine();
    return mDerived ? mDerived->File : mValues.absolutePath;
}

QString SmartFolderItemVLX::LocateURLPath() const
{
    Examine();
    return mDerived ? mDerived->URLPath() : mValues.urlPath;
}

QString SmartFolderItemVLX::LocateShellPath() const
{
    Examine();
    return mDerived ? mDerived->ShellPath() : mValues.shellPath;
}

QString SmartFolderItemVLX::BackupFileName() const
{
    Examine();
    return mDerived ? mDerived->Name() : mValues.backupFileName;
}

QString SmartFolderItemVLX::LocateMacBookmarkData() const
{
    Examine();
    return mDerived ? mDerived->Bookmark() : mValues.bookmark;
}

void SmartFolderItemVLX::SetLocateAbsolutePath(const QString& path)
{
    // Once the Derived is dropped, the set value lasts until a refresh from a found file makes a
    // new Derived and clears the values.
    KeepOwnValues();
    mValues.absolutePath = path;
}

void SmartFolderItemVLX::SetBackupFileName(const QString& name)
{
    KeepOwnValues();
    mValues.backupFileName = name;
}

void SmartFolderItemVLX::SetLocateMacBookmarkData(const QString& text)
{
    KeepOwnValues();
    mValues.bookmark = text;
}

void SmartFolderItemVLX::UpdateFromFile(const QString& file)
{
    if (!file.isEmpty())
        RefreshFrom(AbsoluteClean(file));
}

QString SmartFolderItemVLX::GetFile()
{
    // A last file that still exists skips every search below.
    if (!IsMissing(LastFile))
        return LastFile;

    QString candidate;
    const QString bookmark = LocateMacBookmarkData();
    if (!bookmark.isEmpty()) {
        Debug(QStringLiteral("Restoring file from Mac Bookmark Data"));
        candidate = SandboxVLX::RestoreFileFromBookmarkData(bookmark);
    }
    const QByteArray relativeData = LocateRelativeData();
    // Tried only when the bookmark gave nothing existing; with the preference off only the debug
    // line is written and the candidate stays as it was.
    if (IsMissing(candidate) && !relativeData.isEmpty()) {
        Debug(QStringLiteral("Restoring file from relative data"));
        if (CorePreferences::GetPrefsBoolValue(PreferenceKeys::ResolveFileLocationsExtensively))
            candidate = FileSaveInfo::GetRelative(relativeData);
    }
    struct PathForm
    {
        QString value;
        const char* line;
        QString (*lookUp)(const QString&);
    };
    // All three forms are read up front, each through its Locate accessor.
    const PathForm forms[] = {
        {LocateAbsolutePath(), "Restoring file from absolute path", &LookUpAbsolute},
        {LocateURLPath(), "Restoring file from URL path", &LookUpURL},
        {LocateShellPath(), "Restoring file from shell path", &LookUpShell},
    };
    for (const PathForm& form : forms) {
        // A form is skipped once an existing file is found, when it is empty, or when it contains
        // a NUL character.
        if (!IsMissing(candidate) || form.value.isEmpty() || form.value.contains(QChar(0)))
            continue;
        Debug(QString::fromLatin1(form.line));
        const QString found = form.lookUp(form.value);
        // A lookup can return a missing item in an existing folder; the candidate is still
        // missing, so later forms are tried and a later result replaces it. With no existing file,
        // the last non-empty result is returned.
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
    // building one. Percent-encoded text needs no XML escaping.
    const QByteArray relativeData = LocateRelativeData();
    // The texts follow names[1] to names[5]; names[0], the save-info record, is written from the
    // bytes.
    const QString texts[] = {
        LocateAbsolutePath(), LocateURLPath(), LocateShellPath(), BackupFileName(), LocateMacBookmarkData()};
    const QLatin1StringView names[] = {kRelData, kAbsPath, kURLPath, kShellPath, kBackupName, kBookmark};
    constexpr QLatin1StringView kHead("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>");
    constexpr QLatin1StringView kTail("</root>");
    // An upper bound: each record byte becomes at most "%XX", and each element adds its name twice
    // plus five characters for "<", ">", "<", "/", ">", so "abs_path" costs 21 characters of tags.
    qsizetype most = kHead.size() + kTail.size() + relativeData.size() * 3;
    for (int i = 0; i < 6; ++i)
        most += 2 * names[i].size() + 5;
    for (const QString& text : texts)
        most += text.size() * SmartFolderItemTexts::kMostEncodedPerUnit;

    QByteArray xml(most, Qt::Uninitialized);
    char* at = xml.data();
    const auto write = [&at](QLatin1StringView text) { at = std::copy(text.begin(), text.end(), at); };
    write(kHead);
    for (int i = 0; i < 6; ++i) {
        *at++ = '<';
        write(names[i]);
        *at++ = '>';
        // Element 0 is written from bytes and element i from texts[i - 1].
        at = i == 0 ? SmartFolderItemTexts::WritePercentEncoded(at, QByteArrayView(relativeData))
                    : SmartFolderItemTexts::WritePercentEncoded(at, QStringView(texts[i - 1]));
        *at++ = '<';
        *at++ = '/';
        write(names[i]);
        *at++ = '>';
    }
    write(kTail);
    // Tags and percent escapes are all ASCII, so Latin-1 reads the bytes exactly; the length is
    // what was written, not the bound.
    return QString::fromLatin1(xml.constData(), at - xml.constData());
}

QString SmartFolderItemVLX::GetFileDisplayName()
{
    // A missing item returned by GetFile still gives its name here.
    const QString file = GetFile();
    if (!file.isEmpty())
        return QFileInfo(file).fileName();
    const QString name = BackupFileName();
    return name.isEmpty() ? QStringLiteral("unknown") : name;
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
    // The second image is taken at twice the size, so 32 pairs with 64.
    return PictureVLX(icon, WorkspaceFileIcon::IconForFile(file, size * 2));
}

std::shared_ptr<SmartFolderItemVLX> SmartFolderItemVLX::DuplicateMe() const
{
    std::shared_ptr<SmartFolderItemVLX> copy(new SmartFolderItemVLX);
    *copy = *this;
    return copy;
}

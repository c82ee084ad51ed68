/*
 * Shows HTML in a text browser while limiting what the page may load. loadResource passes qrc
 * pictures on to the base class, and reads a local file only when MayRead accepts it: one of the
 * view's temporary pages, or a file inside the folder of a page shown with LoadOwnPageVLX.
 * Everything else is answered with a placeholder. Temporary pages are written to a per-process
 * temporary folder, and their paths stay in xLoadTempPages until the destructor deletes them.
 * Links reach LinkClicked, since the browser's own link following is off.
 */
#include "ui/controls/edit/HTMLViewerVLX.h"

#include "core/GlobalMethods.h"
#include "files/FolderItemReading.h"
#include "files/FolderItemSafeSave.h"
#include "platform/DebugLog.h"
#include "platform/URLOpener.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>

#include <optional>

namespace {

// The file's bytes when it opens, without blocking, as a regular file no
// larger than the cap.
std::optional<QByteArray> ReadResourceFile(const QString& path)
{
    QFile file;
    // Any outcome other than Regular refuses the file.
    if (FolderItemExtension::OpenRegularFileVLX(path, file) != FolderItemExtension::OpenedFile::Regular)
        return std::nullopt;
    // Reading one byte past the cap separates a file of exactly the cap, 8388608 bytes, which is
    // accepted, from a larger one. For the larger one read returns 8388609 bytes and the file is
    // refused, without the rest being read.
    QByteArray bytes = file.read(HTMLViewerVLX::kMaximumResourceSize + 1);
    if (bytes.size() > HTMLViewerVLX::kMaximumResourceSize) {
        DebugLog::Write(QStringLiteral("The HTML resource ") + path + QStringLiteral(" is too large to show."));
        return std::nullopt;
    }
    return bytes;
}

// What a refused local resource is answered with. Neither may be empty: on a
// null value the text document reads the file itself, and on a null picture
// its image handler does.
QVariant Refused(int type)
{
    if (type == QTextDocument::ImageResource) {
        // A 1x1 transparent picture takes the image's place and shows nothing.
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QString();
}

} // namespace

HTMLViewerVLX::HTMLViewerVLX(QWidget* parent)
    : QTextBrowser(parent)
{
    // With both off, the browser follows no link itself; every click arrives at LinkClicked
    // through anchorClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HTMLViewerVLX::LinkClicked);
}

HTMLViewerVLX::~HTMLViewerVLX()
{
    // Pages are deleted newest first, and paths already gone are skipped. A failed delete is only
    // logged, and the loop goes on.
    for (auto it = xLoadTempPages.crbegin(); it != xLoadTempPages.crend(); ++it) {
        const QString& path = *it;
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        if (!QFile::remove(path))
            DebugLog::Write(QStringLiteral("Failed to delete temporary HTML file at: ") + path);
    }
    xLoadTempPages.clear();
}

QString HTMLViewerVLX::TemporaryFolderVLX()
{
    // The folder is made on the first call and shared by all views. QTemporaryDir fills the XXXXXX
    // with random characters and removes the folder with its contents when the static is destroyed
    // at exit. An invalid folder gives an empty path, which LoadTemporaryPageVLX treats as
    // failure.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/cantrelo-pages-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

void HTMLViewerVLX::LoadTemporaryPageVLX(const QString& html)
{
    const QString eol = GlobalMethods::EndOfLine();
    const QString folder = TemporaryFolderVLX();
    QFile file;
    const QString path =
        folder.isEmpty() ? QString() : FolderItemExtension::CreateTempFileVLX(file, QStringLiteral(".html"), folder);
    if (path.isEmpty()) {
        GlobalMethods::MsgBoxVLX(
            QStringLiteral("Could not load temporary HTML page because a temporary item could not be allocated "
                           "on the startup disk.")
            + eol + eol + QStringLiteral("Please ensure you have permission to write to this disk."));
        return;
    }
    // The created file only reserves a unique name. It is closed so that SaveInfoToFileVLX writes
    // the path on its own.
    file.close();

    // On a failed save the reserved file is removed, so no empty page is left behind.
    if (!FolderItemExtension::SaveInfoToFileVLX(path, html, true)) {
        QFile::remove(path);
        return;
    }
    if (!QFileInfo::exists(path)) {
        GlobalMethods::MsgBoxVLX(QStringLiteral("Failed to find temporary HTML page after it was written to the disk.")
            + eol + eol
            + QStringLiteral("The temporary file may have been deleted before it could be read, or you may have "
                             "not had permission to create this file in the computer's temporary folder."));
        return;
    }
    // Remembered first: the page is read through loadResource, which reads
    // only the view's own pages.
    mOwnPageFolder.clear();
    xLoadTempPages.append(path);
    setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
}

bool HTMLViewerVLX::LoadOwnPageVLX(const QString& path)
{
    const QFileInfo page(path);
    // The file is read here only to check that it opens as a regular file within the cap.
    // setSource reads it again through loadResource.
    if (!ReadResourceFile(path))
        return false;
    // The folder is taken from the canonical path, because MayRead compares canonical resource
    // paths against it. For a page in /a/notes, /a/notes/img/x.png is accepted.
    mOwnPageFolder = QFileInfo(page.canonicalFilePath()).absolutePath();
    setSource(QUrl::fromLocalFile(page.absoluteFilePath()), QTextDocument::HtmlResource);
    return true;
}

bool HTMLViewerVLX::MayRead(const QString& path) const
{
    // Temporary pages match by exact path, the same path setSource was given.
    if (xLoadTempPages.contains(path))
        return true;
    if (mOwnPageFolder.isEmpty())
        return false;
    const QString resolved = QFileInfo(path).canonicalFilePath();
    // The appended '/' rejects a sibling that shares the prefix, such as /a/notesold/x.png for
    // folder /a/notes. A missing file has an empty canonical path and is refused.
    return !resolved.isEmpty() && resolved.startsWith(mOwnPageFolder + QLatin1Char('/'));
}

QVariant HTMLViewerVLX::loadResource(int type, const QUrl& name)
{
    // The program's built-in pictures.
    if (name.scheme() == QLatin1StringView("qrc"))
        return QTextBrowser::loadResource(type, name);
    // Relative names resolve against the current page, so an own page's "img/a.png" becomes a file
    // in that page's folder.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    // Absolute URLs of other schemes, such as http, are not read here; they get an empty QVariant.
    if (!url.isLocalFile() && !name.isRelative())
        return {};
    const QString path = url.toLocalFile();
    if (!path.isEmpty() && MayRead(path)) {
        if (std::optional<QByteArray> bytes = ReadResourceFile(path))
            return *bytes;
    }
    return Refused(type);
}

bool HTMLViewerVLX::OpensInBrowserVLX(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // Both a valid URL and a host are needed, so "http:page" has no host and is not opened.
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1StringView("http") || scheme == QLatin1StringView("https"));
}

void HTMLViewerVLX::LinkClicked(const QUrl& url)
{
    if (OpensInBrowserVLX(url)) {
        URLOpener::Open(url.toString(QUrl::FullyEncoded));
        return;
    }
    // A link to a place on the page itself.
    const bool samePage = url.isRelative() ? url.path().isEmpty() : url.adjusted(QUrl::RemoveFragment) == source();
    if (samePage && url.hasFragment())
        scrollToAnchor(url.fragment());
}

#include "ui/controls/edit/HTMLViewerVLX.h"

#include "core/GlobalMethods.h"
#include "files/FolderItemSafeSave.h"
#include "platform/DebugLog.h"
#include "platform/URLOpener.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

HTMLViewerVLX::HTMLViewerVLX(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HTMLViewerVLX::LinkClicked);
}

HTMLViewerVLX::~HTMLViewerVLX()
{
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
    file.close();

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
    setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    xLoadTempPages.append(path);
}

QVariant HTMLViewerVLX::loadResource(int type, const QUrl& name)
{
    // Pages and their pictures come from local files only.
    if (!name.isRelative() && !name.isLocalFile() && name.scheme() != QLatin1StringView("qrc"))
        return {};
    return QTextBrowser::loadResource(type, name);
}

bool HTMLViewerVLX::OpensInBrowserVLX(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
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

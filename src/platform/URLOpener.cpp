/*
 * Keeps one process-wide opener in a function-local static; Open calls it when it is set, and
 * otherwise hands the URL to QDesktopServices.
 */
#include "platform/URLOpener.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <utility>

namespace URLOpener {

namespace {

Opener& InstalledOpener()
{
    static Opener opener;
    return opener;
}

} // namespace

bool Open(const QString& url)
{
    const Opener& opener = InstalledOpener();
    // An empty std::function tests false, so an opener cleared with SetOpener brings back the
    // desktop's behaviour.
    return opener ? opener(url) : QDesktopServices::openUrl(QUrl(url));
}

void SetOpener(Opener opener)
{
    InstalledOpener() = std::move(opener);
}

} // namespace URLOpener

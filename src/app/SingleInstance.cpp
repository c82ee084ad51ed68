#include "app/SingleInstance.h"

#include "app/App.h"
#include "app/Startup.h"
#include "core/GlobalMethods.h"
#include "platform/ApplicationInfo.h"
#include "platform/DebugLog.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>

namespace SingleInstance {

namespace {

// A program that is busy may take a moment to answer; one that takes longer
// is taken for hung, and this one starts on its own.
constexpr int kHandOverTimeoutMs = 3000;

void OpenURIs(const QStringList& uris)
{
    App* app = App::Instance();
    if (app == nullptr)
        return;
    for (const QString& uri : uris) {
        const QUrl url(uri, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile()) {
            app->Event_OpenDocument(url.toLocalFile());
            continue;
        }
        GlobalMethods::MsgBoxVLX(QStringLiteral("The item \"") + uri + QStringLiteral("\" could not be opened.")
                + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine()
                + QStringLiteral("Only files and folders on this computer can be opened."),
            false, true);
    }
}

void Activate()
{
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (window->isVisible() && !window->bClosedForSure) {
            // Raised as it stands: a modal window keeps its own loop.
            WindowListVLX::BringToFront(window);
            window->raise();
            window->activateWindow();
            return;
        }
    }
    // Before start-up is handled the New Game window is on its way.
    if (App* app = App::Instance(); app != nullptr && Startup::ApplicationStartupHandled())
        app->ShowNewGameWindow();
}

} // namespace

ApplicationBus::Handlers ProgramHandlers()
{
    return {&OpenURIs, &Activate};
}

Outcome Start(const QDBusConnection& bus, const QStringList& documents)
{
    const QString name = ApplicationInfo::BundleIdentifier();
    Outcome outcome;
    outcome.service = std::make_unique<ApplicationBus::Service>(bus, name, ProgramHandlers());
    switch (outcome.service->Claim()) {
    case ApplicationBus::ClaimResult::Owned:
        return outcome;
    case ApplicationBus::ClaimResult::Unavailable:
        outcome.service.reset();
        return outcome;
    case ApplicationBus::ClaimResult::OwnedElsewhere:
        break;
    }
    outcome.service.reset();
    QStringList uris;
    for (const QString& document : documents)
        uris.append(ApplicationBus::DocumentURI(document));
    QString error;
    outcome.handedOver = ApplicationBus::HandOver(bus, name, uris, kHandOverTimeoutMs, &error);
    if (!outcome.handedOver)
        DebugLog::Write(
            QStringLiteral("The running Cantrelo did not answer (%1); this one starts on its own.").arg(error));
    return outcome;
}

} // namespace SingleInstance

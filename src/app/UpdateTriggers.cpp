/*
 * Holds the program-wide online objects in one function-local static and starts the update and
 * web-notice checks from them. ShowCheckForUpdates prefers the update framework when its object
 * exists and Startup reports it loaded, and falls back to the own update checker otherwise. It
 * refuses while a check is already running. ReleaseOnlineObjects replaces the whole set with an
 * empty one.
 */
#include "app/UpdateTriggers.h"

#include "app/OnlineRequestURLs.h"
#include "app/ShellServices.h"
#include "app/Startup.h"
#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "online/SoftwareUpdatePaneVLX.h"
#include "online/SparkleCheckerVLX.h"
#include "online/UpdateCheckerVLX.h"
#include "online/WebNoticeCheckerVLX.h"

#include <QtCore/QTimer>

namespace AppMethods {

OnlineObjects& Online()
{
    static OnlineObjects objects;
    return objects;
}

void ReleaseOnlineObjects()
{
    // Assigning a fresh set destroys each owned object, which stops the web-notice timer and drops
    // the checkers.
    Online() = OnlineObjects();
}

void ShowCheckForUpdates(bool userInitiated)
{
    OnlineObjects& online = Online();
    if (online.xSparkleChecker && Startup::SparkleLoaded()) {
        SparkleCheckerVLX& sparkle = *online.xSparkleChecker;
        if (sparkle.UpdateInProgress()) {
            if (userInitiated)
                GlobalMethods::MsgBoxVLX(QStringLiteral("Cannot check for updates while an update is in progress.")
                        + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine()
                        + QStringLiteral("Please wait for the existing update check to complete and try again."),
                    false, true);
            return;
        }
        QString failure;
        // A user request runs the framework's foreground check, and an automatic one runs the
        // background check; a check that does not start hands its failure text to the framework's
        // UpdateGUI.
        const bool started =
            userInitiated ? sparkle.CheckForUpdates(failure) : sparkle.CheckForUpdatesInBackground(failure);
        if (!started)
            sparkle.UpdateGUI(failure);
        return;
    }

    if (!online.xUpdateChecker) {
        // Without an update client in this version an automatic check has
        // nothing to report; a client that could not be made is damage.
        if (!userInitiated && !ShellServices::Get().Online.CreateUpdateChecker)
            return;
        // Reached on a user request, or on an automatic one where the hook exists but produced no
        // checker.
        GlobalMethods::MsgBoxVLX(QStringLiteral("Cannot check for updates as this copy of Cantrelo is damaged.")
                + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine()
                + QStringLiteral("Please redownload this product from our web site."),
            false, true);
        return;
    }

    // A request that is still connected blocks a new one, and only a user request is told why.
    if (online.xUpdateChecker->IsConnected()) {
        if (userInitiated)
            GlobalMethods::MsgBoxVLX(
                QStringLiteral("Cannot check for updates while another update checking process is still active."),
                false, true);
        return;
    }

    const auto& panes = ShellServices::Get().Preferences.SoftwareUpdatePanes;
    if (panes) {
        // Each listed preferences pane shows its checking state before the request goes out; null
        // entries are skipped.
        for (SoftwareUpdatePaneVLX* pane : panes()) {
            if (pane != nullptr)
                pane->ShowChecking();
        }
    }
    online.xUpdateChecker->SetShowAllNotices(userInitiated);
    online.xUpdateChecker->Get(OnlineRequestURLs::UpdateFeedURL());
}

void CheckForWebNotices()
{
    // A disabled preference, a missing checker or a request already connected each leave things
    // alone, so the six-hour timer never stacks requests.
    if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::WebNoticesCheckEnabled))
        return;
    WebNoticeCheckerVLX* checker = Online().xWebNoticeChecker.get();
    if (checker == nullptr || checker->IsConnected())
        return;
    checker->Get(OnlineRequestURLs::WebNoticesURL());
}

void AskToRate()
{
}

} // namespace AppMethods

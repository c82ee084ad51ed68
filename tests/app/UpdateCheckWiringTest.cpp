// The update check through the program's own wiring and start routine,
// against the local server: the launch check, Help > Check for Updates and
// the Software Update pane of the Preferences window.
#include "ShellFixture.h"
#include "support/LocalHTTPServer.h"
#include "support/QtTestPrinters.h"

#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/Startup.h"
#include "app/UpdateTriggers.h"
#include "app/WindowDisplayServices.h"
#include "app/menuMain.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "online/HTTPSocketVLX.h"
#include "online/VelmoraUpdates.h"
#include "online/ccSoftwareUpdate.h"
#include "online/wndUpdateAvailable.h"
#include "platform/DebugLog.h"
#include "prefs/wndPreferences.h"
#include "support/WaitFor.h"
#include "ui/windows/WindowListVLX.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

using CantreloTest::LocalHTTPServer;

class UpdateCheckWiringTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Each test gets a fresh local server, and the environment variable points the program's
        // update requests at it.
        server = std::make_unique<LocalHTTPServer>();
        qputenv("CANTRELO_SERVER_URL", server->BaseURL().toUtf8());
        // Room for a slow machine; the hung-server test sets its own short time-out.
        HTTPSocketVLX::SetDefaultTimeoutMsForTesting(15000);
        // Every line the program logs is collected in logged for later checks.
        DebugLog::SetObserverForTesting([this](const QString& line) { logged.append(line); });
        InstallProgramServices();
        // 1.0.0 is the version sent with the check and the one the feed's version is compared
        // with.
        services.System.ShortVersion = QStringLiteral("1.0.0");
        Composition::Install(services);
    }

    void TearDown() override
    {
        // Teardown undoes SetUp in reverse. The server URL is pointed elsewhere before the server
        // itself is destroyed.
        CloseAllWindows();
        Startup::ResetForTesting();
        services.CheckForUpdatesNow = {};
        services.System.ShortVersion = QString();
        Composition::Install(services);
        DebugLog::SetObserverForTesting({});
        HTTPSocketVLX::SetDefaultTimeoutMsForTesting(0);
        qputenv("CANTRELO_SERVER_URL", "http://127.0.0.1:9");
        server.reset();
        ShellFixture::TearDown();
    }

    // StandardInitialize runs only when LoadEssentials succeeded.
    bool Start() { return Startup::LoadEssentials() && Startup::StandardInitialize(true, true); }

    static ccSoftwareUpdate* OpenPane()
    {
        AppMethods::ShowPreferencesWindow(false);
        // The pane belongs to the first Preferences window found. nullptr means that window did
        // not open.
        for (WindowVLX* window : WindowListVLX::Windows()) {
            if (auto* preferences = qobject_cast<wndPreferences*>(window))
                return preferences->ccSoftwareUpdate1();
        }
        return nullptr;
    }

    static void ChooseCheckForUpdates()
    {
        // The enabling pass comes first so the item's enabled state is current. A failed ASSERT
        // here ends only this helper, not the calling test.
        ProgramEntry::Router()->RunEnablingPass();
        QAction* item = menuMain::Get()->Item(MenuCommandVLX::HelpCheckforUpdates);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }

    static bool Busy() { return AppMethods::Online().xUpdateChecker->IsConnected(); }

    static int UpdateWindows()
    {
        int count = 0;
        // Only visible update-available windows are counted.
        for (WindowVLX* window : WindowListVLX::Windows())
            count += qobject_cast<wndUpdateAvailable*>(window) != nullptr && window->isVisible() ? 1 : 0;
        return count;
    }

    std::unique_ptr<LocalHTTPServer> server;
    QStringList logged;
};

} // namespace

TEST_F(UpdateCheckWiringTest, TheLaunchCheckUsesTheOwnFeedAndOffersANewerVersion)
{
    // The feed offers 1.2.0, which is newer than the 1.0.0 the program reports.
    server->SetReply(QStringLiteral("/versions.php"),
        LocalHTTPServer::UpdateFeed(QStringLiteral("1.2.0"), QStringLiteral("https://example.invalid/c"), {}));
    ASSERT_TRUE(Start());
    // Without the Sparkle framework, the program logs its absence and falls back to the
    // VelmoraUpdates checker.
    EXPECT_FALSE(Startup::SparkleLoaded());
    EXPECT_EQ(AppMethods::Online().xSparkleChecker, nullptr);
    EXPECT_TRUE(logged.contains(QStringLiteral("Failed to load Sparkle updater framework as it could not be found!")));
    ASSERT_NE(dynamic_cast<VelmoraUpdates*>(AppMethods::Online().xUpdateChecker.get()), nullptr);

    // Finalize starts the launch check. It sends exactly one request, carrying appversion=1.0.0,
    // and ends with one update window and no message.
    Startup::Finalize();
    CANTRELO_WAIT_TRUE(!Busy());
    ASSERT_EQ(server->RequestsFor(QStringLiteral("/versions.php")).size(), 1);
    EXPECT_EQ(
        server->RequestsFor(QStringLiteral("/versions.php")).first().query.queryItemValue(QStringLiteral("appversion")),
        QStringLiteral("1.0.0"));
    EXPECT_EQ(UpdateWindows(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg),
        QStringLiteral("An update to version 1.2.0 is available."));
}

TEST_F(UpdateCheckWiringTest, CheckForUpdatesReportsTheOutcomeInThePaneAndAMessage)
{
    ASSERT_TRUE(Start());
    ccSoftwareUpdate* pane = OpenPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->lblLastThisCheck()->text(), QStringLiteral("Not checked."));
    EXPECT_EQ(pane->lblLastChecked()->text(), QStringLiteral("Never"));

    ChooseCheckForUpdates();
    // Right after the choice the pane shows the check in progress, with the button disabled and
    // the progress bar visible.
    EXPECT_EQ(pane->lblLastThisCheck()->text(), QStringLiteral("Checking..."));
    EXPECT_FALSE(pane->btnUpdateCheck()->isEnabled());
    EXPECT_TRUE(pane->progUpdates()->isVisibleTo(pane));
    CANTRELO_WAIT_TRUE(!Busy());
    EXPECT_EQ(messages,
        QStringList{QStringLiteral("Software Update check has been run.\n\n"
                                   "No new software updates were available.")});
    EXPECT_EQ(pane->lblLastThisCheck()->text(), QStringLiteral("No new software updates were available."));
    // Once the check ends, "Last checked" holds something other than "Never".
    EXPECT_NE(pane->lblLastChecked()->text(), QStringLiteral("Never"));
    EXPECT_TRUE(pane->btnUpdateCheck()->isEnabled());
}

TEST_F(UpdateCheckWiringTest, ABusyCheckRefusesAnotherAndAHungServerFreesThePane)
{
    // Long enough for the request to reach the server on a loaded machine.
    HTTPSocketVLX::SetDefaultTimeoutMsForTesting(3000);
    ASSERT_TRUE(Start());
    ccSoftwareUpdate* pane = OpenPane();
    ASSERT_NE(pane, nullptr);
    // In Silent mode the server leaves the request unanswered, so the check stays busy while the
    // menu command is tried.
    server->mode = LocalHTTPServer::Mode::Silent;
    pane->btnUpdateCheck()->click();
    ASSERT_TRUE(Busy());
    ChooseCheckForUpdates();
    EXPECT_EQ(messages,
        QStringList{QStringLiteral("Cannot check for updates while another update checking process is still active.")});

    CANTRELO_WAIT_TRUE_FOR(!Busy(), 30000);
    EXPECT_EQ(server->RequestsFor(QStringLiteral("/versions.php")).size(), 1) << "the refused check sent nothing";
    // The 3000 ms time-out ends the check and frees the pane: the button is enabled again and the
    // progress bar is hidden.
    EXPECT_EQ(pane->lblLastThisCheck()->text(), QStringLiteral("Error: TimeoutError (Code 111)"));
    EXPECT_TRUE(pane->btnUpdateCheck()->isEnabled());
    EXPECT_FALSE(pane->progUpdates()->isVisibleTo(pane));

    // The server closes the connection before a whole reply: a failure too.
    server->mode = LocalHTTPServer::Mode::Close;
    pane->btnUpdateCheck()->click();
    EXPECT_EQ(pane->lblLastThisCheck()->text(), QStringLiteral("Checking..."));
    CANTRELO_WAIT_TRUE_FOR(!Busy(), 30000);
    EXPECT_EQ(pane->lblLastThisCheck()->text(), QStringLiteral("Error: LostConnection (Code 102)"));
    EXPECT_TRUE(pane->btnUpdateCheck()->isEnabled());
    // The one message is the earlier refusal, since neither failure added a message while the pane
    // was open.
    EXPECT_EQ(messages.size(), 1) << "with a pane open, network failures show no message";
}

TEST_F(UpdateCheckWiringTest, CheckForUpdatesWithNoPaneOpenTellsEveryOutcomeInAMessage)
{
    const QString ran = QStringLiteral("Software Update check has been run.\n\n");
    const QString lost = QStringLiteral("Error: LostConnection (Code 102)");
    ASSERT_TRUE(Start());
    const struct
    {
        const char* name;
        LocalHTTPServer::Mode mode;
        QByteArray feed;
        QString outcome; // as stored
        // The reason is shown in the message under the outcome, but only the outcome is stored.
        QString reason; // beneath it in the message
    } cases[] = {
        {"up to date", LocalHTTPServer::Mode::Normal, LocalHTTPServer::UpdateFeed("1.0.0", "", ""),
            QStringLiteral("No new software updates were available."), {}},
        {"garbled", LocalHTTPServer::Mode::Garbled, {}, lost,
            QStringLiteral("The server's reply is not a valid HTTP reply.")},
        {"closed mid-reply", LocalHTTPServer::Mode::CutShort, LocalHTTPServer::UpdateFeed("1.0.0", "", ""), lost,
            QStringLiteral("The reply was cut off: the server closed the connection before all of it had come.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared for each case, so exactly one message per check is expected.
        messages.clear();
        server->mode = c.mode;
        server->SetReply(QStringLiteral("/versions.php"), c.feed);
        ChooseCheckForUpdates();
        CANTRELO_WAIT_TRUE_FOR(!Busy(), 30000);
        // For "garbled" the expected message is the "run" text, then the lost-connection text, a
        // line break and the reason. For "up to date" nothing follows the outcome.
        EXPECT_EQ(messages, QStringList{ran + c.outcome + (c.reason.isEmpty() ? QString() : "\n" + c.reason)});
        EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg), c.outcome);
    }
}

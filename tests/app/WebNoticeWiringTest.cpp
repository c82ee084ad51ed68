/*
 * Drives the program's start routine against a local HTTP server and checks how the web notice
 * check is wired: one fetch at launch, a repeating timer for later fetches, and a preference that
 * stops fetching. The fixture points the server address variable at the local server before
 * program services are installed, and restores it afterwards. Each test calls Start once. It then
 * fires the timer by hand with SixHoursPass and lets the asynchronous request finish through
 * WaitIdle or the wait macros before it counts requests or open notice windows.
 */
#include "ShellFixture.h"
#include "support/LocalHTTPServer.h"
#include "support/QtTestPrinters.h"

#include "app/Startup.h"
#include "app/UpdateTriggers.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "online/HTTPSocketVLX.h"
#include "online/VelmoraWebNotices.h"
#include "online/wndWebNotice.h"
#include "support/WaitFor.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtCore/QTimerEvent>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

using CantreloTest::LocalHTTPServer;

// The one path notice requests use; Requests counts only requests for it.
const QString kPath = QStringLiteral("/webnotices.php");

// Collects the ids of all open notice windows in window list order, so a test can tell both which
// notice is shown and whether it is shown only once.
QList<qint32> OpenNoticeIds()
{
    QList<qint32> ids;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* notice = qobject_cast<wndWebNotice*>(window))
            ids.append(notice->ThisUUID);
    }
    return ids;
}

// The program as its start routine wires it, talking to a local server.
class WebNoticeWiringTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        server = std::make_unique<LocalHTTPServer>();
        // Kept so TearDown can put the variable back as it was before the test.
        mOldServerURL = qgetenv("CANTRELO_SERVER_URL");
        qputenv("CANTRELO_SERVER_URL", server->BaseURL().toUtf8());
        // A three second time-out lets a server that never answers end a request well inside the
        // fifteen second waits; TearDown sets it back to 0.
        HTTPSocketVLX::SetDefaultTimeoutMsForTesting(3000);
        // Installed after the variable is set, so the services find the local server's address.
        InstallProgramServices();
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        HTTPSocketVLX::SetDefaultTimeoutMsForTesting(0);
        qputenv("CANTRELO_SERVER_URL", mOldServerURL);
        server.reset();
    }

    // LoadEssentials and StandardInitialize must both succeed before any preference is set, and
    // Finalize runs last, so the preferences below are in place when it runs. Update checks at
    // launch are turned off so only notice requests reach the server; passing false also turns
    // notice checks off before Finalize.
    void Start(bool noticesEnabled = true)
    {
        ASSERT_TRUE(Startup::LoadEssentials() && Startup::StandardInitialize(true, true));
        CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, false, false);
        if (!noticesEnabled)
            CorePreferences::SetPrefsValue(PreferenceKeys::WebNoticesCheckEnabled, false, false);
        Startup::Finalize();
    }

    static WebNoticeCheckerVLX* Checker() { return AppMethods::Online().xWebNoticeChecker.get(); }

    // What six hours bring: the repeating timer fires now, through its own
    // timeout, without waiting.
    static void SixHoursPass()
    {
        QTimer* timer = AppMethods::Online().tmrWebNoticeCheck.get();
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->isActive());
        // A timer event carrying the timer's own id makes QTimer emit timeout as if its interval
        // had run out. The asserts make sure there is an active timer to fire.
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }

    static ::testing::AssertionResult WaitIdle()
    {
        // Idle means the checker holds no open connection; the wait gives up after 15000 ms with
        // this message.
        return WaitUntil([] { return !Checker()->IsConnected(); }, 15000, "the notice check to end");
    }

    int Requests() const { return int(server->RequestsFor(kPath).size()); }

    std::unique_ptr<LocalHTTPServer> server;

private:
    QByteArray mOldServerURL;
};

} // namespace

TEST_F(WebNoticeWiringTest, TheStartAndEverySixHoursFetchTheLatestNotice)
{
    server->SetReply(kPath, LocalHTTPServer::WebNotice(QStringLiteral("7"), QStringLiteral("<p>Hello</p>")));
    Start();
    // The checker the start routine installs is the VelmoraWebNotices kind.
    ASSERT_NE(dynamic_cast<VelmoraWebNotices*>(Checker()), nullptr);
    // The launch fetch opens exactly one window, for notice 7.
    CANTRELO_WAIT_EQ_FOR(OpenNoticeIds(), QList<qint32>{7}, 15000);
    ASSERT_EQ(Requests(), 1);
    const LocalHTTPServer::Request request = server->RequestsFor(kPath).first();
    // The query names the product and the short version.
    EXPECT_TRUE(request.target.startsWith("/webnotices.php?productsku=Cantrelo&shortversion="));
    // 21'600'000 ms is 6 × 3600 × 1000, six hours.
    EXPECT_EQ(AppMethods::Online().tmrWebNoticeCheck->interval(), 21'600'000);

    // Done: the next check fetches it again but shows nothing.
    wndWebNotice* window = nullptr;
    // Keeps the first notice window found and ignores any later ones.
    for (WindowVLX* open : WindowListVLX::Windows())
        window = window != nullptr ? window : qobject_cast<wndWebNotice*>(open);
    ASSERT_NE(window, nullptr);
    window->btnDone()->click();
    // Delivers the pending deferred deletes, so the closed window has left the window list before
    // the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SixHoursPass();
    // The second check fetches notice 7 again, but once its request ends no window has opened,
    // since the notice was marked done.
    CANTRELO_WAIT_EQ_FOR(Requests(), 2, 15000);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(OpenNoticeIds().isEmpty());

    // A new notice six hours later opens its window.
    server->SetReply(kPath, LocalHTTPServer::WebNotice(QStringLiteral("8"), QStringLiteral("<p>Again</p>")));
    SixHoursPass();
    CANTRELO_WAIT_EQ_FOR(OpenNoticeIds(), QList<qint32>{8}, 15000);

    // Switched off: the timer keeps running and asks for nothing.
    CorePreferences::SetPrefsValue(PreferenceKeys::WebNoticesCheckEnabled, false, false);
    // With the preference off, firing the timer opens no connection, so the request count stays at
    // 3.
    SixHoursPass();
    EXPECT_FALSE(Checker()->IsConnected());
    EXPECT_EQ(Requests(), 3);
    EXPECT_TRUE(AppMethods::Online().tmrWebNoticeCheck->isActive());
    // No message was recorded during the whole run; if one was, the join prints them all.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(WebNoticeWiringTest, SwitchedOffAtLaunchNothingIsFetched)
{
    // Notices are off before Finalize, so neither the launch nor the timer sends a request.
    Start(false);
    SixHoursPass();
    EXPECT_FALSE(Checker()->IsConnected());
    EXPECT_EQ(Requests(), 0);
}

TEST_F(WebNoticeWiringTest, AHungRequestIsNotDoubledAndDoesNotBlockLaterChecks)
{
    // In Silent mode the launch request stays open until the three second time-out ends it.
    server->mode = LocalHTTPServer::Mode::Silent;
    Start();
    ASSERT_TRUE(Checker()->IsConnected());
    SixHoursPass(); // still under way: not sent again
    // Waits for the time-out to close the hung request.
    ASSERT_TRUE(WaitIdle());
    // Only the launch request ever reached the server.
    EXPECT_EQ(Requests(), 1);

    server->mode = LocalHTTPServer::Mode::Normal;
    server->SetReply(kPath, LocalHTTPServer::WebNotice(QStringLiteral("3"), QStringLiteral("<p>Back</p>")));
    // Once the hung request has ended, the next timer shot fetches normally.
    SixHoursPass();
    CANTRELO_WAIT_EQ_FOR(OpenNoticeIds(), QList<qint32>{3}, 15000);
    EXPECT_EQ(Requests(), 2);
}

/*
 * Tests the update checker VelmoraUpdates against the local server. A reply from /versions.php is
 * read and compared with the running version, 2.1. The result becomes a stored last message and
 * last-check time, text in every pane the provider returns, an update window, or a message box
 * when the user asked. The fixture gives the checker a real ccSoftwareUpdate pane and a
 * RecordingPane, and fixes the clock and the version. Its Check helper starts a request and waits
 * until IsConnected turns false. Other tests cover transport failures, a server with an untrusted
 * certificate, progress scaling and the proxy from the preferences.
 */
#include "OnlineFixture.h"
#include "support/QtTestPrinters.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "files/XMLExtension.h"
#include "online/VelmoraUpdates.h"
#include "online/ccSoftwareUpdate.h"
#include "online/wndUpdateAvailable.h"
#include "platform/ApplicationInfo.h"
#include "platform/MicrosecondClock.h"
#include "support/WaitFor.h"
#include "ui/controls/edit/HTMLViewerVLX.h"
#include "ui/windows/LabelFitVLX.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

using CantreloTest::LocalHTTPServer;

// The clock's only time: the stored last-check value and the pane's date label are both compared
// against it.
const QDateTime kUpdatesNow(QDate(2026, 3, 14), QTime(15, 9, 26));

// Only visible update windows among the top-level widgets are counted, so a window that is hidden
// but not yet freed does not count as an offer.
QList<wndUpdateAvailable*> UpdateWindows()
{
    QList<wndUpdateAvailable*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* offer = qobject_cast<wndUpdateAvailable*>(window); offer != nullptr && offer->isVisible())
            found.append(offer);
    }
    return found;
}

// Records what the checker writes into a pane.
class RecordingPane : public SoftwareUpdatePaneVLX
{
public:
    void ShowChecking() override { calls.append(QStringLiteral("checking")); }
    void ShowProgress(int value, int maximum) override
    {
        calls.append(QStringLiteral("progress %1/%2").arg(value).arg(maximum));
    }
    void ShowCheckEnded(const QString& outcome, const QString& lastChecked) override
    {
        calls.append(QStringLiteral("ended ") + outcome + QLatin1Char('|') + lastChecked);
    }
    void ShowOutcome(const QString& outcome, const QString&) override
    {
        calls.append(QStringLiteral("outcome ") + outcome);
    }
    void SetCheckAtStartup(bool) override { }
    QStringList calls;
};

// A checker wired to one real pane, as one open Preferences window holds it,
// against the local server, the running version 2.1.
class VelmoraUpdatesTest : public OnlineFixture
{
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        ApplicationInfo::SetShortVersion(QStringLiteral("2.1"));
        MicrosecondClock::SetSource({.Microseconds = {}, .Now = [] { return kUpdatesNow; }});
        // The pane has no parent and is freed in TearDown. The QPointer turns null if something
        // else deletes the pane first, and deleting null does nothing.
        pane = new ccSoftwareUpdate();
        pane->LoadSettings();
        // The provider returns both panes on every call, so each outcome reaches the real pane and
        // the recorder alike.
        checker = std::make_unique<VelmoraUpdates>([this] {
            return QList<SoftwareUpdatePaneVLX*>{pane.data(), &recorder};
        });
    }

    void TearDown() override
    {
        // The checker goes first, so it cannot reach the pane through the provider once the pane
        // is freed.
        checker.reset();
        delete pane.data();
        MicrosecondClock::SetSource({});
        ApplicationInfo::SetShortVersion(QString());
        OnlineFixture::TearDown();
    }

    // Starts a check as the update trigger does and waits for its end.
    ::testing::AssertionResult Check(bool userAsked)
    {
        recorder.calls.clear();
        // The pane is put into its checking state as the trigger would do it, so ExpectPaneAtRest
        // shows that the end of the check restored it.
        pane->ShowChecking();
        // This flag decides whether an outcome with no window or pane is reported in a message
        // box.
        checker->SetShowAllNotices(userAsked);
        checker->Get(URL(QStringLiteral("/versions.php")));
        // If IsConnected is false right after Get, the request never started, and waiting would
        // only end in a time-out.
        if (!checker->IsConnected())
            return ::testing::AssertionFailure() << "the check did not start";
        return WaitUntil([this] { return !checker->IsConnected(); }, 30000, "the check to end");
    }

    void ExpectPaneAtRest(const QString& outcome)
    {
        EXPECT_EQ(pane->lblLastThisCheck()->text(), outcome);
        // isVisibleTo checks visibility relative to the pane, so these checks hold even while the
        // pane itself is not shown.
        EXPECT_FALSE(pane->progUpdates()->isVisibleTo(pane));
        EXPECT_TRUE(pane->lblLastChecked()->isVisibleTo(pane));
        EXPECT_TRUE(pane->btnUpdateCheck()->isEnabled());
    }

    QPointer<ccSoftwareUpdate> pane;
    RecordingPane recorder;
    std::unique_ptr<VelmoraUpdates> checker;
};

} // namespace

TEST_F(VelmoraUpdatesTest, EveryReceivedReplyIsStoredShownInThePanesAndToldWhenAsked)
{
    // Every message box from a check begins with this text; the outcome follows it.
    const QString ran = QStringLiteral("Software Update check has been run.\n\n");
    const QString newer = QStringLiteral("An update to version 2.2 is available.");
    const QString same = QStringLiteral("No new software updates were available.");
    const QString older = QStringLiteral("This copy is newer than posted on our site!");
    const QString notParsed = QStringLiteral("Software Update XML could not be parsed.");
    // Each row gives the reply body and HTTP status, whether the user asked, the stored ignored
    // version, the outcome expected, whether an update window opens, and whether its do-not-remind
    // box is ticked.
    const struct
    {
        const char* name;
        QByteArray body;
        int status;
        bool asked;
        QString ignored;
        QString outcome;
        bool window;
        bool boxTicked;
    } cases[] = {
        {"newer", LocalHTTPServer::UpdateFeed("2.2", "https://example.invalid/c.tgz", "<p>New</p>"), 200, false, {},
            newer, true, false},
        {"newer, another version ignored", LocalHTTPServer::UpdateFeed("2.2", "", ""), 200, false, "2.1.5", newer, true,
            false},
        {"ignored, not asked", LocalHTTPServer::UpdateFeed("2.2", "", ""), 200, false, "2.2", newer, false, false},
        {"ignored, asked", LocalHTTPServer::UpdateFeed("2.2", "", ""), 200, true, "2.2", newer, true, true},
        {"same, asked", LocalHTTPServer::UpdateFeed("2.1.0", "", ""), 200, true, {}, same, false, false},
        {"same, not asked", LocalHTTPServer::UpdateFeed("2.1", "", ""), 200, false, {}, same, false, false},
        {"fourth part ignored", LocalHTTPServer::UpdateFeed("2.1.0.9", "", ""), 200, true, {}, same, false, false},
        {"older posted", LocalHTTPServer::UpdateFeed("2.0.9", "", ""), 200, true, {}, older, false, false},
        {"empty version", LocalHTTPServer::UpdateFeed("", "", ""), 200, true, {}, older, false, false},
        {"huge numbers saturate", LocalHTTPServer::UpdateFeed("99999999999999.0", "", ""), 200, false, {},
            QStringLiteral("An update to version 99999999999999.0 is available."), true, false},
        {"error page is a page", LocalHTTPServer::UpdateFeed("2.1", "", ""), 500, true, {}, same, false, false},
        {"not XML", LocalHTTPServer::Garbage(), 200, true, {}, notParsed, false, false},
        {"empty", QByteArray(), 200, true, {}, notParsed, false, false},
        {"HTML error page", "<html><body>Server Error</body></html>", 503, true, {},
            QStringLiteral("Software not found in Software Update XML feed."), false, false},
        {"other product only", "<versions><other><version>9.0</version></other></versions>", 200, false, {},
            QStringLiteral("Software not found in Software Update XML feed."), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Update windows from the previous row are freed, so each row counts only its own.
        qDeleteAll(UpdateWindows());
        messages.clear();
        // Set for every row, most of them to an empty string, so an ignored version never carries
        // over into the next row.
        CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateIgnoreVersion, c.ignored);
        server->SetReply(QStringLiteral("/versions.php"), c.body, c.status);
        // ASSERT ends the test at once if a check fails to start or end, rather than letting later
        // rows read stale state.
        ASSERT_TRUE(Check(c.asked));

        EXPECT_EQ(Stored(PreferenceKeys::SoftwareUpdateLastMsg).toString(), c.outcome);
        EXPECT_EQ(Stored(PreferenceKeys::SoftwareUpdateLastCheck).toDouble(),
            CorePreferences::DateToTotalSeconds(kUpdatesNow));
        ExpectPaneAtRest(c.outcome);
        EXPECT_EQ(pane->lblLastChecked()->text(), XMLExtension::NiceDateVLX(kUpdatesNow, true));
        const QList<wndUpdateAvailable*> windows = UpdateWindows();
        ASSERT_EQ(windows.size(), c.window ? 1 : 0);
        // A window replaces the message box. Without a window, a message appears only when the
        // user asked, and it holds the common prefix followed by the outcome.
        if (c.window) {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(windows.first()->chkDoNotRemind()->isChecked(), c.boxTicked);
        } else if (c.asked) {
            EXPECT_EQ(messages, QStringList{ran + c.outcome});
        } else {
            EXPECT_TRUE(messages.isEmpty());
        }
        // Filling the window writes no preference.
        EXPECT_EQ(Stored(PreferenceKeys::SoftwareUpdateIgnoreVersion).toString(), c.ignored);
    }
}

TEST_F(VelmoraUpdatesTest, TheOfferNamesTheVersionAndShowsServerTextOnlyAsTextOrLocalHTML)
{
    // The version carries markup, and the release notes hold a heading and an image pointing back
    // at the local server.
    server->SetReply(QStringLiteral("/versions.php"),
        LocalHTTPServer::UpdateFeed(QStringLiteral("3.0<b>x</b>"), QStringLiteral("https://example.invalid/get"),
            QStringLiteral("<h1>Big</h1><img src='") + server->BaseURL() + QStringLiteral("/pixel.png'>")));
    ASSERT_TRUE(Check(false));
    ASSERT_EQ(UpdateWindows().size(), 1);
    wndUpdateAvailable* offer = UpdateWindows().first();
    // The label is plain text, so the version's markup is shown as written.
    EXPECT_EQ(offer->lblCurrentVersion()->text(), QStringLiteral("What's new in Cantrelo 3.0<b>x</b>:"));
    EXPECT_EQ(offer->lblCurrentVersion()->textFormat(), Qt::PlainText);
    EXPECT_EQ(offer->foundVersion, QStringLiteral("3.0<b>x</b>"));
    EXPECT_EQ(offer->downloadURL, QStringLiteral("https://example.invalid/get"));
    EXPECT_TRUE(offer->htmlReleaseNotes()->toHtml().contains(QStringLiteral("Big")));
    // The release notes are rendered as HTML, so the heading's text appears but its tags do not.
    EXPECT_FALSE(offer->htmlReleaseNotes()->toPlainText().contains(QStringLiteral("<h1>")));
    // Pending events run first, so a queued image load would already have reached the server
    // before the request list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server->RequestsFor(QStringLiteral("/pixel.png")).isEmpty()) << "no remote resource is fetched";

    // A second check that finds the update opens a second window.
    ASSERT_TRUE(Check(false));
    // The first offer window is still open, and the second check opens another one beside it.
    EXPECT_EQ(UpdateWindows().size(), 2);
}

TEST_F(VelmoraUpdatesTest, EveryFailedCheckIsStoredAndShownInThePanesAndNeverBlocksTheNextCheck)
{
    // Seeds an earlier successful outcome and a last-check time of 1000, so the test can show that
    // failures replace the message but keep the time.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, QStringLiteral("No updates are available."));
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastCheck, 1000.0, false);
    // Reloading makes the date label show the seeded time, which is captured as lastDate for
    // comparison after each failure.
    pane->LoadSettings();
    const QString lastDate = pane->lblLastChecked()->text();
    const QString lost = QStringLiteral("Error: LostConnection (Code 102)");
    // Only the hung case waits for its time-out; the others get room on a slow machine.
    const struct
    {
        const char* name;
        LocalHTTPServer::Mode mode;
        int timeoutMs;
        QString outcome;
    } cases[] = {
        {"hung", LocalHTTPServer::Mode::Silent, 300, QStringLiteral("Error: TimeoutError (Code 111)")},
        {"oversized", LocalHTTPServer::Mode::Oversized, 20000, QStringLiteral("Error: ReplyTooLargeError (Code 112)")},
        {"endless", LocalHTTPServer::Mode::Endless, 20000, QStringLiteral("Error: ReplyTooLargeError (Code 112)")},
        {"closed before a reply", LocalHTTPServer::Mode::Close, 20000, lost},
        {"closed mid-reply", LocalHTTPServer::Mode::CutShort, 20000, lost},
        {"garbled", LocalHTTPServer::Mode::Garbled, 20000, lost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        checker->SetTimeoutMs(c.timeoutMs);
        // The message is reset every round, so the stored value must come from this round's
        // failure.
        CorePreferences::SetPrefsValue(
            PreferenceKeys::SoftwareUpdateLastMsg, QStringLiteral("No updates are available."));
        server->mode = c.mode;
        ASSERT_TRUE(Check(true));
        EXPECT_EQ(Stored(PreferenceKeys::SoftwareUpdateLastMsg).toString(), c.outcome);
        EXPECT_EQ(Stored(PreferenceKeys::SoftwareUpdateLastCheck).toDouble(), 1000.0);
        ExpectPaneAtRest(c.outcome);
        EXPECT_EQ(pane->lblLastChecked()->text(), lastDate);
        // A pane is in the provider, so no message box appears even though the user asked.
        EXPECT_TRUE(messages.isEmpty()) << "the open pane tells it";
        EXPECT_TRUE(UpdateWindows().isEmpty());
    }

    // The next check is served again.
    server->mode = LocalHTTPServer::Mode::Normal;
    server->SetReply(QStringLiteral("/versions.php"), LocalHTTPServer::UpdateFeed("2.1", "", ""));
    ASSERT_TRUE(Check(true));
    // A normal reply after all the failures ends with the pane back at rest, so no failure left
    // the checker stuck.
    ExpectPaneAtRest(QStringLiteral("No new software updates were available."));
}

// A server whose certificate nobody trusts gets nothing; the pane keeps the
// stored outcome and shows the TLS error beneath it, making room for it, and
// a later check that succeeds gives the room back.
TEST_F(VelmoraUpdatesTest, AnUntrustedServerIsSentNothingAndThePaneShowsWhyBeneathTheError)
{
    LocalHTTPServer secure(LocalHTTPServer::Transport::TLS);
    // The pane is shown on screen so the reason label's visibility and position can be checked.
    pane->show();
    pane->ShowChecking();
    checker->SetShowAllNotices(true);
    checker->Get(secure.BaseURL() + QStringLiteral("/versions.php"));
    // The TLS server's own URL is used here, so Check's helper, which targets the plain server, is
    // not used.
    CANTRELO_WAIT_TRUE_FOR(!checker->IsConnected(), 30000);

    const QString outcome = QStringLiteral("Error: ProtocolError (Code 113)");
    EXPECT_EQ(Stored(PreferenceKeys::SoftwareUpdateLastMsg).toString(), outcome);
    EXPECT_TRUE(secure.requests.isEmpty()) << "nothing is sent to an unverified server";
    ExpectPaneAtRest(outcome);
    const QLabel* reason = pane->lblLastReason();
    EXPECT_TRUE(reason->isVisible());
    EXPECT_TRUE(reason->text().startsWith(QStringLiteral("The secure connection to the server failed: ")))
        << reason->text().toStdString();
    EXPECT_TRUE(reason->text().contains(QStringLiteral("self-signed"))) << reason->text().toStdString();
    EXPECT_TRUE(LabelFitVLX::TextFits(reason));
    // The reason label lies below the outcome label, the date lies below the reason, and the date
    // still fits inside the pane's height.
    EXPECT_GE(reason->y(), pane->lblLastThisCheck()->geometry().bottom());
    EXPECT_GT(pane->lblLastChecked()->y(), reason->geometry().bottom()) << "the date comes beneath the reason";
    EXPECT_LE(pane->lblLastChecked()->geometry().bottom(), pane->height());
    EXPECT_TRUE(messages.isEmpty()) << "the open pane tells it";

    server->SetReply(QStringLiteral("/versions.php"), LocalHTTPServer::UpdateFeed("2.1", "", ""));
    // A later successful check on the plain server hides the reason, and the date label and pane
    // height return to their values without it.
    ASSERT_TRUE(Check(true));
    EXPECT_FALSE(pane->lblLastReason()->isVisible());
    EXPECT_EQ(pane->lblLastChecked()->y(), 176);
    EXPECT_EQ(pane->height(), ccSoftwareUpdate::PanelHeight);
}

TEST_F(VelmoraUpdatesTest, WithoutAPaneAFailedCheckThatTheUserAskedForIsToldInAMessage)
{
    // This checker has no pane provider, so a message box is its only way to report.
    VelmoraUpdates alone;
    alone.SetTimeoutMs(20000);
    server->mode = LocalHTTPServer::Mode::Garbled;
    // When not asked, the failure is only stored. When asked, the message also gives the reason on
    // a second line.
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        messages.clear();
        alone.SetShowAllNotices(asked);
        alone.Get(URL(QStringLiteral("/versions.php")));
        CANTRELO_WAIT_TRUE_FOR(!alone.IsConnected(), 30000);
        EXPECT_EQ(Stored(PreferenceKeys::SoftwareUpdateLastMsg).toString(),
            QStringLiteral("Error: LostConnection (Code 102)"));
        EXPECT_EQ(messages,
            asked
                ? QStringList{QStringLiteral("Software Update check has been run.\n\nError: LostConnection (Code 102)\n"
                                             "The server's reply is not a valid HTTP reply.")}
                : QStringList());
    }
}

TEST_F(VelmoraUpdatesTest, ProgressFollowsTheReplyAndSaturates)
{
    server->SetReply(QStringLiteral("/versions.php"), LocalHTTPServer::UpdateFeed("2.1", "", ""));
    ASSERT_TRUE(Check(false));
    // Only the progress lines are kept, so the last one can be checked on its own.
    const QStringList progress = recorder.calls.filter(QStringLiteral("progress"));
    ASSERT_GE(progress.size(), 1);
    // The last progress line reaches 100/100, and the last call of all is the ended report.
    EXPECT_EQ(progress.last(), QStringLiteral("progress 100/100"));
    EXPECT_TRUE(recorder.calls.last().startsWith(QStringLiteral("ended ")));

    // Sizes beyond 32 bits and a reply without a length.
    recorder.calls.clear();
    // The signal is emitted directly with sizes beyond 32 bits, with a received count larger than
    // the total, and with a zero total; the pane gets 0/0 for the zero total.
    Q_EMIT checker->ReceiveProgress(6'000'000'000LL, 12'000'000'000LL, {});
    Q_EMIT checker->ReceiveProgress(9'000'000'000LL, 3'000'000'000LL, {});
    Q_EMIT checker->ReceiveProgress(10, 0, {});
    EXPECT_EQ(recorder.calls,
        (QStringList{
            QStringLiteral("progress 18/100"), QStringLiteral("progress 72/100"), QStringLiteral("progress 0/0")}));
}

TEST_F(VelmoraUpdatesTest, TheCheckGoesThroughTheProxyOfThePreferences)
{
    // A second local server acts as the proxy and answers with a feed of its own.
    LocalHTTPServer proxy;
    proxy.SetReply(QStringLiteral("/versions.php"), LocalHTTPServer::UpdateFeed("2.1", "", ""));
    // Enabled flag, address and port together; the port is stored as a string.
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyEnabled, true, false);
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, QStringLiteral("127.0.0.1"));
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyPort, QString::number(proxy.Port()));
    ASSERT_TRUE(Check(true));
    // The proxy receives one request marked as proxied, and the target server receives none.
    ASSERT_EQ(proxy.requests.size(), 1);
    EXPECT_TRUE(proxy.requests.first().proxied);
    EXPECT_TRUE(server->requests.isEmpty());
    EXPECT_EQ(pane->lblLastThisCheck()->text(), QStringLiteral("No new software updates were available."));
}

/*
 * Tests the wrapper around the framework's updater. SparkleVLX::Load builds an updater only when
 * the bundle holds a Frameworks/Sparkle.framework folder and the loader callback returns a
 * backend. The updater then passes its calls on to that backend, and it turns the backend's event
 * reports into stored preference outcomes, pane text and debug lines. The fixture points the
 * bundle at a temporary folder and fixes the clock, so stored check times can be compared exactly.
 * The loader callback and FakeBackend write into the same calls list, so the order of loads,
 * settings and checks is asserted as one sequence.
 */
#include "OnlineFixture.h"
#include "support/FakeOnlineClients.h"
#include "support/QtTestPrinters.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "online/SparkleVLX.h"
#include "platform/ApplicationInfo.h"
#include "platform/MicrosecondClock.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

namespace {

using CantreloTest::FakeSoftwareUpdatePane;

// The only time the clock returns, so every stored last-check value is expected to equal its total
// seconds.
const QDateTime kNow(QDate(2026, 1, 5), QTime(8, 0));

// The framework's updater as the wrapper drives it.
class FakeBackend : public SparkleUpdaterBackend
{
public:
    // The list is not owned; it is the fixture's calls, which outlives each updater made inside a
    // test.
    explicit FakeBackend(QStringList* log)
        : mLog(log)
    {
    }
    void SetAutomaticallyChecksForUpdates(bool value) override
    {
        mLog->append(QStringLiteral("automatic ") + (value ? QStringLiteral("on") : QStringLiteral("off")));
    }
    void SetFeedURL(const QString& url) override { mLog->append(QStringLiteral("feed ") + url); }
    bool UpdateInProgress() const override { return false; }
    // Fails every time with the text "raised", so the test can see a backend failure reach the
    // caller's string.
    bool CheckForUpdates(QString& failure) override
    {
        mLog->append(QStringLiteral("check"));
        failure = QStringLiteral("raised");
        return false;
    }
    // Succeeds and leaves the failure text untouched.
    bool CheckForUpdatesInBackground(QString&) override
    {
        mLog->append(QStringLiteral("background"));
        return true;
    }

private:
    QStringList* mLog;
};

class SparkleVLXTest : public OnlineFixture
{
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // A QTemporaryDir whose creation failed has no usable path, so the test stops before the
        // bundle is pointed at it.
        ASSERT_TRUE(bundle.isValid());
        ApplicationInfo::SetBundleFolder(bundle.path());
        // Only Now is replaced; Microseconds is left empty.
        MicrosecondClock::SetSource({.Microseconds = {}, .Now = [] { return kNow; }});
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order before the base fixture closes windows and drops the
        // server and preferences.
        MicrosecondClock::SetSource({});
        ApplicationInfo::SetBundleFolder(QString());
        OnlineFixture::TearDown();
    }

    // The loader records "load" plus the folder's last name, copies loadFailure into the reported
    // text, and returns a FakeBackend only while loads is true. The pane provider hands out the
    // fixture's fake pane, and the quit callback records "quit".
    std::unique_ptr<SparkleVLX> Load(QString& failure)
    {
        return SparkleVLX::Load(
            [this](const QString& folder, QString& raised) -> std::unique_ptr<SparkleUpdaterBackend> {
                calls.append(QStringLiteral("load ") + QDir(folder).dirName());
                raised = loadFailure;
                return loads ? std::make_unique<FakeBackend>(&calls) : nullptr;
            },
            [this] { return QList<SoftwareUpdatePaneVLX*>{&pane}; }, [this] { calls.append(QStringLiteral("quit")); },
            failure);
    }

    QTemporaryDir bundle;
    QStringList calls;
    bool loads = true;
    QString loadFailure;
    FakeSoftwareUpdatePane pane;
};

} // namespace

TEST_F(SparkleVLXTest, OnlyAFrameworkThatIsThereAndLoadsMakesAnUpdater)
{
    QString failure;
    // No framework folder exists yet, so the loader is never called and no failure is reported.
    EXPECT_EQ(Load(failure), nullptr);
    EXPECT_TRUE(calls.isEmpty()) << "nothing to load without the framework's folder";
    EXPECT_TRUE(failure.isEmpty());
    // No loader at all, as on this platform.
    ASSERT_TRUE(QDir(bundle.path()).mkpath(QStringLiteral("Frameworks/Sparkle.framework")));
    EXPECT_EQ(SparkleVLX::Load({}, {}, {}, failure), nullptr);

    // This time the loader runs but returns no backend, and the text it raised becomes Load's
    // failure.
    loads = false;
    loadFailure = QStringLiteral("NSException: bad bundle");
    EXPECT_EQ(Load(failure), nullptr);
    EXPECT_EQ(failure, QStringLiteral("NSException: bad bundle"));

    loads = true;
    loadFailure.clear();
    failure.clear();
    // After this call, calls holds two load lines: one from the refused load above and one from
    // this load.
    std::unique_ptr<SparkleVLX> updater = Load(failure);
    ASSERT_NE(updater, nullptr);
    updater->SetAutomaticallyChecksForUpdates(false);
    updater->SetFeedURL(QStringLiteral("feed-url"));
    QString raised;
    EXPECT_TRUE(updater->CheckForUpdatesInBackground(raised));
    EXPECT_FALSE(updater->CheckForUpdates(raised));
    EXPECT_EQ(raised, QStringLiteral("raised"));
    // One sequence: both loads, then the two settings and the two checks in the order the test
    // made them, each passed on unchanged.
    EXPECT_EQ(calls,
        (QStringList{QStringLiteral("load Sparkle.framework"), QStringLiteral("load Sparkle.framework"),
            QStringLiteral("automatic off"), QStringLiteral("feed feed-url"), QStringLiteral("background"),
            QStringLiteral("check")}));
}

TEST_F(SparkleVLXTest, TheFrameworksReportsBecomeStoredOutcomes)
{
    ASSERT_TRUE(QDir(bundle.path()).mkpath(QStringLiteral("Frameworks/Sparkle.framework")));
    QString failure;
    std::unique_ptr<SparkleVLX> updater = Load(failure);
    ASSERT_NE(updater, nullptr);

    // An appcast with an item list stores nothing until found or not found.
    updater->Event_didFinishLoadingAppcast(true);
    EXPECT_FALSE(Stored(PreferenceKeys::SoftwareUpdateLastCheck).isValid());
    EXPECT_TRUE(pane.shown.isEmpty());

    // Each row pairs a backend report with the message it must store and show, and with the debug
    // line it logs; an empty debug line means nothing is logged.
    const struct
    {
        std::function<void(SparkleVLX&)> report;
        QString outcome;
        QString debugLine;
    } cases[] = {
        {[](SparkleVLX& s) { s.Event_updaterDidNotFindUpdate(); }, QStringLiteral("No updates are available."),
            QStringLiteral("updaterDidNotFindUpdate")},
        {[](SparkleVLX& s) { s.Event_didFindValidUpdate(QStringLiteral("2.4 beta")); },
            QStringLiteral("Update to version 2.4 beta available!"), QStringLiteral("didFindValidUpdate")},
        {[](SparkleVLX& s) { s.Event_didFinishLoadingAppcast(false); },
            QStringLiteral("Software update information not found!"), QString()},
    };
    // All reports run once with the debug menu off and once with it on. Debug lines are expected
    // only in the second pass.
    for (const bool debugging : {false, true}) {
        CorePreferences::SetPrefsValue(PreferenceKeys::ShowDebugMenu, debugging, false);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.outcome.toStdString());
            logged.clear();
            pane.shown.clear();
            // Zeroing the last-check time before each report shows that the report itself wrote
            // the clock's time.
            CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastCheck, 0.0, true);
            c.report(*updater);
            EXPECT_EQ(Stored(PreferenceKeys::SoftwareUpdateLastMsg).toString(), c.outcome);
            EXPECT_EQ(
                Stored(PreferenceKeys::SoftwareUpdateLastCheck).toDouble(), CorePreferences::DateToTotalSeconds(kNow));
            EXPECT_EQ(pane.shown, QStringList{c.outcome});
            EXPECT_EQ(pane.checking, 0);
            // The appcast-failure row has no debug line, so it expects an empty log even with
            // debugging on.
            EXPECT_EQ(logged, debugging && !c.debugLine.isEmpty() ? QStringList{c.debugLine} : QStringList());
        }
    }

    calls.clear();
    // The relaunch report goes to the quit callback given to Load, and nothing else is recorded.
    updater->Event_updaterWillRelaunchApplication();
    EXPECT_EQ(calls, QStringList{QStringLiteral("quit")});
}

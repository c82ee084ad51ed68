// The crash capture as the start routine wires it: start-up holds the reserve
// and offers the report of a crashed earlier run (the crashes themselves are
// in CrashLaunchTest).
#include "ShellFixture.h"

#include "app/Startup.h"
#include "bugreport/BugReporterCrash.h"
#include "bugreport/CrashLogCheck.h"
#include "bugreport/CrashReportsFolder.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporter.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QLabel>

#include <csignal>

namespace {

// The fixture gives each test a fresh bug reporter state, the program's services, crash logs under
// the test's temporary folder, and a network check that always answers true.
class CrashWiringTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        BugReporter::ResetForTesting();
        InstallProgramServices();
        // Logs go under the test's own temporary folder, so the reports written and removed here
        // stay inside it.
        services.System.Files.LogsFolder = temp.filePath(QStringLiteral("Logs"));
        services.System.CrashLog.HasNetwork = [] { return true; };
        Composition::Install(services);
    }
    void TearDown() override
    {
        // The folder is cleared and the modal answerer dropped before the reporter is reset, so
        // the next test starts without this test's folder or answerer.
        services.System.Files.LogsFolder = QString();
        AnswerModalWindows({});
        BugReporter::ResetForTesting();
        ShellFixture::TearDown();
    }
};

} // namespace

TEST_F(CrashWiringTest, StartUpHoldsTheReserveAndOffersTheLastRunsReport)
{
    // A report is left as an earlier run would leave it, written before start-up so that start-up
    // finds it.
    ASSERT_TRUE(QDir().mkpath(CrashReportsFolder::Path()));
    QFile report(QDir(CrashReportsFolder::Path()).filePath(QStringLiteral("Cantrelo_1_2.crash")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("Signal: 11 (SIGSEGV)\n");
    report.close();
    QStringList shown;
    // Each crash window that opens has its heading and crash log recorded instead of being waited
    // on.
    AnswerModalWindows([&shown](WindowVLX& window) {
        if (auto* crash = qobject_cast<wndBugReporter*>(&window))
            shown << crash->myBugReporter()->lblBigBoldInfo()->text() + QStringLiteral(" | ")
                    + crash->myBugReporter()->TheCrashLog;
    });

    // The SIGSEGV action from before start-up, so the test can tell that LoadEssentials installed
    // a different handler.
    struct sigaction before
    {
    };
    ::sigaction(SIGSEGV, nullptr, &before);
    ASSERT_TRUE(Startup::LoadEssentials());
    EXPECT_TRUE(BugReporter::HoldsReserve());
    struct sigaction installed
    {
    };
    ::sigaction(SIGSEGV, nullptr, &installed);
    EXPECT_TRUE(installed.sa_flags & SA_ONSTACK) << "the crash handler runs on its own stack";
    EXPECT_NE(reinterpret_cast<void*>(installed.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
    ASSERT_TRUE(Startup::StandardInitialize(true, true));
    // After StandardInitialize, exactly one crash window has shown the report's text, and the
    // report file is gone.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Cantrelo crashed last time it was used. | Signal: 11 (SIGSEGV)\n")});
    EXPECT_FALSE(report.exists());
}

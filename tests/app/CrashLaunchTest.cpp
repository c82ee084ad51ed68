// Crashes of the real program, started through its start routine in a process
// of its own: a fatal signal leaves a report that the next launch offers once
// in the crash window; an exception that escapes an event handler shows the
// crash window and ends the process with exit code 1.
#include "platform/ApplicationInfo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

namespace {

class CrashLaunchTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mRoot.isValid()); }

    struct Run
    {
        QProcess::ExitStatus status = QProcess::NormalExit;
        int exitCode = -1;
        qint64 pid = 0;
        QString output;
    };

    // Starts the program in the private home with the given action and waits
    // until it has ended.
    Run Launch(const char* action)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QDir root(mRoot.path());
        for (const char* sub : {"home", "config", "data", "state", "cache", "runtime", "etc-xdg"})
            root.mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(
            root.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const auto set = [&](const char* name, const char* sub) {
            environment.insert(QString::fromLatin1(name), root.filePath(QString::fromLatin1(sub)));
        };
        set("HOME", "home");
        set("XDG_CONFIG_HOME", "config");
        set("XDG_DATA_HOME", "data");
        set("XDG_STATE_HOME", "state");
        set("XDG_CACHE_HOME", "cache");
        set("XDG_RUNTIME_DIR", "runtime");
        set("XDG_CONFIG_DIRS", "etc-xdg");
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("CANTRELO_SERVER_URL"), QStringLiteral("http://127.0.0.1:9"));

        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The crashes leave no core files behind.
        process.setChildProcessModifier([] {
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
        });
        process.start(QStringLiteral(CANTRELO_PROGRAM_UNDER_TEST), {QString::fromLatin1(action)});
        Run run;
        if (!process.waitForStarted(30'000))
            return run;
        run.pid = process.processId();
        process.waitForFinished(90'000);
        run.status = process.exitStatus();
        run.exitCode = process.exitCode();
        run.output = QString::fromUtf8(process.readAll());
        return run;
    }

    QString ReportsFolder() const
    {
        return mRoot.filePath(
            QStringLiteral("state/") + ApplicationInfo::BundleIdentifier() + QStringLiteral("/DiagnosticReports"));
    }
    QStringList Reports() const { return QDir(ReportsFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    // The crash windows that the output reports: title, heading, Done caption, log.
    static QStringList CrashWindows(const QString& output)
    {
        static const QRegularExpression window(
            QStringLiteral(
                "^modal wndBugReporter: ([^\\n]*)\\nheading: ([^\\n]*)\\ndone: ([^\\n]*)\\nlog:\\n(.*?)\\nend of log$"),
            QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
        QStringList found;
        for (auto match = window.globalMatch(output); match.hasNext();) {
            const QRegularExpressionMatch next = match.next();
            found << QStringList{next.captured(1), next.captured(2), next.captured(3), next.captured(4)}.join(
                QLatin1Char('|'));
        }
        return found;
    }

    QTemporaryDir mRoot;
};

TEST_F(CrashLaunchTest, AFatalSignalLeavesAReportThatTheNextLaunchOffersOnce)
{
    struct Case
    {
        const char* action;
        int signal;
        const char* signalLine;
    };
    for (const Case& crash :
        {Case{"segv", SIGSEGV, "Signal: 11 (SIGSEGV)"}, Case{"abort", SIGABRT, "Signal: 6 (SIGABRT)"}}) {
        SCOPED_TRACE(crash.action);
        const Run crashed = Launch(crash.action);
        ASSERT_EQ(crashed.status, QProcess::CrashExit) << crashed.output.toStdString();
        EXPECT_EQ(crashed.exitCode, crash.signal) << "the process still ends by the signal";
        EXPECT_FALSE(crashed.output.contains(QStringLiteral("modal wndBugReporter"))) << "no crash report yet";

        const QStringList reports = Reports();
        ASSERT_EQ(reports.size(), 1);
        const QRegularExpression name(QStringLiteral("^Cantrelo_[0-9]+_%1\\.crash$").arg(crashed.pid));
        EXPECT_TRUE(name.match(reports.first()).hasMatch()) << reports.first().toStdString();
        QFile file(QDir(ReportsFolder()).filePath(reports.first()));
        EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(file.readAll());
        file.close();
        EXPECT_TRUE(report.startsWith(QStringLiteral("Process: Cantrelo\nVersion: ") + ApplicationInfo::ShortVersion()
            + QStringLiteral("\nProcess ID: ") + QString::number(crashed.pid) + QLatin1Char('\n')))
            << report.toStdString();
        EXPECT_TRUE(report.contains(QLatin1String(crash.signalLine))) << report.toStdString();
        if (qstrcmp(crash.action, "segv") == 0) {
            const QRegularExpression page(QStringLiteral("^page: (0x[0-9a-f]+)$"), QRegularExpression::MultilineOption);
            const QString address = page.match(crashed.output).captured(1);
            ASSERT_FALSE(address.isEmpty()) << crashed.output.toStdString();
            EXPECT_TRUE(report.contains(QStringLiteral("\nAddress: ") + address + QLatin1Char('\n')));
        }
        const qsizetype backtrace = report.indexOf(QStringLiteral("\n\nBacktrace:\n"));
        ASSERT_GE(backtrace, 0);
        EXPECT_GT(report.mid(backtrace).count(QLatin1Char('\n')), 5) << "the backtrace has frames";
        EXPECT_FALSE(report.contains(mRoot.path())) << "nothing of the environment";

        const Run next = Launch("quit");
        EXPECT_EQ(next.status, QProcess::NormalExit);
        EXPECT_EQ(next.exitCode, 0) << next.output.toStdString();
        EXPECT_EQ(CrashWindows(next.output),
            QStringList{QStringLiteral("Report a Bug|Cantrelo crashed last time it was used.|Ignore|") + report})
            << next.output.toStdString();
        EXPECT_TRUE(Reports().isEmpty());

        const Run again = Launch("quit");
        EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        EXPECT_TRUE(CrashWindows(again.output).isEmpty()) << "offered once";
    }
}

TEST_F(CrashLaunchTest, AnExceptionEscapingAnEventHandlerShowsTheCrashWindowThenExitsWithCodeOne)
{
    const Run run = Launch("throw");
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    const QStringList windows = CrashWindows(run.output);
    ASSERT_EQ(windows.size(), 1) << run.output.toStdString();
    EXPECT_TRUE(windows.first().startsWith(
        QStringLiteral("Cantrelo has crashed!|This program has become unstable and must be closed.|Quit|"
                       "------> QV Stack: Begin <------\nException Type: std::runtime_error\n"
                       "Message: the table is gone\nError Number: 0\n\n------> QV Stack: End <------\n\n"
                       "------> Mac Stack: Begin <------\n")))
        << windows.first().toStdString();
    EXPECT_TRUE(windows.first().endsWith(QStringLiteral("\n------> Mac Stack: End <------")));
    EXPECT_TRUE(Reports().isEmpty()) << "an exception is no fatal signal";
}

} // namespace

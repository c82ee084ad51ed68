// Crashes of the real program, started through its start routine in a process
// of its own: a fatal signal leaves a report that the next launch offers once
// in the crash window; an exception that escapes an event handler shows the
// crash window and ends the process with exit code 1.
#include "ProgramLaunch.h"

#include "platform/ApplicationInfo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary root, which is passed to every launch, so state and reports
// from one launch are seen by later launches in the same test and by no other test.
class CrashLaunchTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mRoot.isValid()); }

    using Run = ProgramLaunch::Run;

    // The action chooses what the started program does; this file uses "segv", "abort", "throw"
    // and "quit".
    Run Launch(const char* action) { return ProgramLaunch::Launch(mRoot.path(), action); }

    QString ReportsFolder() const
    {
        // Crash reports are files in DiagnosticReports under the state folder that belongs to this
        // root.
        return ProgramLaunch::StateFolder(mRoot.path()) + QStringLiteral("/DiagnosticReports");
    }
    QStringList Reports() const { return QDir(ReportsFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    // The crash windows that the output reports: title, heading, Done caption, log.
    static QStringList CrashWindows(const QString& output)
    {
        // MultilineOption lets ^ and $ match at each line, DotMatchesEverythingOption lets the log
        // run over many lines, and the non-greedy log stops at the first "end of log", so
        // back-to-back windows stay apart.
        static const QRegularExpression window(
            QStringLiteral(
                "^modal wndBugReporter: ([^\\n]*)\\nheading: ([^\\n]*)\\ndone: ([^\\n]*)\\nlog:\\n(.*?)\\nend of log$"),
            QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
        QStringList found;
        for (auto match = window.globalMatch(output); match.hasNext();) {
            const QRegularExpressionMatch next = match.next();
            // The four captures are joined with '|' into one string, so a single comparison checks
            // the title, heading, Done caption and log together.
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
        // The report's name is Cantrelo_, then digits, then the crashed process's pid, ending in
        // .crash.
        const QRegularExpression name(QStringLiteral("^Cantrelo_[0-9]+_%1\\.crash$").arg(crashed.pid));
        EXPECT_TRUE(name.match(reports.first()).hasMatch()) << reports.first().toStdString();
        QFile file(QDir(ReportsFolder()).filePath(reports.first()));
        // Neither group nor other read bits are set, so only the owner can read the report.
        EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(file.readAll());
        file.close();
        EXPECT_TRUE(report.startsWith(QStringLiteral("Process: Cantrelo\nVersion: ") + ApplicationInfo::ShortVersion()
            + QStringLiteral("\nProcess ID: ") + QString::number(crashed.pid) + QLatin1Char('\n')))
            << report.toStdString();
        EXPECT_TRUE(report.contains(QLatin1String(crash.signalLine))) << report.toStdString();
        // Only for segv does the program print the faulting page's address; the report has to
        // repeat it as its Address line.
        if (qstrcmp(crash.action, "segv") == 0) {
            const QRegularExpression page(QStringLiteral("^page: (0x[0-9a-f]+)$"), QRegularExpression::MultilineOption);
            const QString address = page.match(crashed.output).captured(1);
            ASSERT_FALSE(address.isEmpty()) << crashed.output.toStdString();
            EXPECT_TRUE(report.contains(QStringLiteral("\nAddress: ") + address + QLatin1Char('\n')));
        }
        // The backtrace has to come after a blank line that follows the earlier fields.
        const qsizetype backtrace = report.indexOf(QStringLiteral("\n\nBacktrace:\n"));
        ASSERT_GE(backtrace, 0);
        EXPECT_GT(report.mid(backtrace).count(QLatin1Char('\n')), 5) << "the backtrace has frames";
        EXPECT_FALSE(report.contains(mRoot.path())) << "nothing of the environment";

        const Run next = Launch("quit");
        EXPECT_EQ(next.status, QProcess::NormalExit);
        EXPECT_EQ(next.exitCode, 0) << next.output.toStdString();
        // The next launch shows exactly one crash window, and its log is the whole report text;
        // after that launch, the reports folder is empty.
        EXPECT_EQ(CrashWindows(next.output),
            QStringList{QStringLiteral("Report a Bug|Cantrelo crashed last time it was used.|Ignore|") + report})
            << next.output.toStdString();
        EXPECT_TRUE(Reports().isEmpty());

        // A third launch shows no crash window, because the report was removed once it had been
        // offered.
        const Run again = Launch("quit");
        EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        EXPECT_TRUE(CrashWindows(again.output).isEmpty()) << "offered once";
    }
}

TEST_F(CrashLaunchTest, AnExceptionEscapingAnEventHandlerShowsTheCrashWindowThenExitsWithCodeOne)
{
    // "throw" makes an exception escape an event handler; the process ends normally with code 1,
    // not by a signal.
    const Run run = Launch("throw");
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    const QStringList windows = CrashWindows(run.output);
    ASSERT_EQ(windows.size(), 1) << run.output.toStdString();
    // The log starts with the exception block, giving type, message and error number 0, followed
    // by the opening of the second stack section, which has to close the log.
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

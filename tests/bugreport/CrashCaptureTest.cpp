/*
 * Checks crash capture in bug reporting. A fatal signal in a child process writes a report file,
 * which the next CrashLogCheck offers once and then deletes. HandleCrash builds the crash log from
 * an exception, a crash report file and extra details, and it handles only the first crash of a
 * run. The fixture points the reports folder at a temporary directory, resets the reporter and
 * reports the network as up. It answers every modal window by recording the form's log, origin,
 * heading and button caption instead of showing it, and it captures debug log lines through the
 * observer.
 */
#include "bugreport/BugReporterCrash.h"
#include "bugreport/CrashLogCheck.h"
#include "bugreport/CrashReportsFolder.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporter.h"
#include "platform/DebugLog.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

namespace {

class CrashCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mLogs.isValid());
        CrashReportsFolder::SetLogsFolder(mLogs.path());
        // Reset for each test, because HandleCrash acts only on a run's first crash and that state
        // would otherwise carry over.
        BugReporter::ResetForTesting();
        // The network fact always answers true, so reports are never held back to wait for a
        // network; the second fact is left empty.
        BugReporter::SetCrashLogCheckFacts({[] { return true; }, {}});
        // Runs in place of showing the window modally; any window that is not a bug reporter fails
        // the test.
        WindowVLX::SetModalAnswer([this](WindowVLX& shown) {
            auto* window = qobject_cast<wndBugReporter*>(&shown);
            ASSERT_NE(window, nullptr);
            ccBugReporter* form = window->myBugReporter();
            mShown.append(
                {form->TheCrashLog, form->FromCrash, form->lblBigBoldInfo()->text(), form->btnCloseDone()->text()});
        });
        DebugLog::SetObserverForTesting([this](const QString& line) { mLogged << line; });
    }
    void TearDown() override
    {
        DebugLog::SetObserverForTesting({});
        WindowVLX::SetModalAnswer({});
        BugReporter::SetCrashLogCheckFacts({});
        CrashReportsFolder::SetLogsFolder(QString());
        BugReporter::ResetForTesting();
        // Delivers deferred deletions, so windows closed during the test are freed before the next
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList Reports() const
    {
        // Only files are listed, so a count covers reports and not folders.
        return QDir(CrashReportsFolder::Path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    struct Shown
    {
        QString log;
        bool fromCrash = false;
        QString heading;
        QString doneCaption;
    };
    QTemporaryDir mLogs;
    QList<Shown> mShown;
    QStringList mLogged;
};

// A write to a page that may not be touched: a real fault, which the
// sanitizers let through to the signal handler.
[[noreturn]] void CrashBySegmentationFault()
{
    // A single page mapped with no access: writing to it raises SIGSEGV. The abort after it only
    // ensures that the function never returns.
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
    std::abort();
}

// A core size limit of zero, so the crashing child leaves no core file behind.
void LeaveNoCoreFile()
{
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

[[noreturn]] void CrashByAbort()
{
    std::abort();
}

} // namespace

TEST_F(CrashCaptureTest, AFatalSignalLeavesAReportThatTheNextLaunchOffersOnce)
{
    struct Case
    {
        const char* name;
        void (*crash)();
        int signal;
        const char* signalText;
    };
    // Each case pairs a way to crash with the signal the child must die by and the signal line its
    // report must contain.
    for (const Case& crash : {Case{"segmentation fault", &CrashBySegmentationFault, SIGSEGV, "Signal: 11 (SIGSEGV)"},
             Case{"abort", &CrashByAbort, SIGABRT, "Signal: 6 (SIGABRT)"}}) {
        SCOPED_TRACE(crash.name);
        mShown.clear();
        // The child starts as the program does and then crashes; it ends by
        // the signal itself.
        EXPECT_EXIT(
            {
                LeaveNoCoreFile();
                BugReporter::Initialize();
                crash.crash();
            },
            testing::KilledBySignal(crash.signal), "");

        const QStringList reports = Reports();
        // The child's handler wrote exactly one report, named with the Cantrelo_ prefix.
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports.first().startsWith(QStringLiteral("Cantrelo_"))) << reports.first().toStdString();
        QFile report(QDir(CrashReportsFolder::Path()).filePath(reports.first()));
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(report.readAll());
        report.close();
        EXPECT_TRUE(text.contains(QLatin1String(crash.signalText))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Backtrace:\n")));
        // More than eight line breaks shows the backtrace holds frames and not just its heading.
        EXPECT_GT(text.count(QLatin1Char('\n')), 8) << "the backtrace has frames";
        // The home path must not appear, a sign that environment values are left out.
        EXPECT_FALSE(text.contains(QString::fromLocal8Bit(qgetenv("HOME")))) << "nothing of the environment";

        // The next launch.
        BugReporter::CrashLogCheck();
        // The check runs in this parent process, standing in for the next launch.
        ASSERT_EQ(mShown.size(), 1);
        EXPECT_EQ(mShown.first().log, text) << "the report is the crash log";
        // The log comes from an earlier run's file rather than from HandleCrash, so fromCrash
        // stays false.
        EXPECT_FALSE(mShown.first().fromCrash);
        EXPECT_EQ(mShown.first().heading, QStringLiteral("Cantrelo crashed last time it was used."));
        EXPECT_EQ(mShown.first().doneCaption, QStringLiteral("Ignore"));
        // The report is deleted once it has been offered.
        EXPECT_TRUE(Reports().isEmpty());

        BugReporter::CrashLogCheck();
        EXPECT_EQ(mShown.size(), 1) << "offered once";
    }
}

TEST_F(CrashCaptureTest, TheCrashLogOfAnExceptionAndOfACrashReportFile)
{
    BugReporter::Initialize();
    // Initialize sets aside a reserve, and handling a crash releases it, as checked below.
    EXPECT_TRUE(BugReporter::HoldsReserve());
    const QString file = mLogs.filePath(QStringLiteral("extra.crash"));
    {
        QFile extra(file);
        ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
        extra.write("first\r\nsecond\n");
    }
    BugReporter::CrashException exception;
    exception.ClassName = QStringLiteral("std::runtime_error");
    exception.Message = QStringLiteral("the table is gone");
    exception.ErrorNumber = 22;
    // The file's contents are appended to the log and the file is then deleted; the last argument,
    // the extra details, is empty here.
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &exception, file, QString());

    ASSERT_EQ(mShown.size(), 1);
    EXPECT_TRUE(mShown.first().fromCrash);
    EXPECT_FALSE(BugReporter::HoldsReserve());
    EXPECT_FALSE(QFile::exists(file));
    const QStringList lines = mShown.first().log.split(QLatin1Char('\n'));
    // The head holds the exception's class, message and error number between the stack markers,
    // then the opening marker of the native stack.
    const QStringList head = {QStringLiteral("------> QV Stack: Begin <------"),
        QStringLiteral("Exception Type: std::runtime_error"), QStringLiteral("Message: the table is gone"),
        QStringLiteral("Error Number: 22"), QString(), QStringLiteral("------> QV Stack: End <------"), QString(),
        QStringLiteral("------> Mac Stack: Begin <------")};
    EXPECT_EQ(lines.mid(0, head.size()), head);
    // The tail holds the report's file name and its contents with "\r\n" turned into "\n"; the
    // trailing newline leaves a final empty line.
    const QStringList tail = {QStringLiteral("------> Mac Stack: End <------"),
        QStringLiteral("Crash Peport: extra.crash"), QStringLiteral("first"), QStringLiteral("second"), QString()};
    EXPECT_EQ(lines.mid(lines.size() - tail.size()), tail);
    EXPECT_GT(lines.size(), head.size() + tail.size()) << "the native stack has frames";
    // The debug log gets the same exception lines, then two empty lines.
    EXPECT_EQ(mLogged,
        (QStringList{QStringLiteral("Exception Type: std::runtime_error"), QStringLiteral("Message: the table is gone"),
            QStringLiteral("Error Number: 22"), QString(), QString()}));

    // Only the first crash of a run is handled.
    mLogged.clear();
    // A second crash, even one with new details, shows nothing and logs nothing.
    BugReporter::HandleCrash(QStringLiteral("C++ exception"), nullptr, QString(), QStringLiteral("more"));
    EXPECT_EQ(mShown.size(), 1);
    EXPECT_TRUE(mLogged.isEmpty());
}

TEST_F(CrashCaptureTest, ANativeCrashWithDetailsEndsWithThem)
{
    // With no exception, only the type line is written and there is no Message line; the details
    // follow an Extra Details marker at the very end.
    BugReporter::HandleCrash(QStringLiteral("C++ exception"), nullptr, QString(), QStringLiteral("one\ntwo"));
    ASSERT_EQ(mShown.size(), 1);
    const QString log = mShown.first().log;
    EXPECT_TRUE(log.startsWith(QStringLiteral("------> QV Stack: Begin <------\nException Type: C++ exception\n\n"
                                              "------> QV Stack: End <------\n")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Message: ")));
    EXPECT_TRUE(
        log.endsWith(QStringLiteral("------> Mac Stack: End <------\n\n------> Extra Details <------\none\ntwo")));
    // The last three logged lines are an empty line, the marker and the details, kept as a single
    // line.
    EXPECT_EQ(mLogged.mid(mLogged.size() - 3),
        (QStringList{QString(), QStringLiteral("------> Extra Details <------"), QStringLiteral("one\ntwo")}));
}

TEST_F(CrashCaptureTest, TheClassNameOfTheExceptionBeingHandled)
{
    try {
        throw std::out_of_range("index 7");
    } catch (...) {
        // Called inside the catch block, it names the exception's type and takes what() as the
        // message.
        const BugReporter::CrashException exception = BugReporter::CurrentException();
        EXPECT_EQ(exception.ClassName, QStringLiteral("std::out_of_range"));
        EXPECT_EQ(exception.Message, QStringLiteral("index 7"));
    }
    try {
        throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "writing");
    } catch (...) {
        // A system_error gives the value of its error code as ErrorNumber.
        EXPECT_EQ(BugReporter::CurrentException().ErrorNumber, ENOSPC);
    }
    try {
        throw 42;
    } catch (...) {
        // A thrown value that is not of class type is still named by its type.
        EXPECT_EQ(BugReporter::CurrentException().ClassName, QStringLiteral("int"));
    }
}

/*
 * Checks ToolRunner, which runs a program given by absolute path with an argument list and a
 * timeout. It returns a Result with an outcome, exit status, both output streams and a failure
 * reason. Most cases go through Script, which hands its text to /bin/sh -c. The tests cover
 * streams and status, arguments passed without shell interpretation, a tool flooding one pipe,
 * killing on timeout, each failure outcome, calls from a plain std::thread, and StartDetached with
 * IsRunning for programs that outlive the call.
 */
#include "platform/ToolRunner.h"

#include "support/WaitFor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <QtCore/QFileInfo>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <thread>

namespace {

const QString kShell = QStringLiteral("/bin/sh");

// Runs script through sh -c, using ToolRunner's own default timeout unless one is given.
ToolRunner::Result Script(const char* script, int timeoutMs = ToolRunner::DefaultTimeoutMs)
{
    return ToolRunner::Run(kShell, {QStringLiteral("-c"), QString::fromLatin1(script)}, timeoutMs);
}

// Ends a detached program together with what it started: it runs in a
// session and process group of its own.
void KillDetached(qint64 pid)
{
    // getpgid returns -1 for a process that has ended, and a group equal to the test's own would
    // kill the test. In both cases only the single pid is signalled; otherwise a negative pid
    // makes kill hit the whole group.
    const pid_t group = ::getpgid(pid_t(pid));
    if (group > 1 && group != ::getpgrp())
        ::kill(-group, SIGKILL);
    else
        ::kill(pid_t(pid), SIGKILL);
}

} // namespace

TEST(ToolRunner, HandsBackBothStreamsAndTheExitStatus)
{
    // The two streams arrive separately, and exit 3 is reported as status 3 with outcome Finished.
    const ToolRunner::Result result = Script("printf out; printf err >&2; exit 3");
    EXPECT_EQ(result.outcome, ToolRunner::Outcome::Finished);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.standardOutput, QByteArray("out"));
    EXPECT_EQ(result.standardError, QByteArray("err"));
}

TEST(ToolRunner, ArgumentsReachTheToolUntouched)
{
    // No shell sees the arguments: quotes, blanks and $ arrive as they are.
    const QStringList args{QStringLiteral("-c"), QStringLiteral("printf '%s|' \"$@\""), QStringLiteral("sh"),
        QStringLiteral("a b"), QStringLiteral("$HOME"), QStringLiteral("'; rm -rf x")};
    // Here sh is the tool: sh -c script sh a b … sets $0 to sh and $@ to the last three arguments,
    // which printf prints each followed by |.
    const ToolRunner::Result result = ToolRunner::Run(kShell, args);
    EXPECT_EQ(result.standardOutput, QByteArray("a b|$HOME|'; rm -rf x|"));
}

TEST(ToolRunner, AToolFillingOnePipeDoesNotStall)
{
    // 1 MB on standard error before anything on standard output.
    const ToolRunner::Result result = Script("head -c 1048576 /dev/zero | tr '\\0' e >&2; printf done", 20000);
    ASSERT_EQ(result.outcome, ToolRunner::Outcome::Finished);
    EXPECT_EQ(result.standardError.size(), 1048576);
    EXPECT_EQ(result.standardOutput, QByteArray("done"));
}

TEST(ToolRunner, AToolPastItsTimeOutIsKilled)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    QElapsedTimer clock;
    clock.start();
    const ToolRunner::Result result = ToolRunner::Run(
        kShell, {QStringLiteral("-c"), QStringLiteral("echo $$ > '%1'; exec sleep 30").arg(pidFile)}, 500);
    // Far below sleep's 30 s: the 500 ms timeout, not sleep, must end the run.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(result.outcome, ToolRunner::Outcome::TimedOut);
    EXPECT_EQ(result.status, -1);
    EXPECT_FALSE(result.failureReason.isEmpty());

    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(file.readAll().trimmed().toLongLong());
    ASSERT_GT(pid, 0);
    // Signal 0 only tests whether the pid exists; a nonzero return means the tool is gone.
    EXPECT_NE(::kill(pid, 0), 0) << "the tool still runs";
}

TEST(ToolRunner, FailuresAreReportedAsSuch)
{
    QTemporaryDir dir;
    const QString notExecutable = dir.filePath(QStringLiteral("tool"));
    QFile file(notExecutable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho hi\n");
    file.close();
    // Without the execute bit the file exists but cannot be launched, which must give LaunchFailed
    // rather than NotFound.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    struct Case
    {
        QString path;
        ToolRunner::Outcome outcome;
    };
    // An empty path, a bare name and a missing file are all NotFound, and every failure reports
    // status -1.
    const Case cases[] = {
        {QString(), ToolRunner::Outcome::NotFound},
        {QStringLiteral("sh"), ToolRunner::Outcome::NotFound}, // only absolute paths
        {dir.filePath(QStringLiteral("missing")), ToolRunner::Outcome::NotFound},
        {notExecutable, ToolRunner::Outcome::LaunchFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ToolRunner::Result result = ToolRunner::Run(c.path, {});
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.status, -1);
    }

    // The shell sends itself SIGSEGV, so death by signal must show as Crashed with status -1
    // instead of an exit code.
    const ToolRunner::Result crashed = Script("kill -SEGV $$");
    EXPECT_EQ(crashed.outcome, ToolRunner::Outcome::Crashed);
    EXPECT_EQ(crashed.status, -1);
}

TEST(ToolRunner, RunsOnAWorkerThread)
{
    ToolRunner::Result result;
    // The run is made from a std::thread with no Qt event loop of its own and must still finish
    // and collect output.
    std::thread worker([&] { result = Script("printf worker"); });
    worker.join();
    EXPECT_EQ(result.outcome, ToolRunner::Outcome::Finished);
    EXPECT_EQ(result.standardOutput, QByteArray("worker"));
}

TEST(ToolRunner, ADetachedProgramIsKnownByItsIdAndPathUntilItEnds)
{
    // The expected program path is the canonical one, with /bin/sleep resolved through any
    // symbolic links.
    const QString sleep = QFileInfo(QStringLiteral("/bin/sleep")).canonicalFilePath();
    qint64 pid = 0;
    // A script counts by its own path, not its interpreter's.
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("wait.sh"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nsleep 30\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(ToolRunner::StartDetached(script, {}, pid));
    // Ended before the check, so that a failed one leaves no program behind.
    const bool scriptSeen = QTest::qWaitFor([&] { return ToolRunner::IsRunning(pid, script); }, 5000);
    KillDetached(pid);
    ASSERT_TRUE(scriptSeen) << "the script is known by its own path";

    ASSERT_TRUE(ToolRunner::StartDetached(sleep, {QStringLiteral("30")}, pid));
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(ToolRunner::IsRunning(pid, sleep));
    // Another program behind the same id does not count.
    EXPECT_FALSE(ToolRunner::IsRunning(pid, QStringLiteral("/bin/true")));
    KillDetached(pid);
    // After the kill, IsRunning must turn false within the wait.
    CANTRELO_WAIT_TRUE(!ToolRunner::IsRunning(pid, sleep));

    // Like Run, StartDetached takes only absolute paths: a bare name fails, as does a path that
    // does not exist.
    EXPECT_FALSE(ToolRunner::StartDetached(QStringLiteral("sleep"), {}, pid));
    EXPECT_FALSE(ToolRunner::StartDetached(QStringLiteral("/no/such/tool"), {}, pid));
}

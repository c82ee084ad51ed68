// Two real programs of one user on a session bus of the test's own, both
// started through the start routine: the second hands its set to the first
// and ends.
#include "ProgramLaunch.h"

#include "support/WaitFor.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

QString MakeSet(const QString& folder)
{
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("media")));
    QFile setup(QDir(folder).filePath(QStringLiteral("setup.xml")));
    if (!setup.open(QIODevice::WriteOnly))
        return {};
    setup.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><songs/></root>\n");
    return QFileInfo(folder).canonicalFilePath();
}

// The first program, run by dbus-run-session on a bus of its own; it prints
// the bus's address before it starts.
class FirstProgram
{
public:
    ~FirstProgram()
    {
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        if (!session.waitForFinished(30'000))
            session.kill();
        session.waitForFinished(5000);
    }

    QString Output()
    {
        output += QString::fromUtf8(session.readAll());
        return output;
    }

    // The text after "<prefix> " on a line of its own; empty until it came.
    QString Line(const QString& prefix)
    {
        const QRegularExpression line(
            QStringLiteral("^") + QRegularExpression::escape(prefix) + QStringLiteral(" (.*)$"),
            QRegularExpression::MultilineOption);
        return line.match(Output()).captured(1);
    }

    QProcess session;
    qint64 pid = 0;

private:
    QString output;
};

TEST(SingleInstanceLaunchTest, ASecondLaunchHandsItsSetToTheRunningProgramAndEnds)
{
    const QString runner = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (runner.isEmpty())
        GTEST_SKIP() << "dbus-run-session is not installed (Debian package dbus-daemon)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString set = MakeSet(QDir(root.path()).filePath(QStringLiteral("Sets/Quiz Night")));
    ASSERT_FALSE(set.isEmpty());
    const QProcessEnvironment environment = ProgramLaunch::Environment(root.path());

    FirstProgram first;
    first.session.setProcessEnvironment(environment);
    first.session.setProcessChannelMode(QProcess::MergedChannels);
    first.session.start(runner,
        {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("echo \"bus $DBUS_SESSION_BUS_ADDRESS\"; exec \"$0\" serve"), ProgramLaunch::Program()});
    ASSERT_TRUE(first.session.waitForStarted(30'000));
    CANTRELO_WAIT_TRUE_FOR(!first.Line(QStringLiteral("serving")).isEmpty(), 60'000);
    first.pid = first.Line(QStringLiteral("serving")).toLongLong();
    const QString address = first.Line(QStringLiteral("bus"));
    ASSERT_FALSE(address.isEmpty()) << first.Output().toStdString();

    {
        // It owns the name: the desktop's way to reach it.
        QDBusConnection observer = QDBusConnection::connectToBus(address, QStringLiteral("observer"));
        ASSERT_TRUE(observer.isConnected());
        EXPECT_TRUE(observer.interface()->isServiceRegistered(QStringLiteral("app.cantrelo.Cantrelo")).value());
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("observer"));

    // What starting this executable costs by itself (it ends at once
    // without arguments): a sanitizer build takes most of a second for it.
    QProcess bare;
    QElapsedTimer bareClock;
    bareClock.start();
    bare.start(ProgramLaunch::Program(), {});
    ASSERT_TRUE(bare.waitForFinished(30'000));
    const qint64 bareStart = bareClock.elapsed();

    QProcessEnvironment onTheBus = environment;
    onTheBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    QProcess second;
    second.setProcessEnvironment(onTheBus);
    second.setProcessChannelMode(QProcess::MergedChannels);
    // A relative path, as a file manager's command line may give it.
    second.setWorkingDirectory(QDir(root.path()).filePath(QStringLiteral("Sets")));
    QElapsedTimer clock;
    clock.start();
    second.start(ProgramLaunch::Program(), {QStringLiteral("serve"), QStringLiteral("Quiz Night")});
    ASSERT_TRUE(second.waitForFinished(30'000));
    const qint64 elapsed = clock.elapsed();
    const QString secondOutput = QString::fromUtf8(second.readAll());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << secondOutput.toStdString();
    EXPECT_LT(elapsed, bareStart + 1000) << "the second program ends within a second of its start (" << bareStart
                                         << " ms)";
    EXPECT_FALSE(secondOutput.contains(QStringLiteral("serving")))
        << "it does not start: " << secondOutput.toStdString();

    CANTRELO_WAIT_EQ_FOR(first.Line(QStringLiteral("editor")), set, 10'000);
    EXPECT_FALSE(first.Output().contains(QStringLiteral("modal "))) << first.Output().toStdString();
}

} // namespace

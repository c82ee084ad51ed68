/*
 * Tests for DebugLog. Write sends a line to the log file and to standard error, while WriteToFile
 * writes only to the file, and each file entry is prefixed with a time stamp from
 * MicrosecondClock. InstallMessageHandler logs Qt messages while forwarding them to the handler
 * installed before it. Tests that set a log path clear it again with an empty one. Standard error
 * is captured by pointing its descriptor at a file and back. A log path that is not a regular file
 * is left as it is, and the run logs to standard error.
 */
#include "platform/DebugLog.h"

#include "platform/ApplicationInfo.h"
#include "platform/MicrosecondClock.h"
#include "support/SpecialFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTemporaryFile>
#include <QtCore/QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

TEST(DebugLog, LinesGoToTheProgramsLogFileUnderTheStateFolder)
{
    const QString path = DebugLog::LogFilePath();
    // The log lives under the XDG state folder, in a folder named by the bundle identifier.
    EXPECT_TRUE(path.startsWith(qEnvironmentVariable("XDG_STATE_HOME") + QLatin1Char('/')
        + ApplicationInfo::BundleIdentifier() + QLatin1Char('/')))
        << path.toStdString();

    QStringList observed;
    // The observer receives each line as written, without the time stamp the file adds.
    DebugLog::SetObserverForTesting([&](const QString& line) { observed.append(line); });
    DebugLog::Write(QStringLiteral("first line"));
    DebugLog::Write(QStringLiteral("second, with ünïcode"));
    DebugLog::SetObserverForTesting({});
    EXPECT_EQ(observed, (QStringList{QStringLiteral("first line"), QStringLiteral("second, with ünïcode")}));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    // File entries have a time stamp and a space before the text, hence the leading space;
    // endsWith shows the second line was appended last.
    EXPECT_TRUE(content.contains(QStringLiteral(" first line\n")));
    EXPECT_TRUE(content.endsWith(QStringLiteral(" second, with ünïcode\n")));
    // The file must be neither readable nor writable by other users.
    EXPECT_FALSE(file.permissions() & (QFile::ReadOther | QFile::WriteOther));
}

TEST(DebugLog, QuietEntriesReachTheFileButNotTheTerminal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    const QString terminal = dir.filePath(QStringLiteral("stderr.txt"));
    DebugLog::SetLogFilePath(path);
    // Flushing first keeps earlier buffered output out of the capture file.
    std::fflush(stderr);
    // A duplicate of the real descriptor is kept so that it can be put back on descriptor 2
    // afterwards.
    const int saved = ::dup(STDERR_FILENO);
    const int capture = ::open(terminal.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(capture, 0);
    ::dup2(capture, STDERR_FILENO);
    DebugLog::WriteToFile(QStringLiteral("quiet entry"));
    DebugLog::Write(QStringLiteral("loud entry"));
    // Flushing again lands everything written in the capture file before descriptor 2 is restored.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(capture);
    DebugLog::SetLogFilePath(QString());

    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    EXPECT_TRUE(logged.contains(" quiet entry\n"));
    EXPECT_TRUE(logged.contains(" loud entry\n"));
    QFile shown(terminal);
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    // The terminal gets only the loud entry, and it carries no time stamp there.
    EXPECT_EQ(shown.readAll(), QByteArray("loud entry\n"));
}

// What the action writes to standard error.
QByteArray StandardErrorOf(const std::function<void()>& action)
{
    QTemporaryFile capture;
    // If no temporary file can be opened, the result is empty and the action is never run.
    if (!capture.open())
        return {};
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The write position sits at the end after the action, so the file is rewound before reading.
    capture.seek(0);
    return capture.readAll();
}

TEST(DebugLog, ALogThatIsNoRegularFileIsLeftAloneAndTheRunLogsToTheTerminal)
{
    const struct
    {
        const char* name;
        bool fifo;
    } cases[] = {{"a FIFO", true}, {"a folder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Cantrelo.log"));
        // The log path is made a FIFO or a folder before DebugLog is pointed at it.
        ASSERT_TRUE(c.fifo ? SpecialFiles::MakeFifo(path) : QDir().mkpath(path));
        DebugLog::SetLogFilePath(path);
        bool released = false;
        const QByteArray shown = StandardErrorOf([&] {
            SpecialFiles::FifoReleaser releaser(path);
            DebugLog::WriteToFile(QStringLiteral("quiet entry"));
            DebugLog::Write(QStringLiteral("loud entry"));
            released = releaser.Released();
        });
        DebugLog::SetLogFilePath(QString());
        EXPECT_FALSE(released) << "the FIFO was opened";
        // The path is still of the same kind afterwards, so nothing replaced or removed it.
        EXPECT_EQ(SpecialFiles::KindAt(path), QLatin1String(c.fifo ? "fifo" : "folder"));
        // One notice naming the path comes first, then both entries, the quiet one included, all
        // without time stamps.
        EXPECT_EQ(shown,
            "The log file " + QFile::encodeName(path)
                + " is not a regular file; this run logs to standard error only.\nquiet entry\nloud entry\n");
    }
}

} // namespace

namespace {

// Messages that reached the handler installed before DebugLog's, in order.
QStringList gForwarded;

void RecordingHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    gForwarded.append(message);
}

// The category's name shows up in the logged entry after the level.
Q_LOGGING_CATEGORY(lcLogTest, "cantrelo.test.log")

TEST(DebugLog, EntriesAreStampedWithTheClocksTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    DebugLog::SetLogFilePath(path);
    // Only Now is replaced; the fixed time is written as an ISO-8601 stamp with milliseconds,
    // followed by a space and the text.
    MicrosecondClock::SetSource(
        {.Microseconds = {}, .Now = [] { return QDateTime(QDate(2026, 1, 5), QTime(8, 0, 1, 250)); }});
    DebugLog::WriteToFile(QStringLiteral("quiet entry"));
    DebugLog::Write(QStringLiteral("loud entry"));
    MicrosecondClock::SetSource({});
    DebugLog::SetLogFilePath(QString());

    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(),
        QByteArray("2026-01-05T08:00:01.250 quiet entry\n"
                   "2026-01-05T08:00:01.250 loud entry\n"));
}

TEST(DebugLog, QtMessagesAreLoggedAndStillReachTheEarlierHandler)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    DebugLog::SetLogFilePath(path);
    gForwarded.clear();
    // The recorder is installed first so that DebugLog has an earlier handler to forward to; the
    // original is kept for restoring.
    const QtMessageHandler original = qInstallMessageHandler(&RecordingHandler);
    DebugLog::InstallMessageHandler();
    DebugLog::InstallMessageHandler(); // a second install adds no second entry

    qWarning("plain warning");
    qCWarning(lcLogTest) << "categorised" << 42;
    qCritical("critical one");
    qInfo("for information");
    qDebug("chatter");

    DebugLog::RemoveMessageHandler();
    qWarning("after removal");
    // qInstallMessageHandler returns the handler it replaces, so getting the recorder back shows
    // that removal restored it, and the same call puts the original back.
    EXPECT_EQ(qInstallMessageHandler(original), &RecordingHandler) << "removal restores the earlier handler";
    DebugLog::SetLogFilePath(QString());

    // Every message is forwarded, the debug one and the one after removal included.
    EXPECT_EQ(gForwarded,
        (QStringList{QStringLiteral("plain warning"), QStringLiteral("categorised 42"), QStringLiteral("critical one"),
            QStringLiteral("for information"), QStringLiteral("chatter"), QStringLiteral("after removal")}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList entries;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        entries.append(line.section(QLatin1Char(' '), 1)); // without the time stamp
    // The file holds the warning, the categorised warning with its category, the critical and the
    // info message; the debug message and anything after removal are not logged.
    EXPECT_EQ(entries,
        (QStringList{QStringLiteral("Warning: plain warning"),
            QStringLiteral("Warning cantrelo.test.log: categorised 42"), QStringLiteral("Critical: critical one"),
            QStringLiteral("Info: for information")}));
}

} // namespace

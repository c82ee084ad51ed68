#include "platform/DebugLog.h"

#include "platform/ApplicationInfo.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtGlobal>

#include <gtest/gtest.h>

namespace {

TEST(DebugLog, LinesGoToTheProgramsLogFileUnderTheStateFolder)
{
    const QString path = DebugLog::LogFilePath();
    EXPECT_TRUE(path.startsWith(qEnvironmentVariable("XDG_STATE_HOME") + QLatin1Char('/')
                                + ApplicationInfo::BundleIdentifier() + QLatin1Char('/')))
        << path.toStdString();

    QStringList observed;
    DebugLog::SetObserverForTesting([&](const QString& line) { observed.append(line); });
    DebugLog::Write(QStringLiteral("first line"));
    DebugLog::Write(QStringLiteral("second, with ünïcode"));
    DebugLog::SetObserverForTesting({});
    EXPECT_EQ(observed, (QStringList{QStringLiteral("first line"), QStringLiteral("second, with ünïcode")}));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(content.contains(QStringLiteral(" first line\n")));
    EXPECT_TRUE(content.endsWith(QStringLiteral(" second, with ünïcode\n")));
    EXPECT_FALSE(file.permissions() & (QFile::ReadOther | QFile::WriteOther));
}

} // namespace

namespace {

QStringList gForwarded;

void RecordingHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    gForwarded.append(message);
}

Q_LOGGING_CATEGORY(lcLogTest, "cantrelo.test.log")

TEST(DebugLog, QtMessagesAreLoggedAndStillReachTheEarlierHandler)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    DebugLog::SetLogFilePathForTesting(path);
    gForwarded.clear();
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
    EXPECT_EQ(qInstallMessageHandler(original), &RecordingHandler) << "removal restores the earlier handler";
    DebugLog::SetLogFilePathForTesting(QString());

    EXPECT_EQ(gForwarded, (QStringList{QStringLiteral("plain warning"), QStringLiteral("categorised 42"),
                              QStringLiteral("critical one"), QStringLiteral("for information"),
                              QStringLiteral("chatter"), QStringLiteral("after removal")}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList entries;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        entries.append(line.section(QLatin1Char(' '), 1)); // without the time stamp
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Warning: plain warning"),
                           QStringLiteral("Warning cantrelo.test.log: categorised 42"),
                           QStringLiteral("Critical: critical one"), QStringLiteral("Info: for information")}));
}

} // namespace

#include "platform/DebugLog.h"

#include "platform/ApplicationInfo.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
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

#include "platform/ApplicationInfo.h"

#include <QtCore/QtGlobal>

#include <gtest/gtest.h>

TEST(ApplicationInfo, ServerURLComesFromTheEnvironmentWithoutTrailingSlash)
{
    const QByteArray saved = qgetenv("CANTRELO_SERVER_URL");
    qputenv("CANTRELO_SERVER_URL", "http://127.0.0.1:8080//");
    EXPECT_EQ(ApplicationInfo::ServerBaseURL(), QStringLiteral("http://127.0.0.1:8080"));
    qunsetenv("CANTRELO_SERVER_URL");
    EXPECT_TRUE(ApplicationInfo::ServerBaseURL().startsWith(QStringLiteral("https://")));
    qputenv("CANTRELO_SERVER_URL", saved);
}

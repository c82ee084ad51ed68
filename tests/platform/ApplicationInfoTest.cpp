/*
 * Tests for ApplicationInfo's server addresses. The base comes from CANTRELO_SERVER_URL with its
 * trailing slashes trimmed, and ServerURL joins a path and query items onto it. Each test saves
 * the variable first and puts it back at the end.
 */
#include "platform/ApplicationInfo.h"

#include <QtCore/QUrlQuery>
#include <QtCore/QtGlobal>

#include <gtest/gtest.h>

TEST(ApplicationInfo, ServerURLComesFromTheEnvironmentWithoutTrailingSlash)
{
    const QByteArray saved = qgetenv("CANTRELO_SERVER_URL");
    // Both trailing slashes are removed, not only one.
    qputenv("CANTRELO_SERVER_URL", "http://127.0.0.1:8080//");
    EXPECT_EQ(ApplicationInfo::ServerBaseURL(), QStringLiteral("http://127.0.0.1:8080"));
    qunsetenv("CANTRELO_SERVER_URL");
    // With the variable unset, the base falls back to a built-in https address.
    EXPECT_TRUE(ApplicationInfo::ServerBaseURL().startsWith(QStringLiteral("https://")));
    qputenv("CANTRELO_SERVER_URL", saved);
}

TEST(ApplicationInfo, ServerAddressesKeepTheBaseAndEncodeEveryQueryValue)
{
    const QByteArray saved = qgetenv("CANTRELO_SERVER_URL");
    const struct
    {
        const char* base;
        const char* path;
        ApplicationInfo::QueryItems query;
        const char* url;
    } cases[] = {
        {"http://127.0.0.1:8080/", "/support/", {}, "http://127.0.0.1:8080/support/"},
        {"https://example.com/sub", "/index.php/Cantrelo", {}, "https://example.com/sub/index.php/Cantrelo"},
        {"http://127.0.0.1:8080", "/versions.php",
            {{QStringLiteral("a"), QStringLiteral("1+1=2 & more")},
                {QStringLiteral("b"), QStringLiteral("Gr\u00FC\u00DFe/100%?#")}, {QStringLiteral("c"), QString()},
                {QStringLiteral("d"), QStringLiteral("-._~!$'()*,;:@")}},
            "http://127.0.0.1:8080/versions.php?a=1%2B1%3D2%20%26%20more&b=Gr%C3%BC%C3%9Fe%2F100%25%3F%23&c="
            "&d=-._~%21%24%27%28%29%2A%2C%3B%3A%40"},
        {"http://[::1]:99", "/support/autocrashreporter.php", {{QStringLiteral("method"), QStringLiteral("post")}},
            "http://[::1]:99/support/autocrashreporter.php?method=post"},
    };
    for (const auto& c : cases) {
        qputenv("CANTRELO_SERVER_URL", c.base);
        const QUrl url = ApplicationInfo::ServerURL(QString::fromLatin1(c.path), c.query);
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromLatin1(c.url)) << c.url;
    }
    qputenv("CANTRELO_SERVER_URL", "http://127.0.0.1:8080");
    // Decoding gives the original value back, so the encoded "+" is not read as a space.
    const QUrlQuery parsed(ApplicationInfo::ServerURL(QStringLiteral("/"), cases[2].query));
    EXPECT_EQ(parsed.queryItemValue(QStringLiteral("a"), QUrl::FullyDecoded), QStringLiteral("1+1=2 & more"));
    qputenv("CANTRELO_SERVER_URL", saved);
}

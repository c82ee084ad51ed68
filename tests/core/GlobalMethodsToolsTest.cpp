/*
 * Checks TaskExecVLX, which runs a tool with arguments and returns its exit status and output.
 * Shell scripts control what goes to stdout and stderr and how the tool exits. The tests cover
 * which stream becomes the output, line-ending normalisation, a missing tool, a timeout, and the
 * user information read from the environment.
 */
#include "core/GlobalMethodsTools.h"

#include "PreferencesTestScope.h"
#include "core/CorePreferences.h"
#include "platform/DebugLog.h"

#include <gtest/gtest.h>

namespace {

const QString kShell = QStringLiteral("/bin/sh");

// Runs the script through "/bin/sh -c" with a 120000 ms timeout unless the caller gives another.
qint32 RunScript(const char* script, QString& output, bool normalise = false, int timeoutMs = 120000)
{
    return GlobalMethods::TaskExecVLX(
        kShell, {QStringLiteral("-c"), QString::fromLatin1(script)}, output, normalise, timeoutMs);
}

} // namespace

TEST(GlobalMethodsTools, TheOutputFollowsTheExitStatus)
{
    struct Case
    {
        const char* script;
        qint32 status;
        const char* output;
    };
    // stderr becomes the output only when the exit status is non-zero and stdout is empty.
    // Otherwise stdout is the output, even when it is empty.
    const Case cases[] = {
        {"printf 'only error' >&2; exit 1", 1, "only error"},
        {"printf 'only error' >&2; exit 0", 0, ""},
        {"printf out; printf err >&2; exit 2", 2, "out"},
        {"printf out; printf err >&2", 0, "out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Pre-filled so each case also shows that the old text is replaced.
        QString output = QStringLiteral("left over");
        EXPECT_EQ(RunScript(c.script, output), c.status);
        EXPECT_EQ(output, QString::fromLatin1(c.output));
    }
}

TEST(GlobalMethodsTools, NormalisingMakesPlatformLineEndings)
{
    QString output;
    // With normalising on, both CRLF and a lone CR become "\n".
    EXPECT_EQ(RunScript("printf 'a\\r\\nb\\rc\\n'", output, true), 0);
    EXPECT_EQ(output, QStringLiteral("a\nb\nc\n"));
    EXPECT_EQ(RunScript("printf 'a\\r\\nb'", output, false), 0);
    EXPECT_EQ(output, QStringLiteral("a\r\nb"));
}

TEST(GlobalMethodsTools, AMissingToolIsLoggedOnlyWhileDebugging)
{
    PreferencesTestScope scope;
    QStringList logged;
    DebugLog::SetObserverForTesting([&](const QString& line) { logged << line; });
    const QString missing = QStringLiteral("/nonexistent/tool");
    const QString expected = QStringLiteral("Failed to execute the command was the tool was not found: ") + missing;

    QString output;
    // A missing tool returns -1 and puts the message into the output. Nothing is logged while
    // ShowDebugMenu is off.
    EXPECT_EQ(GlobalMethods::TaskExecVLX(missing, {}, output, false), -1);
    EXPECT_EQ(output, expected);
    EXPECT_TRUE(logged.isEmpty());

    CorePreferences::SetPrefsValue(QStringLiteral("ShowDebugMenu"), true, false);
    EXPECT_EQ(GlobalMethods::TaskExecVLX(missing, {}, output, false), -1);
    EXPECT_EQ(logged, QStringList{expected});
    DebugLog::SetObserverForTesting({});
}

TEST(GlobalMethodsTools, AToolThatRunsTooLongFails)
{
    QStringList logged;
    DebugLog::SetObserverForTesting([&](const QString& line) { logged << line; });
    QString output;
    // With a 300 ms limit against a 30 s sleep, the run returns -1 and the output mentions "did
    // not finish". exec makes sleep replace the shell process.
    EXPECT_EQ(RunScript("printf partial; exec sleep 30", output, false, 300), -1);
    EXPECT_TRUE(output.contains(QLatin1String("did not finish"))) << output.toStdString();
    // This scope-less test expects exactly one log line for the timeout.
    EXPECT_EQ(logged.size(), 1);
    DebugLog::SetObserverForTesting({});
}

TEST(GlobalMethodsTools, UserInfoHasANameAndAnAddress)
{
    const QByteArray saved = qgetenv("EMAIL");
    // The second entry of GetUserInfo() is the address taken from EMAIL. The previous value is
    // restored, or unset, afterwards.
    qputenv("EMAIL", "player@example.org");
    const QStringList info = GlobalMethods::GetUserInfo();
    ASSERT_EQ(info.size(), 2);
    EXPECT_EQ(info[1], QStringLiteral("player@example.org"));
    if (saved.isEmpty())
        qunsetenv("EMAIL");
    else
        qputenv("EMAIL", saved);
}

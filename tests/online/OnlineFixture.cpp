/*
 * Sets up and tears down what every online test shares: a scoped preferences store loaded fresh, a
 * local HTTP server, a question answerer, a debug-log observer that appends each line to logged,
 * and a two-second socket time-out. TearDown undoes these in reverse order once every top-level
 * window is closed.
 */
#include "OnlineFixture.h"

#include "core/Questions.h"
#include "online/HTTPSocketVLX.h"
#include "platform/DebugLog.h"
#include "platform/PreferencesDomain.h"

void OnlineFixture::SetUp()
{
    preferences = std::make_unique<PreferencesTestScope>();
    CorePreferences::Load();
    server = std::make_unique<CantreloTest::LocalHTTPServer>();
    Questions::SetAsker(Answerer());
    DebugLog::SetObserverForTesting([this](const QString& line) { logged.append(line); });
    HTTPSocketVLX::SetDefaultTimeoutMsForTesting(2000);
}

void OnlineFixture::TearDown()
{
    // Windows close first, while the answerer, log observer and server are still in place, so
    // anything they raise on closing still reaches the test's hooks.
    CantreloTest::CloseAllWindows(CantreloTest::WindowsToClose::EveryTopLevelWidget);
    HTTPSocketVLX::SetDefaultTimeoutMsForTesting(0);
    DebugLog::SetObserverForTesting({});
    Questions::SetAsker({});
    server.reset();
    preferences.reset();
}

QVariant OnlineFixture::Stored(const QString& key)
{
    return PreferencesDomain::CopyValue(key, PreferencesDomain::Scope::CurrentUser);
}

QString OnlineFixture::URL(const QString& path) const
{
    // For example, "/versions.php" becomes the server's base URL followed by
    // "/versions.php?fullappname=Cantrelo&appversion=1.0.0".
    return server->BaseURL() + path + QStringLiteral("?fullappname=Cantrelo&appversion=1.0.0");
}

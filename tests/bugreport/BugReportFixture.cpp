/*
 * Sets up and takes down the state shared by bug report tests, and decodes the form bodies that
 * tests read back from the local server. SetUp creates the preferences scope, the server, the
 * environment values, the answerer and the log path. TearDown undoes them, closing windows first
 * and freeing the server and preferences last.
 */
#include "BugReportFixture.h"

#include "core/CorePreferences.h"
#include "core/Questions.h"
#include "online/HTTPSocketVLX.h"
#include "platform/DebugLog.h"
#include "support/CloseAllWindows.h"

#include <QtCore/QUrl>

void BugReportFixture::SetUp()
{
    // The folder is made with the fixture, so if it failed, setup stops before anything else
    // changes.
    ASSERT_TRUE(temp.isValid());
    preferences = std::make_unique<PreferencesTestScope>();
    // Loads only once the test preferences scope exists.
    CorePreferences::Load();
    server = std::make_unique<CantreloTest::LocalHTTPServer>();
    qputenv("CANTRELO_SERVER_URL", server->BaseURL().toUtf8());
    qputenv("EMAIL", "ann@example.org");
    Questions::SetAsker(Answerer());
    DebugLog::SetLogFilePath(LogFile());
    HTTPSocketVLX::SetDefaultTimeoutMsForTesting(2000);
}

void BugReportFixture::TearDown()
{
    // Windows are closed before the server and preferences are freed.
    CantreloTest::CloseAllWindows(CantreloTest::WindowsToClose::EveryTopLevelWidget);
    HTTPSocketVLX::SetDefaultTimeoutMsForTesting(0);
    DebugLog::SetLogFilePath(QString());
    Questions::SetAsker({});
    qunsetenv("CANTRELO_SERVER_URL");
    qunsetenv("EMAIL");
    server.reset();
    preferences.reset();
}

QList<CantreloTest::LocalHTTPServer::Request> BugReportFixture::Uploads() const
{
    return server->RequestsFor(QString::fromLatin1(UploadPath));
}

QString BugReportFixture::LogFile() const
{
    return temp.filePath(QStringLiteral("Cantrelo.log"));
}

// Splits on '&', turns '+' into spaces before percent-decoding so that an encoded '%2B' stays a
// plus, and splits each pair at its first '='. A pair without '=' gives an index of -1: left(-1)
// and mid(0) are both the whole pair, so the name and the value are both that text.
QList<QPair<QString, QString>> DecodedFields(const QByteArray& body)
{
    QList<QPair<QString, QString>> fields;
    for (QByteArray pair : body.split('&')) {
        pair.replace('+', ' ');
        const qsizetype equals = pair.indexOf('=');
        fields.append({QUrl::fromPercentEncoding(pair.left(equals)), QUrl::fromPercentEncoding(pair.mid(equals + 1))});
    }
    return fields;
}

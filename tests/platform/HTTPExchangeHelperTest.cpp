#include "platform/HTTPExchange.h"
#include "platform/HTTPExchangeWire.h"

#include "support/LocalHTTPServer.h"
#include "support/WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

using CantreloTest::LocalHTTPServer;

namespace {

QString HelperFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("cantrelo-http"));
}

// However the exchange ends early, its helper goes, and with it the
// connection to a server that never answers.
TEST(HTTPExchangeHelper, AConnectionEndsWithTheExchangeThatMadeIt)
{
    const struct
    {
        const char* name;
        bool destroyed; // else aborted
    } cases[] = {{"an aborted exchange", false}, {"a destroyed exchange", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHTTPServer server;
        server.mode = LocalHTTPServer::Mode::Silent;
        auto exchange = std::make_unique<HTTPExchange>();
        HTTPExchange::Request request;
        request.URL = QUrl(server.BaseURL() + QStringLiteral("/feed"));
        exchange->Start(request);
        CANTRELO_WAIT_EQ(server.openConnections.load(), 1);
        if (c.destroyed)
            exchange.reset();
        else
            exchange->Abort();
        CANTRELO_WAIT_EQ(server.openConnections.load(), 0);
    }
}

// A program that crashes leaves no helper talking to the server: the helper
// ends when its input does, and it refuses input that is no request.
TEST(HTTPExchangeHelper, TheHelperEndsWithItsInput)
{
    LocalHTTPServer server;
    server.mode = LocalHTTPServer::Mode::Silent;
    HTTPExchange::Request request;
    request.URL = QUrl(server.BaseURL() + QStringLiteral("/feed"));
    QProcess helper;
    helper.start(HelperFile(), {});
    ASSERT_TRUE(helper.waitForStarted(5000)) << helper.errorString().toStdString();
    helper.write(
        HTTPExchangeWire::Frame(HTTPExchangeWire::Message::Request, HTTPExchangeWire::RequestPayload(request)));
    CANTRELO_WAIT_EQ(server.openConnections.load(), 1);
    helper.closeWriteChannel();
    CANTRELO_WAIT_TRUE(helper.state() == QProcess::NotRunning);
    CANTRELO_WAIT_EQ(server.openConnections.load(), 0);

    QProcess refused;
    refused.start(HelperFile(), {});
    ASSERT_TRUE(refused.waitForStarted(5000));
    refused.write(HTTPExchangeWire::Frame(HTTPExchangeWire::Message::Body, "no request"));
    refused.closeWriteChannel();
    ASSERT_TRUE(refused.waitForFinished(5000));
    EXPECT_EQ(refused.exitCode(), 2);
    EXPECT_TRUE(refused.readAllStandardOutput().isEmpty());
    EXPECT_EQ(server.connections.load(), 1);
}

} // namespace

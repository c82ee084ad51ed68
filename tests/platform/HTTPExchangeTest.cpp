#include "platform/HTTPExchange.h"

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers each request with what the script gives for its raw bytes, and
// keeps every request as it came.
class ScriptedServer : public QTcpServer
{
public:
    explicit ScriptedServer(std::function<QByteArray(const QByteArray& request)> script)
        : mScript(std::move(script))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                Serve(socket);
        });
    }

    QString BaseURL() const { return QStringLiteral("http://127.0.0.1:") + QString::number(serverPort()); }

    QList<QByteArray> requests;

private:
    void Serve(QTcpSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            const QByteArray head = buffer->left(headEnd).toLower();
            const qsizetype at = head.indexOf("content-length: ");
            const qsizetype length = at < 0 ? 0 : head.mid(at + 16, head.indexOf('\r', at) - at - 16).toLongLong();
            if (buffer->size() < headEnd + 4 + length)
                return;
            requests.append(*buffer);
            socket->write(mScript(*buffer));
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    std::function<QByteArray(const QByteArray&)> mScript;
};

QByteArray Reply(int status, const QByteArray& fields, const QByteArray& body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\n" + fields
        + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

struct Outcome
{
    HTTPExchange::Failure failure = HTTPExchange::Failure::None;
    QByteArray body;
};

Outcome Exchange(HTTPExchange::Request request)
{
    HTTPExchange exchange;
    Outcome run;
    QObject::connect(&exchange, &HTTPExchange::BodyReceived, [&](const QByteArray& data) { run.body += data; });
    QSignalSpy finished(&exchange, &HTTPExchange::Finished);
    exchange.Start(request);
    EXPECT_TRUE(finished.wait(5000));
    EXPECT_FALSE(exchange.Running());
    if (!finished.isEmpty())
        run.failure = finished.first().first().value<HTTPExchange::Failure>();
    return run;
}

TEST(HTTPExchangeTest, FollowsOnlyRedirectsToItsOwnServer)
{
    ScriptedServer server([](const QByteArray& request) {
        if (request.startsWith("POST /moved "))
            return Reply(302, "Location: /here?x=1\r\n", "moved");
        if (request.startsWith("POST /kept "))
            return Reply(307, "Location: /here\r\n", {});
        if (request.startsWith("POST /away "))
            return Reply(301, "Location: http://127.0.0.2:9/\r\n", {});
        if (request.contains(" /loop "))
            return Reply(302, "Location: /loop\r\n", {});
        return Reply(200, {}, "arrived");
    });
    ASSERT_TRUE(server.isListening());
    const struct
    {
        const char* name;
        const char* path;
        bool follow;
        HTTPExchange::Failure failure;
        QByteArray body;
        QByteArray lastRequestStart;
    } cases[] = {
        {"a POST moved with 302 goes on as a GET", "/moved", true, HTTPExchange::Failure::None, "arrived",
            "GET /here?x=1 HTTP/1.1\r\n"},
        {"307 keeps the method and the body", "/kept", true, HTTPExchange::Failure::None, "arrived",
            "POST /here HTTP/1.1\r\n"},
        {"another server is refused", "/away", true, HTTPExchange::Failure::Protocol, "", "POST /away "},
        {"a loop ends", "/loop", true, HTTPExchange::Failure::Protocol, "", "GET /loop "},
        {"unfollowed, the redirect is the reply", "/moved", false, HTTPExchange::Failure::None, "moved",
            "POST /moved "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.requests.clear();
        HTTPExchange::Request request;
        request.Method = "POST";
        request.URL = QUrl(server.BaseURL() + QLatin1String(c.path));
        request.Body = "a=b";
        request.Fields = {{"Content-Type", "application/x-www-form-urlencoded"}};
        request.FollowSameOriginRedirects = c.follow;
        const Outcome run = Exchange(request);
        EXPECT_EQ(run.failure, c.failure);
        EXPECT_EQ(run.body, c.body);
        ASSERT_FALSE(server.requests.isEmpty());
        EXPECT_TRUE(server.requests.last().startsWith(c.lastRequestStart)) << server.requests.last().toStdString();
        if (QByteArray(c.path) == "/loop") {
            EXPECT_EQ(server.requests.size(), HTTPExchange::kMaximumRedirects + 1);
        }
        if (QByteArray(c.path) == "/kept") {
            EXPECT_TRUE(server.requests.last().endsWith("\r\n\r\na=b"));
        }
    }
}

TEST(HTTPExchangeTest, WritesItsOwnFramingAndNoInjectedLine)
{
    ScriptedServer server([](const QByteArray&) { return Reply(200, {}, "ok"); });
    HTTPExchange::Request request;
    request.Method = "POST";
    request.URL = QUrl(server.BaseURL() + QStringLiteral("/sync.php?a=%20b"));
    request.Body = "x=1";
    request.Fields = {
        {"Accept", "*/*"},
        {"X-Evil", "1\r\nX-Injected: yes"},
        {"Content-Length", "999"},
        {"Host", "elsewhere.example"},
    };
    EXPECT_EQ(Exchange(request).failure, HTTPExchange::Failure::None);
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray expected =
        "POST /sync.php?a=%20b HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server.serverPort())
        + "\r\nAccept: */*\r\nContent-Length: 3\r\nConnection: close\r\n\r\nx=1";
    EXPECT_EQ(server.requests.first(), expected);
}

TEST(HTTPExchangeTest, AnHTTPProxyIsAskedForTheWholeAddress)
{
    ScriptedServer proxy([](const QByteArray&) { return Reply(200, {}, "via proxy"); });
    HTTPExchange::Request request;
    request.URL = QUrl(QStringLiteral("http://updates.invalid:8080/versions.php?v=1"));
    request.Proxy = QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.serverPort());
    const Outcome run = Exchange(request);
    EXPECT_EQ(run.failure, HTTPExchange::Failure::None);
    EXPECT_EQ(run.body, QByteArray("via proxy"));
    ASSERT_EQ(proxy.requests.size(), 1);
    EXPECT_TRUE(proxy.requests.first().startsWith(
        "GET http://updates.invalid:8080/versions.php?v=1 HTTP/1.1\r\nHost: updates.invalid:8080\r\n"));
}

TEST(HTTPExchangeTest, AbortedOrRefusedAddressesReportAsTheySay)
{
    {
        ScriptedServer server([](const QByteArray&) { return Reply(200, {}, "late"); });
        HTTPExchange exchange;
        QSignalSpy finished(&exchange, &HTTPExchange::Finished);
        HTTPExchange::Request request;
        request.URL = QUrl(server.BaseURL() + QStringLiteral("/"));
        exchange.Start(request);
        exchange.Abort();
        EXPECT_FALSE(finished.wait(300)) << "an aborted exchange tells nothing";
    }
    HTTPExchange::Request notWeb;
    notWeb.URL = QUrl(QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(Exchange(notWeb).failure, HTTPExchange::Failure::Protocol);
}

} // namespace

/*
 * Tests HTTPExchange against a ScriptedServer, a bare QTcpServer whose reply comes from a function
 * of the raw request, and against LocalHTTPServer modes that answer normally, stay silent or drip.
 * Exchange runs one request to completion, gathering the body chunks and the failure carried by
 * Finished. The tests cover which redirects are followed, the exact bytes written, requests
 * through a plain proxy, refused schemes and time-outs. They also check that Finished is told
 * once, from the event loop after the call that ended the exchange, and not for an exchange that
 * was aborted or replaced.
 */
#include "platform/HTTPExchange.h"

#include "support/LocalHTTPServer.h"
#include "support/WaitFor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using CantreloTest::LocalHTTPServer;

namespace {

// Answers each request with what the script gives for its raw bytes, and
// keeps every request as it came.
class ScriptedServer : public QTcpServer
{
public:
    // Listening on port 0 picks any free port, which serverPort and BaseURL report; whether listen
    // succeeded is left to the test to check.
    explicit ScriptedServer(std::function<QByteArray(const QByteArray& request)> script)
        : mScript(std::move(script))
    {
        listen(QHostAddress::LocalHost);
        // The loop drains every pending socket, since one newConnection signal can stand for
        // several connections.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                Serve(socket);
        });
    }

    QString BaseURL() const { return QStringLiteral("http://127.0.0.1:") + QString::number(serverPort()); }

    // Each complete raw request in arrival order; tests clear it between cases.
    QList<QByteArray> requests;

private:
    void Serve(QTcpSocket* socket)
    {
        // The buffer is shared with the read callback so it outlives Serve and gathers bytes
        // across reads of one connection.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            // Nothing is decided until the blank line ending the head has arrived.
            const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            const QByteArray head = buffer->left(headEnd).toLower();
            const qsizetype at = head.indexOf("content-length: ");
            // The head is lowercased so the field matches in any case, and the number runs from 16
            // bytes past its start, the length of "content-length: ", to the next carriage return;
            // "content-length: 3\r" gives 3. A request without the field is taken to have no body.
            const qsizetype length = at < 0 ? 0 : head.mid(at + 16, head.indexOf('\r', at) - at - 16).toLongLong();
            // The whole request is the head, its four ending bytes and the body; for a head ending
            // at offset 40 with a length of 3, the callback waits for 47 bytes.
            if (buffer->size() < headEnd + 4 + length)
                return;
            requests.append(*buffer);
            socket->write(mScript(*buffer));
            // Closing after the reply keeps to one request per connection, so each redirect
            // arrives as a new connection.
            socket->disconnectFromHost();
        });
        // Each socket is freed once it disconnects, whichever side closed it.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    std::function<QByteArray(const QByteArray&)> mScript;
};

// The fields must each end in CRLF, and Content-Length is derived from the body so the client
// reads exactly that many bytes.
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

// The request is taken by value. If Finished never comes within 5 seconds, the failed expectation
// is reported and the outcome keeps None with whatever body arrived.
Outcome Exchange(HTTPExchange::Request request)
{
    HTTPExchange exchange;
    Outcome run;
    QObject::connect(&exchange, &HTTPExchange::BodyReceived, [&](const QByteArray& data) { run.body += data; });
    QSignalSpy finished(&exchange, &HTTPExchange::Finished);
    exchange.Start(request);
    EXPECT_TRUE(finished.wait(5000));
    EXPECT_FALSE(exchange.Running());
    // The guard keeps first() off an empty spy after a wait that timed out.
    if (!finished.isEmpty())
        run.failure = finished.first().first().value<HTTPExchange::Failure>();
    return run;
}

TEST(HTTPExchangeTest, FollowsOnlyRedirectsToItsOwnServer)
{
    // Routes by the start of the request line, so the method matters for /moved, /kept and /away,
    // while /loop matches any method.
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
    // lastRequestStart is the start of the last request the server saw, which shows where the
    // redirects stopped and with what method.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.requests.clear();
        HTTPExchange::Request request;
        request.Method = "POST";
        request.URL = QUrl(server.BaseURL() + QLatin1String(c.path));
        request.Body = "a=b";
        request.Fields = {{"Content-Type", "application/x-www-form-urlencoded"}};
        // Unfollowed, the 302 itself is the reply, with its body "moved" and no failure.
        request.FollowSameOriginRedirects = c.follow;
        const Outcome run = Exchange(request);
        EXPECT_EQ(run.failure, c.failure);
        EXPECT_EQ(run.body, c.body);
        ASSERT_FALSE(server.requests.isEmpty());
        EXPECT_TRUE(server.requests.last().startsWith(c.lastRequestStart)) << server.requests.last().toStdString();
        // A redirect to itself is followed kMaximumRedirects times, so the server sees the first
        // request plus that many more before the Protocol failure.
        if (QByteArray(c.path) == "/loop") {
            EXPECT_EQ(server.requests.size(), HTTPExchange::kMaximumRedirects + 1);
        }
        if (QByteArray(c.path) == "/kept") {
            // After the 307 the body a=b is sent again after the blank line.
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
    // Caller fields are sanitized: Accept passes, the field holding CR LF is dropped whole, and
    // Content-Length and Host are replaced by the exchange's own values.
    request.Fields = {
        {"Accept", "*/*"},
        {"X-Evil", "1\r\nX-Injected: yes"},
        {"Content-Length", "999"},
        {"Host", "elsewhere.example"},
    };
    EXPECT_EQ(Exchange(request).failure, HTTPExchange::Failure::None);
    ASSERT_EQ(server.requests.size(), 1);
    // The query's percent escape is written as given, Content-Length is the real body length 3,
    // and Connection: close is added after the caller's fields.
    const QByteArray expected =
        "POST /sync.php?a=%20b HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server.serverPort())
        + "\r\nAccept: */*\r\nContent-Length: 3\r\nConnection: close\r\n\r\nx=1";
    EXPECT_EQ(server.requests.first(), expected);
}

TEST(HTTPExchangeTest, AnHTTPProxyIsAskedForTheWholeAddress)
{
    ScriptedServer proxy([](const QByteArray&) { return Reply(200, {}, "via proxy"); });
    HTTPExchange::Request request;
    // A .invalid name never resolves, so the request can only have gone through the proxy.
    request.URL = QUrl(QStringLiteral("http://updates.invalid:8080/versions.php?v=1"));
    request.Proxy = {QStringLiteral("127.0.0.1"), proxy.serverPort()};
    const Outcome run = Exchange(request);
    EXPECT_EQ(run.failure, HTTPExchange::Failure::None);
    EXPECT_EQ(run.body, QByteArray("via proxy"));
    ASSERT_EQ(proxy.requests.size(), 1);
    // To a plain HTTP proxy, the request line carries the whole URL and Host names the target, not
    // the proxy.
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
        // Abort comes straight after Start, before the event loop runs, and no Finished follows
        // even though the server would answer.
        exchange.Abort();
        EXPECT_FALSE(finished.wait(300)) << "an aborted exchange tells nothing";
    }
    HTTPExchange::Request notWeb;
    // A non-http scheme is refused with Protocol.
    notWeb.URL = QUrl(QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(Exchange(notWeb).failure, HTTPExchange::Failure::Protocol);
}

TEST(HTTPExchangeTest, ARequestPastItsTimeOutIsClosedAndTimesOut)
{
    const struct
    {
        const char* name;
        LocalHTTPServer::Mode mode;
        int timeoutMs;
        HTTPExchange::Failure failure;
    } cases[] = {
        {"a silent server", LocalHTTPServer::Mode::Silent, 300, HTTPExchange::Failure::TimedOut},
        {"a body that drips past the time-out", LocalHTTPServer::Mode::Drip, 300, HTTPExchange::Failure::TimedOut},
        {"a reply within the time-out", LocalHTTPServer::Mode::Normal, 5000, HTTPExchange::Failure::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHTTPServer server;
        server.mode = c.mode;
        server.SetReply(QStringLiteral("/feed"), QByteArray("answer"));
        HTTPExchange exchange;
        QSignalSpy finished(&exchange, &HTTPExchange::Finished);
        HTTPExchange::Request request;
        request.URL = QUrl(server.BaseURL() + QStringLiteral("/feed"));
        request.TimeoutMilliseconds = c.timeoutMs;
        QElapsedTimer clock;
        clock.start();
        exchange.Start(request);
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_EQ(finished.first().first().value<HTTPExchange::Failure>(), c.failure);
        if (c.failure == HTTPExchange::Failure::TimedOut) {
            // A slack of 20 ms allows the timer to fire slightly early; the dripping case shows
            // the time-out bounds the whole exchange, not only the wait for its first byte.
            EXPECT_GE(clock.elapsed(), c.timeoutMs - 20);
            EXPECT_FALSE(exchange.ErrorString().isEmpty());
            // Timing out closes the connection, which the server sees as its open count falling to
            // zero.
            CANTRELO_WAIT_EQ(server.openConnections.load(), 0);
        }
        EXPECT_FALSE(exchange.Running());
        EXPECT_FALSE(finished.wait(300)) << "the outcome is told once";
    }
}

// Finished is told after the call that ended the exchange has returned: the
// refusal after Start, the reply after the socket's callback that read its
// last byte.
TEST(HTTPExchangeTest, FinishedComesFromTheEventLoopAfterTheCall)
{
    LocalHTTPServer server;
    server.SetReply(QStringLiteral("/feed"), QByteArray("answer"));
    const struct
    {
        const char* name;
        QString url;
        HTTPExchange::Failure failure;
    } cases[] = {
        {"a refused address", QStringLiteral("file:///etc/passwd"), HTTPExchange::Failure::Protocol},
        {"a whole reply", server.BaseURL() + QStringLiteral("/feed"), HTTPExchange::Failure::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HTTPExchange exchange;
        // runningWhenTold starts true, so the check after the wait passes only if the handler ran
        // and saw the exchange stopped.
        bool insideRead = false;
        bool runningWhenTold = true;
        int told = 0;
        // The body's own zero timer runs before a Finished queued after it,
        // so a Finished raised from the read itself still sees insideRead.
        QObject::connect(&exchange, &HTTPExchange::BodyReceived, &exchange, [&] {
            insideRead = true;
            QTimer::singleShot(0, &exchange, [&] { insideRead = false; });
        });
        QObject::connect(&exchange, &HTTPExchange::Finished, &exchange, [&](HTTPExchange::Failure failure) {
            ++told;
            EXPECT_EQ(failure, c.failure);
            EXPECT_FALSE(insideRead) << "told from inside the socket's callback";
            // Running is read inside the handler: the exchange is already stopped when Finished is
            // told.
            runningWhenTold = exchange.Running();
        });
        HTTPExchange::Request request;
        request.URL = QUrl(c.url);
        exchange.Start(request);
        // Even the refused address, known at once, is told only after Start returns.
        EXPECT_EQ(told, 0) << "told from inside Start";
        EXPECT_TRUE(exchange.Running()) << "under way until its outcome is told";
        CANTRELO_WAIT_EQ(told, 1);
        EXPECT_FALSE(runningWhenTold);
    }
}

TEST(HTTPExchangeTest, AnOutcomeStillToComeIsDroppedByAbortOrANewStart)
{
    LocalHTTPServer server;
    server.SetReply(QStringLiteral("/feed"), QByteArray("answer"));
    HTTPExchange exchange;
    QSignalSpy finished(&exchange, &HTTPExchange::Finished);
    HTTPExchange::Request refused;
    refused.URL = QUrl(QStringLiteral("file:///etc/passwd"));
    // The refusal's outcome is queued by Start, and Abort before the event loop runs drops it.
    exchange.Start(refused);
    exchange.Abort();
    EXPECT_FALSE(exchange.Running());
    EXPECT_FALSE(finished.wait(200)) << "an aborted outcome is told";

    HTTPExchange::Request answered;
    answered.URL = QUrl(server.BaseURL() + QStringLiteral("/feed"));
    // The second Start replaces the first before its refusal is told, so the one outcome told is
    // the answered request's None.
    exchange.Start(refused);
    exchange.Start(answered);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.first().first().value<HTTPExchange::Failure>(), HTTPExchange::Failure::None);
    EXPECT_FALSE(finished.wait(200)) << "the replaced request's outcome is told too";
}

} // namespace

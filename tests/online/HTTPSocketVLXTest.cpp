/*
 * Drives HTTPSocketVLX against local HTTP servers and checks the signals it emits, the bytes it
 * reads and the requests the servers receive. SocketRecorder turns every signal of one socket into
 * a line of text, plus the progress pairs, the body chunks and the last page, and each test waits
 * until Finished sees a page or an error at the end. The cases cover replies of any status,
 * servers that close, stall, drip, garble or send too much, a request replaced by another, a form
 * POST, a closed or freed socket, and the proxy preferences. HTTPProxyTest adds a second server as
 * proxy and tells a proxied request by the growth of that server's request list.
 */
#include "OnlineFixture.h"
#include "support/ProgramLoad.h"
#include "support/QtTestPrinters.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "online/HTTPSocketVLX.h"
#include "support/WaitFor.h"

#include <QtCore/QtGlobal>
#include <QtNetwork/QTcpServer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <optional>

namespace {

using CantreloTest::LocalHTTPServer;
using CantreloTest::LocalHTTPServerThread;

// Slack of 64 KiB for one read buffer that may be taken past the reply cap before the socket
// refuses the reply.
constexpr qint64 kReadBuffer = 64 * 1024;
// The request's own head and the reply's status line and fields.
constexpr qint64 kHeadBytes = 4 * 1024;

// Every signal of a socket, in order, as one line each, while the recorder lives.
struct SocketRecorder
{
    // Each lambda is connected with context as its receiver, so Qt drops the connections when
    // context is destroyed with the recorder; the lambdas capture this and would otherwise outlive
    // it.
    explicit SocketRecorder(HTTPSocketVLX& socket)
    {
        QObject::connect(
            &socket, &HTTPSocketVLX::Connected, &context, [this] { events.append(QStringLiteral("connected")); });
        QObject::connect(
            &socket, &HTTPSocketVLX::HeadersReceived, &context, [this](const HTTPSocketVLX::Headers&, int status) {
                events.append(QStringLiteral("headers ") + QString::number(status));
            });
        // Chunks are appended in arrival order, so after a page they hold the whole body as raw
        // bytes, and the last progress pair gives the final received and total counts.
        QObject::connect(&socket, &HTTPSocketVLX::ReceiveProgress, &context,
            [this](qint64 received, qint64 total, const QByteArray& data) {
                progress.append({received, total});
                chunks += data;
            });
        // The URL and decoded content are kept so tests can tell which of two requests produced
        // the page.
        QObject::connect(&socket, &HTTPSocketVLX::PageReceived, &context,
            [this](const QString& url, int status, const HTTPSocketVLX::Headers&, const QString& content) {
                events.append(QStringLiteral("page ") + QString::number(status));
                pageURL = url;
                page = content;
            });
        QObject::connect(&socket, &HTTPSocketVLX::Error, &context,
            [this](qint32 code) { events.append(QStringLiteral("error ") + QString::number(code)); });
    }

    // A request ends either in a page or in an error; after events is cleared for a new request
    // this stays false until that request ends, since an empty list is never finished.
    bool Finished() const
    {
        return !events.isEmpty()
            && (events.last().startsWith(QStringLiteral("page")) || events.last().startsWith(QStringLiteral("error")));
    }

    // Receiver of every connection; its lifetime bounds when the recorder listens.
    QObject context;
    QStringList events;
    QList<QPair<qint64, qint64>> progress;
    QByteArray chunks;
    QString pageURL;
    QString page;
};

using HTTPSocketVLXTest = OnlineFixture;

// A 404 or 500 is still a page with its status and no error, and the non-ASCII body checks that
// the page is decoded as UTF-8.
TEST_F(HTTPSocketVLXTest, EveryReplyThatArrivesIsAPageWhateverItsStatus)
{
    const struct
    {
        int status;
        QByteArray body;
    } cases[] = {
        {200, "<versions>ünïcode</versions>"},
        {404, "<html>missing</html>"},
        {500, "<html>broken</html>"},
    };
    // Each case uses a fresh socket and recorder, so the events compared below belong to that
    // request alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server->SetReply(QStringLiteral("/versions.php"), c.body, c.status);
        HTTPSocketVLX socket;
        SocketRecorder recorder(socket);
        socket.Get(URL(QStringLiteral("/versions.php")));
        // Get marks the socket connected at once, before any event runs; it goes false once the
        // page has arrived.
        EXPECT_TRUE(socket.IsConnected());
        CANTRELO_WAIT_TRUE_FOR(recorder.Finished(), 5000);
        EXPECT_FALSE(socket.IsConnected());
        const QString status = QString::number(c.status);
        EXPECT_EQ(recorder.events,
            (QStringList{
                QStringLiteral("connected"), QStringLiteral("headers ") + status, QStringLiteral("page ") + status}));
        // The page is the UTF-8 decoding of the body, while chunks keep its exact bytes.
        EXPECT_EQ(recorder.page, QString::fromUtf8(c.body));
        EXPECT_EQ(recorder.chunks, c.body);
        ASSERT_FALSE(recorder.progress.isEmpty());
        // The final progress reports received equal to total, both the body's size in bytes.
        EXPECT_EQ(recorder.progress.last(), qMakePair(qint64(c.body.size()), qint64(c.body.size())));
        EXPECT_EQ(recorder.pageURL, URL(QStringLiteral("/versions.php")));
    }
    // Three requests reach the server, one per case; the first shows that the socket adds the
    // fullappname and appversion query items to the URL and sends the request directly, not
    // through a proxy.
    ASSERT_EQ(server->requests.size(), 3);
    const LocalHTTPServer::Request& request = server->requests.first();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/versions.php?fullappname=Cantrelo&appversion=1.0.0");
    EXPECT_FALSE(request.proxied);
}

TEST_F(HTTPSocketVLXTest, ABrokenServerEndsTheRequestWithItsCodeAndTheSocketServesAgain)
{
    // Listening on port 0 picks a free port; closing it right away leaves a port where a
    // connection is refused.
    QTcpServer closedPort;
    ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost, 0));
    const quint16 refusedPort = closedPort.serverPort();
    closedPort.close();

    const struct
    {
        const char* name;
        LocalHTTPServer::Mode mode;
        int timeoutMs;
        qint32 code;
    } cases[] = {
        {"closed by the server", LocalHTTPServer::Mode::Close, 5000, HTTPSocketVLX::LostConnection},
        {"silent", LocalHTTPServer::Mode::Silent, 300, HTTPSocketVLX::TimeoutError},
        {"dripping past the time-out", LocalHTTPServer::Mode::Drip, 500, HTTPSocketVLX::TimeoutError},
        {"oversized", LocalHTTPServer::Mode::Oversized, 5000, HTTPSocketVLX::ReplyTooLargeError},
        // Qt reads bytes that are no HTTP reply as a connection closed before the reply.
        {"garbled", LocalHTTPServer::Mode::Garbled, 5000, HTTPSocketVLX::LostConnection},
        {"refused", LocalHTTPServer::Mode::Normal, 5000, HTTPSocketVLX::ConnectionRefusedError},
        {"not HTTP at all", LocalHTTPServer::Mode::Normal, 5000, HTTPSocketVLX::ProtocolError},
    };
    // The short time-outs of the silent and dripping cases let them fail in well under a second
    // instead of waiting for the default.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->mode = c.mode;
        HTTPSocketVLX socket;
        socket.SetTimeoutMs(c.timeoutMs);
        SocketRecorder recorder(socket);
        QString url = URL(QStringLiteral("/versions.php"));
        // The expected code picks the URL: the refused case targets the closed port and the
        // protocol case uses a scheme other than HTTP.
        if (c.code == HTTPSocketVLX::ConnectionRefusedError)
            url = QStringLiteral("http://127.0.0.1:") + QString::number(refusedPort) + QStringLiteral("/versions.php");
        else if (c.code == HTTPSocketVLX::ProtocolError)
            url = QStringLiteral("gopher://127.0.0.1/versions.php");
        socket.Get(url);
        // Eight seconds leaves room past the five-second time-outs and connection closes before
        // the wait gives up.
        CANTRELO_WAIT_TRUE_FOR(recorder.Finished(), 8000);
        EXPECT_EQ(recorder.events.last(), QStringLiteral("error ") + QString::number(c.code));
        EXPECT_EQ(socket.ErrorCode(), c.code);
        EXPECT_FALSE(socket.IsConnected());
        // Even a failing request never passes on more body bytes than the default cap.
        EXPECT_LE(recorder.chunks.size(), HTTPSocketVLX::DefaultMaximumReplyBytes);

        // The failed request leaves nothing behind: the next one is answered,
        // with room for a slow machine.
        server->mode = LocalHTTPServer::Mode::Normal;
        socket.SetTimeoutMs(5000);
        // Cleared so that Finished waits for this request's own end rather than the error already
        // recorded.
        recorder.events.clear();
        socket.Get(URL(QStringLiteral("/versions.php")));
        CANTRELO_WAIT_TRUE_FOR(recorder.Finished(), 5000);
        // The same socket then serves a normal request to a page, so no state from the failure
        // remains.
        EXPECT_EQ(recorder.events.last(), QStringLiteral("page 200"));
    }
}

// The endless, huge-length and POST cases each try to push far more than the cap, and the socket
// must stop reading once the cap is passed.
TEST_F(HTTPSocketVLXTest, AReplyPastTheCapIsRefusedAsItArrivesEvenWhileTheProgramIsBusy)
{
    const struct
    {
        const char* name;
        LocalHTTPServer::Mode mode;
        bool post;
    } cases[] = {
        {"endless body", LocalHTTPServer::Mode::Endless, false},
        {"2 GiB announced", LocalHTTPServer::Mode::HugeLength, false},
        {"endless body of a POST", LocalHTTPServer::Mode::Endless, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server runs on its own thread, so it keeps sending while this thread stays busy and
        // runs no events.
        LocalHTTPServerThread thread(c.mode);
        const LocalHTTPServer& endless = thread.Server();
        HTTPSocketVLX socket;
        // A 20-second time-out leaves the cap, not the clock, as what ends the request.
        socket.SetTimeoutMs(20000);
        SocketRecorder recorder(socket);
        // The count of bytes read is taken before the request, so the difference measures this
        // request alone.
        const qint64 readBefore = CantreloTest::ThreadBytesRead();
        ASSERT_GE(readBefore, 0);
        const QString url = endless.BaseURL() + QStringLiteral("/versions.php");
        if (c.post) {
            socket.SetFormData({{QStringLiteral("a"), QStringLiteral("b")}});
            socket.Post(url);
        } else {
            socket.Get(url);
        }
        // Staying busy only makes sense once the server holds the connection and has begun
        // sending.
        CANTRELO_WAIT_TRUE_FOR(endless.connections > 0, 5000);
        // As at launch: the program runs no events for a while, and the
        // network must not read on meanwhile.
        CantreloTest::StayBusyUntil([&] { return endless.endlessBytesSent > 64 * 1024 * 1024; }, 1500);
        CANTRELO_WAIT_TRUE_FOR(recorder.Finished(), 10000);
        EXPECT_EQ(recorder.events.last(), QStringLiteral("error 112"));
        // The server must also see the connection closed, not just the client report an error.
        CANTRELO_WAIT_EQ_FOR(endless.openConnections.load(), 0, 5000);
        const qint64 read = CantreloTest::ThreadBytesRead() - readBefore;
        // With the cap C, the reads may reach C + 65536 + 4096, that is C + 69632 bytes, however
        // many bytes the server pushed meanwhile.
        EXPECT_LE(read, HTTPSocketVLX::DefaultMaximumReplyBytes + kReadBuffer + kHeadBytes)
            << "sent by the server: " << endless.endlessBytesSent;
        EXPECT_LE(recorder.chunks.size(), HTTPSocketVLX::DefaultMaximumReplyBytes);
    }
}

// Both cases fail mid-body, one by the cap and one by the time-out, so the connection is open when
// the failure is found.
TEST_F(HTTPSocketVLXTest, AFailedRequestIsClosedBeforeItsFailureIsTold)
{
    const struct
    {
        const char* name;
        LocalHTTPServer::Mode mode;
        int timeoutMs;
        qint32 code;
    } cases[] = {
        {"an endless body past the cap", LocalHTTPServer::Mode::Endless, 20000, HTTPSocketVLX::ReplyTooLargeError},
        {"a dripping body past the time-out", LocalHTTPServer::Mode::Drip, 300, HTTPSocketVLX::TimeoutError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->mode = c.mode;
        HTTPSocketVLX socket;
        socket.SetTimeoutMs(c.timeoutMs);
        QList<qint32> codes;
        bool closedWhileTold = false;
        bool idleWhileTold = false;
        // The handler runs inside the Error emission, so what it sees is the socket's state at the
        // moment the failure is told.
        QObject::connect(&socket, &HTTPSocketVLX::Error, &socket, [&](qint32 code) {
            codes.append(code);
            idleWhileTold = !socket.IsConnected();
            // Stands for a modal message box: the event loop runs while it is
            // up, and the server must see the connection closed meanwhile.
            closedWhileTold = CantreloTest::RunModalLoopUntil([&] { return server->openConnections == 0; }, 3000);
        });
        socket.Get(URL(QStringLiteral("/versions.php")));
        CANTRELO_WAIT_TRUE_FOR(!codes.isEmpty(), 10000);
        // Exactly one error is emitted, with the expected code; a second emission would add a
        // second entry.
        EXPECT_EQ(codes, QList<qint32>{c.code});
        EXPECT_TRUE(idleWhileTold);
        EXPECT_TRUE(closedWhileTold);
        // After the handler returns, the server must still end with no open connection, checked
        // with a long margin.
        CANTRELO_WAIT_EQ_FOR(server->openConnections.load(), 0, 15000);
    }
}

// A silent server holds the first request open, so the second Get replaces a request that is still
// running.
TEST_F(HTTPSocketVLXTest, ANewRequestDropsTheRunningOneSilently)
{
    server->mode = LocalHTTPServer::Mode::Silent;
    HTTPSocketVLX socket;
    SocketRecorder recorder(socket);
    socket.Get(URL(QStringLiteral("/versions.php")));
    // Waiting for the server to hold the first request makes sure it was really sent before it is
    // replaced.
    CANTRELO_WAIT_EQ(server->requests.size(), 1);
    server->mode = LocalHTTPServer::Mode::Normal;
    socket.Get(URL(QStringLiteral("/webnotices.php")));
    CANTRELO_WAIT_TRUE_FOR(recorder.Finished(), 5000);
    // The first request was sent; nothing else of it is reported.
    EXPECT_EQ(recorder.events,
        (QStringList{QStringLiteral("connected"), QStringLiteral("connected"), QStringLiteral("headers 200"),
            QStringLiteral("page 200")}));
    // The page comes from the second URL, so nothing of the first request was reported as a page.
    EXPECT_TRUE(recorder.pageURL.contains(QStringLiteral("/webnotices.php")));
}

// The form pairs are sent in the order given, with the URL's own query kept apart from the body.
TEST_F(HTTPSocketVLXTest, FormDataIsPostedInOrderAndPercentEncoded)
{
    server->SetReply(QStringLiteral("/support/autocrashreporter.php"), "ok");
    HTTPSocketVLX socket;
    SocketRecorder recorder(socket);
    QSignalSpy sent(&socket, &HTTPSocketVLX::SendProgress);
    socket.SetFormData({{QStringLiteral("name"), QStringLiteral("Ann & Bo")},
        {QStringLiteral("a=b"), QStringLiteral("ünï+/")}, {QStringLiteral("empty"), QString()}});
    socket.Post(server->BaseURL() + QStringLiteral("/support/autocrashreporter.php?method=post"));
    CANTRELO_WAIT_TRUE_FOR(recorder.Finished(), 5000);
    EXPECT_EQ(recorder.page, QStringLiteral("ok"));
    ASSERT_EQ(server->requests.size(), 1);
    const LocalHTTPServer::Request& request = server->requests.first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("method")), QStringLiteral("post"));
    // Spaces become %20 rather than plus signs; the ampersand, equals sign, plus and slash are
    // percent-encoded; non-ASCII letters are sent as their UTF-8 bytes; and an empty value still
    // yields its name followed by an equals sign.
    EXPECT_EQ(request.body, "name=Ann%20%26%20Bo&a%3Db=%C3%BCn%C3%AF%2B%2F&empty=");
    EXPECT_TRUE(request.headers.contains(
        qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded"))));
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last().at(1).toLongLong(), 0);
}

TEST_F(HTTPSocketVLXTest, AClosedSocketReportsNothingMore)
{
    server->mode = LocalHTTPServer::Mode::Silent;
    auto socket = std::make_unique<HTTPSocketVLX>();
    SocketRecorder recorder(*socket);
    socket->Get(URL(QStringLiteral("/versions.php")));
    CANTRELO_WAIT_EQ(server->requests.size(), 1);
    recorder.events.clear();
    // Closing with a request under way leaves the socket idle at once, before any event runs.
    socket->CloseVLX();
    EXPECT_FALSE(socket->IsConnected());

    // A later request still goes out, but its reply reaches nobody.
    server->mode = LocalHTTPServer::Mode::Normal;
    socket->Get(URL(QStringLiteral("/versions.php")));
    // The server receives the later request, so closing did not stop sending, only reporting.
    CANTRELO_WAIT_EQ(server->requests.size(), 2);
    // Waiting until the socket goes idle gives the reply time to arrive before the check that no
    // event was recorded.
    CANTRELO_WAIT_TRUE(!socket->IsConnected());
    EXPECT_TRUE(recorder.events.isEmpty());

    // Freeing a socket with a request under way abandons the request.
    server->mode = LocalHTTPServer::Mode::Silent;
    auto open = std::make_unique<HTTPSocketVLX>();
    SocketRecorder openRecorder(*open);
    open->Get(URL(QStringLiteral("/versions.php")));
    CANTRELO_WAIT_EQ(server->requests.size(), 3);
    // Both sockets are freed while their requests are open; the wait of zero then runs pending
    // events, so any late signal would reach the recorder.
    open.reset();
    socket.reset();
    QTest::qWait(0);
    // At most the connected event, emitted by Get itself, may be recorded before the socket was
    // freed.
    EXPECT_TRUE(openRecorder.events.value(0) == QStringLiteral("connected") || openRecorder.events.isEmpty());
    EXPECT_LE(openRecorder.events.size(), 1);
}

// Two servers: the one the request is for, and one that acts as the proxy.
class HTTPProxyTest : public OnlineFixture
{
protected:
    // Sends one request to the target server: whether it went through the
    // proxy, or nothing when the request did not end.
    std::optional<bool> SentThroughProxy(HTTPSocketVLX& socket)
    {
        // A proxied request is told by the proxy's request list growing during this call.
        const qsizetype before = proxy.requests.size();
        SocketRecorder recorder(socket);
        socket.Get(URL(QStringLiteral("/webnotices.php")));
        // No end within 5 s yields nullopt, which fails the comparisons with true or false in the
        // callers.
        if (!QTest::qWaitFor([&] { return recorder.Finished(); }, 5000))
            return std::nullopt;
        EXPECT_EQ(recorder.events.value(recorder.events.size() - 1), QStringLiteral("page 200"));
        if (proxy.requests.size() == before)
            return false;
        EXPECT_TRUE(proxy.requests.last().proxied);
        // Through the proxy the request's target is the full absolute URL rather than a path
        // alone.
        EXPECT_EQ(proxy.requests.last().target, URL(QStringLiteral("/webnotices.php")).toLatin1());
        return true;
    }

    // The port is stored as text when given as a QString, as a double when given as a number, and
    // as 0.0 with the third argument true when absent, as enabled passes true when it has no
    // value.
    void SetProxy(const QVariant& enabled, const QString& address, const QVariant& port)
    {
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyEnabled, enabled.toBool(), !enabled.isValid());
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, address);
        if (port.typeId() == QMetaType::QString)
            CorePreferences::SetPrefsValue(PreferenceKeys::ProxyPort, port.toString());
        else if (port.isValid())
            CorePreferences::SetPrefsValue(PreferenceKeys::ProxyPort, port.toDouble(), false);
        else
            CorePreferences::SetPrefsValue(PreferenceKeys::ProxyPort, 0.0, true);
    }

    // Acts as the proxy; the fixture's own server stays the target of every request.
    LocalHTTPServer proxy;
};

// A proxy applies only with the preference on, a non-empty address and a port that is neither 0
// nor out of range such as 70000; the port may be stored as text or as a number.
TEST_F(HTTPProxyTest, TheProxyPreferencesApplyOnlyWhenComplete)
{
    const QString proxyPort = QString::number(proxy.Port());
    const QString here = QStringLiteral("127.0.0.1");
    const struct
    {
        const char* name;
        QVariant enabled;
        QString address;
        QVariant port;
        bool proxied;
    } cases[] = {
        {"nothing stored", QVariant(), QString(), QVariant(), false},
        {"switched off", false, here, proxyPort, false},
        {"no address", true, QString(), proxyPort, false},
        {"port 0", true, here, 0.0, false},
        {"port out of range", true, here, 70000.0, false},
        {"port stored as text", true, here, proxyPort, true},
        {"port stored as a number", true, here, double(proxy.Port()), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetProxy(c.enabled, c.address, c.port);
        HTTPSocketVLX socket;
        ASSERT_EQ(SentThroughProxy(socket), c.proxied);
        // The socket reports the proxy it applied, and an empty address and port 0 when it sends
        // directly.
        EXPECT_EQ(socket.HTTPProxyAddress(), c.proxied ? here : QString());
        EXPECT_EQ(socket.HTTPProxyPort(), c.proxied ? proxy.Port() : 0);
    }
}

TEST_F(HTTPProxyTest, AnAppliedProxyStaysAndTheEnvironmentsNeverApplies)
{
    // A proxy from the environment, which no request may use.
    qputenv("http_proxy", (proxy.BaseURL()).toLatin1());
    qputenv("HTTP_PROXY", (proxy.BaseURL()).toLatin1());
    // The environment variables are set before this socket exists, yet its request still goes
    // direct.
    HTTPSocketVLX direct;
    ASSERT_EQ(SentThroughProxy(direct), false);
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");

    SetProxy(true, QStringLiteral("127.0.0.1"), QString::number(proxy.Port()));
    HTTPSocketVLX socket;
    ASSERT_EQ(SentThroughProxy(socket), true);
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyEnabled, false, false);
    // Once a socket has sent through the proxy it keeps it after the preference is switched off,
    // while a socket made afterwards goes direct.
    ASSERT_EQ(SentThroughProxy(socket), true);
    HTTPSocketVLX fresh;
    ASSERT_EQ(SentThroughProxy(fresh), false);
    // No credentials are asked for or sent.
    for (const LocalHTTPServer::Request& request : proxy.requests) {
        // No request that reached the proxy carried a Proxy-Authorization header.
        for (const auto& header : request.headers)
            EXPECT_NE(header.first.toLower(), "proxy-authorization");
    }
}

} // namespace

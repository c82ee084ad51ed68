/*
 * Serves canned HTTP or HTTPS replies on a free local port, chosen by request path, and records
 * every request it parses. Accept registers each connection, Read buffers its bytes until the
 * headers and any Content-Length body are complete, then fills a Request and hands it to Answer.
 * Answer picks its behaviour from the public mode: a normal reply, optionally delayed, or a faulty
 * one such as silence, an early close, garbled bytes, a slow drip, an endless or oversized body, a
 * body cut short or a reset. LocalHTTPServerThread runs one server in its own thread's event loop,
 * so it answers even while the calling thread blocks.
 */
#include "support/LocalHTTPServer.h"

#include "support/SelfSignedCertificate.h"

#include <QtCore/QEventLoop>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QTcpSocket>

#include <sys/socket.h>

namespace CantreloTest {

namespace {

// Drip sends one byte every 50 ms of a 200-byte body, so it lasts about 200 × 50 ms = 10 s.
constexpr int kDripIntervalMs = 50;
constexpr int kDripMaximumBytes = 200;
// Oversized writes one 64 KiB chunk every 5 ms.
constexpr qint64 kOversizedChunk = 64 * 1024;
constexpr int kOversizedChunks = 64; // 4 MiB at most
constexpr qint64 kEndlessChunk = 64 * 1024;
// 256 MiB is 4096 of the 64 KiB endless chunks.
constexpr qint64 kEndlessMaximumBytes = 256LL * 1024 * 1024;

QByteArray Escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Any status not matched here reads "OK", so 302 gives "HTTP/1.1 302 OK"; 404 is tested before the
// 400 range.
QByteArray StatusLine(int status)
{
    QByteArray reason = "OK";
    if (status == 404)
        reason = "Not Found";
    else if (status >= 500)
        reason = "Server Error";
    else if (status >= 400)
        reason = "Client Error";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
}

// Ends the connection with a reset instead of a close, once what was
// written has gone out.
void ResetWhenSent(QTcpSocket* socket)
{
    const auto reset = [socket] {
        // Lingering on with a zero timeout makes the close send a TCP reset instead of a normal
        // shutdown.
        const linger hard{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        socket->abort();
    };
    // The queued reply is pushed out first; if bytes remain, the reset waits for the bytesWritten
    // that empties the queue.
    socket->flush();
    if (socket->bytesToWrite() == 0) {
        reset();
        return;
    }
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, reset] {
        if (socket->bytesToWrite() == 0)
            reset();
    });
}

} // namespace

LocalHTTPServer::LocalHTTPServer(Transport transport)
    : mTransport(transport)
{
    // Defaults for the three paths the program asks for: release 1.0.0 and no notices, until a
    // test replaces them with SetReply.
    mReplies.insert(QStringLiteral("/versions.php"),
        {200, UpdateFeed(QStringLiteral("1.0.0"), QStringLiteral("https://example.invalid/Cantrelo.tar.gz"), {})});
    mReplies.insert(QStringLiteral("/versions-sparkle.php"), {200, Appcast({QStringLiteral("1.0.0")})});
    mReplies.insert(QStringLiteral("/webnotices.php"), {200, "<?xml version=\"1.0\"?><webnotices/>"});
    if (transport == Transport::TLS) {
        const SelfSignedCertificate& identity = SelfSignedCertificate::ForLocalHost();
        // qFatal ends the whole test process, so no test runs against a server without a
        // certificate.
        if (identity.IsNull())
            qFatal("The local https server has no certificate: %s", qPrintable(identity.error));
        auto* secure = new QSslServer(this);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(identity.certificate);
        tls.setPrivateKey(identity.key);
        secure->setSslConfiguration(tls);
        mServer = secure;
    } else {
        mServer = new QTcpServer(this);
    }
    // A TLS connection is pending only once its handshake is done.
    connect(mServer, &QTcpServer::pendingConnectionAvailable, this, &LocalHTTPServer::Accept);
    connect(mServer, &QTcpServer::newConnection, this, &LocalHTTPServer::Accept);
    if (!mServer->listen(QHostAddress::LocalHost, 0))
        qFatal("The local HTTP server could not listen on 127.0.0.1");
}

LocalHTTPServer::~LocalHTTPServer()
{
    // Stops listening, then aborts every connection still registered.
    mServer->close();
    const QList<QTcpSocket*> sockets = mPending.keys();
    for (QTcpSocket* socket : sockets)
        socket->abort();
}

QString LocalHTTPServer::BaseURL() const
{
    const QString scheme = mTransport == Transport::TLS ? QStringLiteral("https") : QStringLiteral("http");
    return scheme + QStringLiteral("://127.0.0.1:") + QString::number(Port());
}

quint16 LocalHTTPServer::Port() const
{
    return mServer->serverPort();
}

void LocalHTTPServer::SetReply(const QString& path, const Reply& reply)
{
    // Inserting replaces any earlier reply for the same path.
    mReplies.insert(path, reply);
}

void LocalHTTPServer::SetReply(const QString& path, const QByteArray& body, int status)
{
    mReplies.insert(path, {status, body});
}

// Matches on the path alone, so requests that differ only in their query are all returned, in
// arrival order.
QList<LocalHTTPServer::Request> LocalHTTPServer::RequestsFor(const QString& path) const
{
    QList<Request> found;
    for (const Request& request : requests) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

QByteArray LocalHTTPServer::UpdateFeed(const QString& version, const QString& macpath, const QString& releaseNotes)
{
    // Values are HTML-escaped into the XML. The feed also carries a 99.0 version under another
    // element.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<versions>\n"
           "  <otherproduct><version>99.0</version></otherproduct>\n"
           "  <cantrelo>\n    <version>"
        + Escaped(version)
        + "</version>\n"
          "    <minimumSystemVersion>10.6.0</minimumSystemVersion>\n"
          "    <macpath>"
        + Escaped(macpath)
        + "</macpath>\n"
          "    <winpath>https://example.invalid/Cantrelo.exe</winpath>\n"
          "    <releasenotes>"
        + Escaped(releaseNotes)
        + "</releasenotes>\n"
          "  </cantrelo>\n</versions>\n";
}

QByteArray LocalHTTPServer::WebNotice(const QString& uuid, const QString& message)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<webnotices>\n  <latestnotice>\n"
           "    <UUID>"
        + Escaped(uuid) + "</UUID>\n    <message>" + Escaped(message)
        + "</message>\n"
          "  </latestnotice>\n</webnotices>\n";
}

QByteArray LocalHTTPServer::Appcast(const QStringList& versions)
{
    QByteArray items;
    for (const QString& version : versions)
        items += "    <item><title>Cantrelo " + Escaped(version) + "</title><enclosure url=\"https://example.invalid/"
            + Escaped(version) + "\" sparkle:version=\"" + Escaped(version) + "\"/></item>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\" "
           "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">\n  <channel>\n"
           "    <title>Cantrelo</title>\n"
        + items + "  </channel>\n</rss>\n";
}

QByteArray LocalHTTPServer::Garbage()
{
    // The explicit size takes the first 60 bytes of the literal.
    return QByteArray("<?xml version=\"1.0\"?><versions><cantrelo><version>9.9\x01\xff\xfe</vers<<ion>&bogus;", 60);
}

void LocalHTTPServer::Accept()
{
    // Both connected signals call Accept, so it drains the queue; a second call for the same
    // connection finds nothing pending.
    while (QTcpSocket* socket = mServer->nextPendingConnection()) {
        // connections counts every accepted connection; openConnections drops again on disconnect.
        ++connections;
        ++openConnections;
        mPending.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --openConnections;
            mPending.remove(socket);
            // The socket is deleted later because it is the sender of the signal being handled.
            socket->deleteLater();
        });
    }
}

void LocalHTTPServer::Read(QTcpSocket* socket)
{
    // Bytes build up across readyRead calls; nothing is parsed until the blank line that ends the
    // headers has arrived.
    QByteArray& buffer = mPending[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Request request;
    // Splitting on '\n' and trimming also strips the '\r', so "GET /versions.php?x=1 HTTP/1.1"
    // gives method "GET" and target "/versions.php?x=1".
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qint64 length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines with no colon, or one at the start, have no header name and are skipped.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // With the headers ending at byte 100 and a Content-Length of 10, the request is complete at
    // 100 + 4 + 10 = 114 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.clear();

    // A target given in full, as a client sends through a proxy, is parsed as it stands; a path
    // alone gets a host prefixed so QUrl can split path and query.
    request.proxied = request.target.startsWith("http://") || request.target.startsWith("https://");
    const QUrl url = request.proxied ? QUrl(QString::fromLatin1(request.target))
                                     : QUrl(QStringLiteral("http://127.0.0.1") + QString::fromLatin1(request.target));
    request.path = url.path();
    request.query = QUrlQuery(url);
    requests.append(request);
    Answer(socket, request);
}

void LocalHTTPServer::Answer(QTcpSocket* socket, const Request& request)
{
    // A path with no reply set gets a 404 HTML page.
    const Reply reply = mReplies.value(request.path, Reply{404, "<html><body>Not Found</body></html>", "text/html"});
    switch (mode) {
    case Mode::Normal:
        // The delayed send uses the socket as its context, so it is dropped if the socket is
        // deleted first.
        if (DelayMs > 0)
            QTimer::singleShot(DelayMs, socket, [this, socket, reply] { Send(socket, reply); });
        else
            Send(socket, reply);
        return;
    case Mode::Silent:
        // The client's time-out ends it; the server forgets it after a while.
        QTimer::singleShot(10'000, socket, [socket] { socket->abort(); });
        return;
    case Mode::Close:
        // Closes without writing a byte.
        socket->disconnectFromHost();
        return;
    case Mode::Garbled:
        // Writes fixed bytes that are not an HTTP reply, then closes.
        socket->write("\x01\x7f garbled \xff\xfe not a reply\r\n\r\n\x13 more noise");
        socket->disconnectFromHost();
        return;
    case Mode::Drip: {
        // Padded or cut to a fixed size, so the drip ends within seconds.
        const QByteArray body = reply.body.leftJustified(kDripMaximumBytes, ' ', true);
        socket->write(StatusLine(reply.status) + "Content-Type: " + reply.contentType
            + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
        auto* timer = new QTimer(socket);
        // The shared counter survives between timer ticks, since the lambda holds a copy of the
        // pointer.
        auto sent = std::make_shared<int>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid(*sent, 1));
            ++*sent;
        });
        timer->start(kDripIntervalMs);
        return;
    }
    case Mode::Endless:
        // No Content-Length is sent, so only the close marks the end of the body.
        SendEndlessly(socket, StatusLine(200) + "Content-Type: text/xml\r\nConnection: close\r\n\r\n");
        return;
    case Mode::HugeLength:
        // Announces 2147483648 bytes but sends at most the endless cap before closing.
        SendEndlessly(socket,
            StatusLine(200) + "Content-Type: text/xml\r\nContent-Length: 2147483648\r\nConnection: close\r\n\r\n");
        return;
    case Mode::CutShort:
        // The full length is announced but only half the body is written: a 100-byte body sends 50
        // bytes, then closes.
        socket->write(StatusLine(reply.status) + "Content-Type: " + reply.contentType
            + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n"
            + reply.body.left(reply.body.size() / 2));
        socket->disconnectFromHost();
        return;
    case Mode::Reset:
        // The same half body as CutShort, ended by a reset instead of a close.
        socket->write(StatusLine(reply.status) + "Content-Type: " + reply.contentType
            + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n"
            + reply.body.left(reply.body.size() / 2));
        ResetWhenSent(socket);
        return;
    case Mode::Oversized: {
        socket->write(
            StatusLine(200) + "Content-Type: text/xml\r\nConnection: close\r\n\r\n<?xml version=\"1.0\"?><a>");
        auto* timer = new QTimer(socket);
        auto chunks = std::make_shared<int>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, chunks] {
            // The count rises before the test, so chunks go out on ticks 1 to 64 and tick 65
            // closes; a client that has gone stops it sooner.
            if (++*chunks > kOversizedChunks || socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(QByteArray(kOversizedChunk, 'x'));
        });
        timer->start(5);
        return;
    }
    }
}

// Writes the next chunk only once the system has taken the last one, so the
// count is of bytes that left the server, not of bytes queued in it.
void LocalHTTPServer::SendEndlessly(QTcpSocket* socket, const QByteArray& headers)
{
    socket->write(headers);
    auto sent = std::make_shared<qint64>(0);
    auto more = [this, socket, sent] {
        // Writes only once the queue is empty; otherwise the next bytesWritten calls it again.
        if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (*sent >= kEndlessMaximumBytes) {
            socket->disconnectFromHost();
            return;
        }
        socket->write(QByteArray(kEndlessChunk, 'x'));
        *sent += kEndlessChunk;
    };
    // endlessBytesSent is a member, so it adds up across every endless connection of this server.
    connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket, more](qint64 written) {
        // The headers' bytes are counted too; they are few.
        endlessBytesSent += written;
        more();
    });
    // If the headers are still queued this returns at once, and the chunks start from
    // bytesWritten.
    more();
}

void LocalHTTPServer::Send(QTcpSocket* socket, const Reply& reply)
{
    socket->write(StatusLine(reply.status) + "Content-Type: " + reply.contentType + "\r\nContent-Length: "
        + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
    // disconnectFromHost closes once the queued reply has been written.
    socket->disconnectFromHost();
}

LocalHTTPServerThread::LocalHTTPServerThread(LocalHTTPServer::Mode mode)
{
    // The constructor blocks on the semaphore until the server exists in the new thread and
    // mServer points at it, so the caller gets a server already listening.
    QSemaphore ready;
    mThread = QThread::create([this, mode, &ready] {
        // Created inside the thread, so its sockets and timers belong to that thread's event loop.
        LocalHTTPServer server;
        server.mode = mode;
        mServer = &server;
        ready.release();
        // Runs until the thread is told to quit; the server ends with it.
        QEventLoop loop;
        loop.exec();
    });
    mThread->start();
    ready.acquire();
}

LocalHTTPServerThread::~LocalHTTPServerThread()
{
    // quit ends the loop, the server is destroyed as the lambda returns, and wait ensures that has
    // happened before the thread object is deleted.
    mThread->quit();
    mThread->wait();
    delete mThread;
}

} // namespace CantreloTest

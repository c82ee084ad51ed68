#include "support/LocalTunnelProxy.h"

#include <QtNetwork/QTcpSocket>

#include <memory>

namespace CantreloTest {

namespace {

// A head that reaches past this many bytes without a blank line is refused with 431.
constexpr qsizetype kMaximumHeadBytes = 16 * 1024;

// disconnectFromHost sends what is still queued before closing, and the disconnected signal then
// deletes the client.
void Refuse(QTcpSocket* client, const QByteArray& status)
{
    client->write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    client->disconnectFromHost();
}

} // namespace

LocalTunnelProxy::LocalTunnelProxy()
{
    connect(&mServer, &QTcpServer::newConnection, this, &LocalTunnelProxy::Accept);
    if (!mServer.listen(QHostAddress::LocalHost, 0))
        qFatal("The local tunnel proxy could not listen on 127.0.0.1");
}

void LocalTunnelProxy::Accept()
{
    while (QTcpSocket* client = mServer.nextPendingConnection()) {
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        auto head = std::make_shared<QByteArray>();
        // Reads the request's head; once the tunnel is asked for, the bytes
        // belong to it.
        auto reading = std::make_shared<QMetaObject::Connection>();
        *reading = connect(client, &QTcpSocket::readyRead, this, [this, client, head, reading] {
            *head += client->readAll();
            // The head may arrive over several readyRead calls, so the search runs over all bytes
            // gathered so far.
            const qsizetype end = head->indexOf("\r\n\r\n");
            if (end < 0) {
                if (head->size() > kMaximumHeadBytes)
                    Refuse(client, "431 Request Header Fields Too Large");
                return;
            }
            // Later bytes, such as a TLS handshake, must go to the tunnel, not to the head; the
            // bytes after the blank line are handed on as early.
            disconnect(*reading);
            const QList<QByteArray> requestLine = head->left(head->indexOf("\r\n")).split(' ');
            const QByteArray target = requestLine.value(1);
            if (requestLine.value(0) != "CONNECT" || !target.startsWith("127.0.0.1:")) {
                Refuse(client, "403 Forbidden");
                return;
            }
            // The target is recorded before its port is parsed, so one refused with 400 is
            // recorded too.
            tunnels.append(target);
            Open(client, target, head->mid(end + 4));
        });
    }
}

void LocalTunnelProxy::Open(QTcpSocket* client, const QByteArray& target, const QByteArray& early)
{
    bool valid = false;
    const quint16 port = target.mid(target.indexOf(':') + 1).toUShort(&valid);
    if (!valid) {
        Refuse(client, "400 Bad Request");
        return;
    }
    auto* upstream = new QTcpSocket(client);
    auto joined = std::make_shared<bool>(false);
    connect(upstream, &QTcpSocket::connected, client, [client, upstream, early, joined] {
        *joined = true;
        client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        // The early bytes are sent first so that they stay ahead of anything read later.
        upstream->write(early);
        connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] { upstream->write(client->readAll()); });
        connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        // When the client closed first it has already disconnected upstream, so there is nothing
        // to pass on; otherwise the rest of upstream's reply goes out before the client is closed.
        connect(upstream, &QTcpSocket::disconnected, client, [client, upstream] {
            if (client->state() != QAbstractSocket::ConnectedState)
                return;
            client->write(upstream->readAll());
            client->disconnectFromHost();
        });
        // Bytes that came before the connections were joined.
        if (client->bytesAvailable() > 0)
            upstream->write(client->readAll());
    });
    // Once joined, errors are left to the disconnected handlers, which end the tunnel.
    connect(upstream, &QTcpSocket::errorOccurred, client, [client, joined](QAbstractSocket::SocketError) {
        if (!*joined)
            Refuse(client, "502 Bad Gateway");
    });
    // The connection is made asynchronously; connected or errorOccurred reports its outcome.
    upstream->connectToHost(QHostAddress::LocalHost, port);
}

} // namespace CantreloTest

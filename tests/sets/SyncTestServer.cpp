/*
 * Runs a loopback HTTP server for tests. The constructor listens on a free port and points
 * CANTRELO_SERVER_URL at it, and the destructor puts the saved value back. Accept routes each new
 * connection's readyRead to Read, which buffers bytes until the headers and announced body are
 * complete, records the Request, and then answers, holds or closes according to the mode. Held
 * sockets are kept as QPointers, so ReleaseHeld skips any that were already deleted or
 * disconnected. Answer closes the connection after writing, so each connection carries one
 * request.
 */
#include "SyncTestServer.h"

#include <QtCore/QtGlobal>
#include <QtNetwork/QTcpSocket>

QByteArray SyncTestServer::Request::Header(const QByteArray& name) const
{
    for (const auto& header : Headers) {
        // Read stores header names lower-cased, so comparing against the lower-cased argument
        // makes the lookup ignore case; the first match wins and a missing header gives an empty
        // array.
        if (header.first == name.toLower())
            return header.second;
    }
    return {};
}

SyncTestServer::SyncTestServer()
{
    // Port 0 lets the system pick a free port, which BaseURL reads back from serverPort.
    mServer.listen(QHostAddress::LocalHost, 0);
    connect(&mServer, &QTcpServer::newConnection, this, &SyncTestServer::Accept);
    // The old value is saved before being overwritten so the destructor can restore it.
    mSavedURL = qgetenv("CANTRELO_SERVER_URL");
    qputenv("CANTRELO_SERVER_URL", BaseURL());
}

SyncTestServer::~SyncTestServer()
{
    qputenv("CANTRELO_SERVER_URL", mSavedURL);
}

QByteArray SyncTestServer::BaseURL() const
{
    return "http://127.0.0.1:" + QByteArray::number(mServer.serverPort());
}

void SyncTestServer::SetAnswer(int status, const QByteArray& body, bool announceLength)
{
    mStatus = status;
    mBody = body;
    mAnnounceLength = announceLength;
}

void SyncTestServer::Accept()
{
    while (QTcpSocket* socket = mServer.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void SyncTestServer::Read(QTcpSocket* socket)
{
    // Bytes from earlier readyRead signals are kept as a property on the socket itself, so a
    // request split across several reads is joined before parsing.
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    Request request;
    const QList<QByteArray> lines = received.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.Method = first.value(0);
    request.Path = first.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = lines.at(i).left(colon).trimmed().toLower();
        const QByteArray value = lines.at(i).mid(colon + 1).trimmed();
        request.Headers.append({name, value});
        if (name == "content-length")
            length = value.toLongLong();
    }
    // Waits for the whole body: headers ending at index 100 with Content-Length 5 need at least
    // 109 bytes (100 + 4 + 5) before the request is recorded.
    if (received.size() < end + 4 + length)
        return;
    request.Body = received.mid(end + 4, length);
    // Cleared so a later request on the same socket starts from empty.
    socket->setProperty("received", QByteArray());
    mRequests.append(request);

    switch (mMode) {
    case Mode::Hold:
        mHeld.append(socket);
        return;
    case Mode::CloseAtOnce:
        socket->disconnectFromHost();
        return;
    case Mode::Answer:
        break;
    }
    Answer(socket);
}

void SyncTestServer::ReleaseHeld()
{
    // Copied and cleared first so Answer works over a fixed list; a QPointer is null once its
    // socket was deleted after disconnecting.
    const QList<QPointer<QTcpSocket>> held = mHeld;
    mHeld.clear();
    for (const QPointer<QTcpSocket>& socket : held) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            Answer(socket);
    }
}

void SyncTestServer::Answer(QTcpSocket* socket)
{
    QByteArray answer = "HTTP/1.0 " + QByteArray::number(mStatus) + " Status\r\nContent-Type: text/xml\r\n";
    // Without this header the client can find the end of the body only when the connection closes.
    if (mAnnounceLength)
        answer += "Content-Length: " + QByteArray::number(mBody.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n" + mBody;
    socket->write(answer);
    socket->disconnectFromHost();
}

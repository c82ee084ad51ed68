#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QTcpServer>

#include <atomic>

class QTcpSocket;
class QThread;

namespace CantreloTest {

// A small HTTP/1.1 server on 127.0.0.1 (a free port) that stands in for the
// maker's web server: it answers "/versions.php", "/versions-sparkle.php" and
// "/webnotices.php" with the bodies a test sets (by default a feed for
// version 1.0.0, an appcast with one item and no notice), any other path with
// 404, and records every request. It also serves as an HTTP proxy: a request
// for an absolute URL is answered the same way and recorded as proxied.
// Over TLS it speaks https with the throw-away certificate of
// SelfSignedCertificate, which no client trusts unless told to.
//
// The misbehaviour modes stand for a server that is slow, hung, gone or
// broken. Every connection ends by itself: nothing is sent for longer than a
// few seconds or beyond a few MiB, but for an endless body, which is sent as
// fast as the client takes it, up to 256 MiB.
class LocalHTTPServer : public QObject
{
    Q_OBJECT

public:
    enum class Mode {
        Normal, // the whole reply, after DelayMs
        Drip, // the headers, then one byte every 50 ms of a 200-byte body
        Silent, // reads the request and never answers
        Close, // closes the connection as soon as the request is read
        Oversized, // a 200 without a length, followed by MiBs of data
        Garbled, // bytes that are no HTTP reply, then closes (a client sees a closed connection)
        Endless, // a 200 without a length, then a body that never ends
        HugeLength, // a 200 that announces 2 GiB, then a body that never ends
        CutShort, // the reply's headers and the first half of its body, then closes
        Reset, // the reply's headers and the first half of its body, then resets the connection
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // as sent: a path, or an absolute URL through a proxy
        QString path;
        QUrlQuery query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool proxied = false;
    };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/xml; charset=utf-8";
    };

    enum class Transport { Plain, TLS };

    explicit LocalHTTPServer(Transport transport = Transport::Plain);
    ~LocalHTTPServer() override;

    // "http://127.0.0.1:<port>", or "https://..." over TLS
    QString BaseURL() const;
    quint16 Port() const;

    void SetReply(const QString& path, const Reply& reply);
    void SetReply(const QString& path, const QByteArray& body, int status = 200);
    Mode mode = Mode::Normal;
    int DelayMs = 0;

    // The requests so far, in arrival order; those for one path.
    QList<Request> requests;
    QList<Request> RequestsFor(const QString& path) const;
    // Connections accepted so far, and those still open.
    std::atomic<int> connections = 0;
    std::atomic<int> openConnections = 0;
    // Bytes of endless bodies that the system has taken from the server so
    // far: what a client has read, plus what waits in the sockets' buffers.
    std::atomic<qint64> endlessBytesSent = 0;

    // Reply bodies in the maker's formats, and one that is no XML at all.
    static QByteArray UpdateFeed(const QString& version, const QString& macpath, const QString& releaseNotes);
    static QByteArray WebNotice(const QString& uuid, const QString& message);
    static QByteArray Appcast(const QStringList& versions);
    static QByteArray Garbage();

private:
    void Accept();
    void Read(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const Request& request);
    void Send(QTcpSocket* socket, const Reply& reply);
    void SendEndlessly(QTcpSocket* socket, const QByteArray& headers);

    Transport mTransport;
    QTcpServer* mServer = nullptr;
    QHash<QString, Reply> mReplies;
    QHash<QTcpSocket*, QByteArray> mPending;
};

// A local HTTP server that runs on a thread of its own, so that it goes on
// sending while the test's thread is busy, as a server does while the
// program starts. The server is made in the given mode and is not to be
// changed afterwards; its atomic counters may be read at any time.
class LocalHTTPServerThread
{
public:
    explicit LocalHTTPServerThread(LocalHTTPServer::Mode mode);
    ~LocalHTTPServerThread();
    LocalHTTPServerThread(const LocalHTTPServerThread&) = delete;
    LocalHTTPServerThread& operator=(const LocalHTTPServerThread&) = delete;

    const LocalHTTPServer& Server() const { return *mServer; }

private:
    QThread* mThread = nullptr;
    LocalHTTPServer* mServer = nullptr;
};

} // namespace CantreloTest

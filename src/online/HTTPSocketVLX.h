#pragma once

#include "platform/HTTPExchange.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>

// The base of the program's HTTP clients, one asynchronous request at a time
// on its own HTTPExchange. Before every request it applies the proxy
// preferences ("ProxyEnabled", "ProxyAddress", "ProxyPort"); a proxy once
// applied stays for the life of the socket, and without one no proxy from the
// environment applies. No credentials are ever asked for or sent.
//
// Every request has a time-out and a cap on the reply's size, counted as the
// bytes arrive: nothing is read more than one read buffer ahead of the
// program, and a length announced past the cap is refused at once. A reply that arrives,
// whatever its HTTP status, is a received page; a transport failure is an
// error with one of the socket codes of ErrorCodeHandler (102 for a
// connection that the other side closed before a whole reply). A request is
// finished (aborted and cut loose) before its page or error is raised, and
// both are raised from the event loop after the network's callback has
// returned, so a message box shown for them never runs while the request
// still reads. The request counts as under way until then. The signals are
// raised until CloseVLX; from then on the socket reports nothing, even for
// later requests.
class HTTPSocketVLX : public QObject
{
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // The socket error codes that requests end with.
    enum SocketError : qint32 {
        OpenDriverError = 100,
        LostConnection = 102,
        NameResolutionError = 103,
        ConnectionRefusedError = 110,
        TimeoutError = 111,
        ReplyTooLargeError = 112,
        ProtocolError = 113,
    };

    static constexpr int DefaultTimeoutMs = 30'000;
    static constexpr qint64 DefaultMaximumReplyBytes = 1024 * 1024;

    explicit HTTPSocketVLX(QObject* parent = nullptr);
    ~HTTPSocketVLX() override;

    // GET of the URL; the reply arrives as PageReceived, or Error. A request
    // still running is dropped first, silently.
    void Get(const QString& url);
    // POST of the form data or content set before, the same way.
    void Post(const QString& url);

    // The next POST's body: the fields in order, each name and value
    // percent-encoded (FormEncoding::Escaping::Percent), "name=value" joined
    // by "&", sent as "application/x-www-form-urlencoded".
    void SetFormData(const QList<QPair<QString, QString>>& fields);
    void SetPostContent(const QByteArray& content, const QString& contentType);

    // Applies the proxy preferences (see the class comment).
    void SetProxyVLX();
    // Silences the socket for good and abandons a running request.
    void CloseVLX();

    // A request is under way, or its outcome is still to be raised.
    bool IsConnected() const;
    // The code of the last failed request; 0 before any.
    qint32 ErrorCode() const { return mLastError; }
    // Why the last failed request failed, in the network layer's words (the
    // TLS error of a refused certificate, the socket's error); may be empty.
    QString ErrorString() const { return mLastErrorString; }
    // The proxy in use; empty and 0 while the socket connects directly.
    QString HTTPProxyAddress() const { return mProxyAddress; }
    qint32 HTTPProxyPort() const { return mProxyPort; }

    // The time of each request from its start to its last byte.
    void SetTimeoutMs(int milliseconds) { mTimeoutMs = milliseconds; }

    // The timeout that new sockets start with (0 restores the default). For
    // tests, which need failures in well under a second.
    static void SetDefaultTimeoutMsForTesting(int milliseconds);

Q_SIGNALS:
    void Connected();
    void Error(qint32 code);
    void HeadersReceived(const HTTPSocketVLX::Headers& headers, int status);
    void PageReceived(const QString& url, int status, const HTTPSocketVLX::Headers& headers, const QString& content);
    // Bytes of the body so far, the body's length (0 when the reply gives
    // none) and the bytes just received.
    void ReceiveProgress(qint64 bytesReceived, qint64 totalBytes, const QByteArray& data);
    void SendProgress(qint64 bytesSent, qint64 bytesLeft);

private:
    void Start(const QString& url, bool post);
    void Drop();
    void Exchange_RequestSent();
    void Exchange_HeadReceived(int status, const HTTPSocketVLX::Headers& headers);
    void Exchange_BodyReceived(const QByteArray& data);
    void Exchange_UploadProgress(qint64 sent, qint64 total);
    void Exchange_Finished(HTTPExchange::Failure failure);

    HTTPExchange* mExchange = nullptr;
    bool WillBeDestroyed = false;
    bool mConnectedRaised = false;
    qint32 mLastError = 0;
    QString mLastErrorString;
    QByteArray mBody;
    QByteArray mPostContent;
    QString mPostContentType;
    QString mProxyAddress;
    qint32 mProxyPort = 0;
    int mTimeoutMs;
};

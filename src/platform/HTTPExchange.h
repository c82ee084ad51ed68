#pragma once

#include "platform/HTTPReplyReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QAbstractSocket>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QSslCertificate>

class QTcpSocket;
class QTimer;

// One HTTP/1.1 request and its reply over a connection of its own
// ("Connection: close"), http or https, directly or through an HTTP proxy.
//
// The reply is read as the program takes it: the socket holds at most
// kReadBufferBytes, so while the program is busy the system's flow control
// holds the server back, and nothing is read past the body's cap plus one
// read buffer. A length announced past the cap is refused at once. A failed
// exchange is closed before Finished tells of it; Abort ends one silently.
// Every request has a time-out, from Start to the reply's last byte. Finished
// comes from the event loop, never from inside a call of the exchange or of
// the socket, so a message box shown for it never runs while the request
// still reads. The signals may start another exchange or abort this one.
class HTTPExchange : public QObject
{
    Q_OBJECT

public:
    using Headers = HTTPReplyReader::Headers;

    enum class Failure {
        None,
        LostConnection, // closed before a whole reply, or a reply that is no HTTP
        HostNotFound,
        ConnectionRefused,
        TooLarge,
        Protocol, // no http or https address, a refused redirect, a failed TLS handshake
        Network, // the network or the system refused the connection
        TimedOut, // no whole reply within the request's time-out
    };
    Q_ENUM(Failure)

    struct Request
    {
        QByteArray Method = "GET";
        QUrl URL;
        Headers Fields; // fields with a line break in them are left out
        QByteArray Body;
        QNetworkProxy Proxy = QNetworkProxy(QNetworkProxy::NoProxy);
        qint64 MaximumBodyBytes = 1024 * 1024;
        int TimeoutMilliseconds = 30'000;
        // Follows redirects to the same scheme, host and port (a 303, and a
        // 301 or 302 of a POST, as a GET); other redirects fail as Protocol.
        // Without, a redirect is a reply like any other.
        bool FollowSameOriginRedirects = false;
        // Authorities that https trusts beside the system's, for a server
        // whose certificate no system knows. The server is verified all the
        // same.
        QList<QSslCertificate> ExtraTrustedCertificates;
    };

    static constexpr qint64 kReadBufferBytes = 64 * 1024;
    static constexpr int kMaximumRedirects = 10;

    explicit HTTPExchange(QObject* parent = nullptr);
    ~HTTPExchange() override;

    // Starts the request; one under way is aborted first.
    void Start(const Request& request);
    // Ends the exchange under way; it reports nothing more.
    void Abort();
    // An exchange is under way, or its Finished is still to come.
    bool Running() const { return mRunning || mOutcomePending; }

    // The address the reply came from, after the redirects followed.
    QUrl URL() const { return mURL; }
    int Status() const { return mReader.Status(); }
    const Headers& ReplyHeaders() const { return mReader.HeaderFields(); }
    qint64 ContentLength() const { return mReader.ContentLength(); }
    // The reason of the last failure, in words.
    QString ErrorString() const { return mErrorString; }

Q_SIGNALS:
    void RequestSent();
    void UploadProgress(qint64 sent, qint64 total);
    // The head of the final reply: its status and header fields.
    void HeadReceived(int status, const HTTPExchange::Headers& headers);
    void BodyReceived(const QByteArray& data);
    void Finished(HTTPExchange::Failure failure);

private:
    void Connect();
    QByteArray RequestBytes() const;
    void Socket_Connected();
    void Socket_BytesWritten(qint64 bytes);
    void Socket_ReadyRead();
    void Socket_Disconnected();
    void Socket_ErrorOccurred(QAbstractSocket::SocketError error);
    void TakeHead();
    bool Redirect();
    void Complete();
    void Fail(Failure failure, const QString& reason);
    void Finish(Failure failure);
    void CloseSocket();
    bool StillCurrent(quint64 exchange) const { return exchange == mExchangeNumber && mRunning; }

    Request mRequest;
    QUrl mURL;
    QPointer<QTcpSocket> mSocket;
    QTimer* mDeadline = nullptr;
    HTTPReplyReader mReader;
    bool mRunning = false;
    bool mOutcomePending = false;
    bool mHeadTold = false;
    bool mRequestSentTold = false;
    quint64 mExchangeNumber = 0;
    qint64 mRequestBytes = 0;
    qint64 mWritten = 0;
    qint64 mBodyBytes = 0;
    int mRedirects = 0;
    QString mErrorString;
};

#pragma once

#include "platform/HTTPReplyReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

class QProcess;
class QTimer;

// One HTTP/1.1 request and its reply over a connection of its own
// ("Connection: close"), http or https, directly or through an HTTP proxy.
//
// The connection is made by a short-lived helper program (cantrelo-http,
// beside the executable), so that the program itself never loads Qt's
// network and TLS libraries; the helper reads the reply and hands it on
// through a pipe (platform/HTTPExchangeWire).
//
// The reply is read as the program takes it: the helper's socket holds at
// most kReadBufferBytes and it writes to the pipe only as fast as the
// program reads, so while the program is busy the system's flow control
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

    // An HTTP proxy; none while the host is empty.
    struct Proxy
    {
        QString Host;
        quint16 Port = 0;
    };

    struct Request
    {
        QByteArray Method = "GET";
        QUrl URL;
        Headers Fields; // fields with a line break in them are left out
        QByteArray Body;
        HTTPExchange::Proxy Proxy;
        qint64 MaximumBodyBytes = 1024 * 1024;
        int TimeoutMilliseconds = 30'000;
        // Follows redirects to the same scheme, host and port (a 303, and a
        // 301 or 302 of a POST, as a GET); other redirects fail as Protocol.
        // Without, a redirect is a reply like any other.
        bool FollowSameOriginRedirects = false;
        // Authorities that https trusts beside the system's, for a server
        // whose certificate no system knows. The server is verified all the
        // same. In PEM.
        QList<QByteArray> ExtraTrustedCertificates;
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
    int Status() const { return mStatus; }
    const Headers& ReplyHeaders() const { return mHeaders; }
    qint64 ContentLength() const { return mContentLength; }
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
    void Helper_ReadyRead();
    void Helper_Finished();
    void Take(quint8 message, const QByteArray& payload);
    void Fail(Failure failure, const QString& reason);
    void FailAsGarbage();
    void Finish(Failure failure);
    void CloseHelper();
    bool StillCurrent(quint64 exchange) const { return exchange == mExchangeNumber && mRunning; }

    QUrl mURL;
    QPointer<QProcess> mHelper;
    QByteArray mPending; // the helper's bytes short of a whole message
    QTimer* mDeadline = nullptr;
    int mStatus = 0;
    Headers mHeaders;
    qint64 mContentLength = -1;
    bool mRunning = false;
    bool mOutcomePending = false;
    quint64 mExchangeNumber = 0;
    QString mErrorString;
};

/*
 * Runs one HTTP/1.1 request over a raw TCP or TLS socket and reads the reply through
 * HTTPReplyReader, following same-origin redirects when asked. Start resets the run and calls
 * Connect, which opens a new socket for each attempt. Socket_Connected writes the bytes from
 * RequestBytes, and the socket's signals then drive progress, head and body signals. Handlers
 * capture mExchangeNumber before emitting and stop unless StillCurrent holds for it afterwards.
 * Every end, success or failure, passes through Finish, which closes the socket and emits Finished
 * later from the event loop.
 */
#include "helpers/http/HTTPSocketExchange.h"

#include <QtCore/QTimer>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpSocket>

namespace {

bool IsHTTPS(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

int PortOf(const QUrl& url)
{
    return url.port(IsHTTPS(url) ? 443 : 80);
}

bool SameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && PortOf(a) == PortOf(b);
}

// Other 3xx statuses, such as 304, are handed on as ordinary replies.
bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Fields that the exchange writes itself, or that would break its framing.
bool IsOwnField(const QByteArray& name)
{
    for (const char* own : {"Host", "Content-Length", "Connection", "Transfer-Encoding"}) {
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// CR, LF or NUL would split a field into extra head lines; RequestBytes drops such a field whole.
bool IsSafeFieldText(const QByteArray& text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

// Setting authorities ends the loading of the system's on demand, so they
// are listed in full.
QSslConfiguration WithTrusted(QSslConfiguration tls, const QList<QByteArray>& extra)
{
    QList<QSslCertificate> authorities = tls.caCertificates();
    // With no authorities set yet, the system's are loaded first, so the extras add to them rather
    // than replace them.
    if (authorities.isEmpty())
        authorities = QSslConfiguration::systemCaCertificates();
    for (const QByteArray& pem : extra)
        authorities += QSslCertificate::fromData(pem, QSsl::Pem);
    tls.setCaCertificates(authorities);
    return tls;
}

HTTPSocketExchange::Failure FailureFor(QAbstractSocket::SocketError error)
{
    // Any error not listed here, such as a timeout, counts as a lost connection.
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::ProxyNotFoundError:
        return HTTPSocketExchange::Failure::HostNotFound;
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionRefusedError:
        return HTTPSocketExchange::Failure::ConnectionRefused;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
    case QAbstractSocket::ProxyProtocolError:
    case QAbstractSocket::UnsupportedSocketOperationError:
        return HTTPSocketExchange::Failure::Protocol;
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::SocketAccessError:
    case QAbstractSocket::SocketResourceError:
    case QAbstractSocket::TemporaryError:
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return HTTPSocketExchange::Failure::Network;
    default:
        return HTTPSocketExchange::Failure::LostConnection;
    }
}

} // namespace

HTTPSocketExchange::HTTPSocketExchange(QObject* parent)
    : QObject(parent)
{
}

HTTPSocketExchange::~HTTPSocketExchange()
{
    // CloseSocket disconnects before aborting, so no socket signal reaches this object while it is
    // being destroyed.
    CloseSocket();
}

void HTTPSocketExchange::Start(const Request& request)
{
    // The request is copied because Redirect may change its method, body and fields; mURL moves
    // with redirects, and the redirect count restarts.
    mRequest = request;
    mURL = request.URL;
    mRedirects = 0;
    mErrorString.clear();
    mRunning = true;
    Connect();
}

void HTTPSocketExchange::Connect()
{
    // Runs for the first attempt and again after each redirect; the new number makes the handlers
    // of the previous attempt stop.
    ++mExchangeNumber;
    mReader = HTTPReplyReader();
    mHeadTold = false;
    mRequestSentTold = false;
    mWritten = 0;
    mBodyBytes = 0;

    QString refusal;
    if (!IsWebAddress(mURL))
        refusal = QStringLiteral("\"%1\" is not a web address.").arg(mURL.toDisplayString());
    else if (IsHTTPS(mURL) && !QSslSocket::supportsSsl())
        refusal = QStringLiteral("Secure connections are not available on this system.");
    // Refusals also end through Fail, so Finished never comes during Start itself.
    if (!refusal.isEmpty()) {
        Fail(Failure::Protocol, refusal);
        return;
    }

    const bool https = IsHTTPS(mURL);
    const bool viaProxy = !mRequest.Proxy.Host.isEmpty();
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, mRequest.Proxy.Host, mRequest.Proxy.Port);
    QTcpSocket* socket = https ? new QSslSocket(this) : new QTcpSocket(this);
    mSocket = socket;
    // Bounds how much the socket buffers ahead of Socket_ReadyRead.
    socket->setReadBufferSize(HTTPExchange::kReadBufferBytes);
    // An https request tunnels through the proxy; an http one asks the proxy
    // for the whole address.
    socket->setProxy(https && viaProxy ? proxy : QNetworkProxy(QNetworkProxy::NoProxy));
    connect(socket, &QTcpSocket::bytesWritten, this, &HTTPSocketExchange::Socket_BytesWritten);
    connect(socket, &QTcpSocket::readyRead, this, &HTTPSocketExchange::Socket_ReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &HTTPSocketExchange::Socket_Disconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, &HTTPSocketExchange::Socket_ErrorOccurred);
    if (https) {
        auto* secure = static_cast<QSslSocket*>(socket);
        if (!mRequest.ExtraTrustedCertificates.isEmpty())
            secure->setSslConfiguration(WithTrusted(secure->sslConfiguration(), mRequest.ExtraTrustedCertificates));
        // The request waits for the handshake: Socket_Connected is tied to encrypted, not
        // connected.
        connect(secure, &QSslSocket::encrypted, this, &HTTPSocketExchange::Socket_Connected);
        secure->connectToHostEncrypted(mURL.host(), quint16(PortOf(mURL)));
    } else {
        connect(socket, &QTcpSocket::connected, this, &HTTPSocketExchange::Socket_Connected);
        // Plain http through a proxy connects to the proxy, and RequestBytes then sends the full
        // address as target.
        if (viaProxy)
            socket->connectToHost(mRequest.Proxy.Host, mRequest.Proxy.Port);
        else
            socket->connectToHost(mURL.host(), quint16(PortOf(mURL)));
    }
}

QByteArray HTTPSocketExchange::RequestBytes() const
{
    QByteArray target;
    if (!IsHTTPS(mURL) && !mRequest.Proxy.Host.isEmpty()) {
        target = mURL.toEncoded(QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    } else {
        target = mURL.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (mURL.hasQuery())
            target += '?' + mURL.query(QUrl::FullyEncoded).toLatin1();
    }
    QByteArray host = mURL.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 literal is bracketed: "::1" with port 8080 becomes "[::1]:8080"; the port is written
    // only when the URL names one.
    if (host.contains(':'))
        host = '[' + host + ']';
    if (mURL.port() != -1)
        host += ':' + QByteArray::number(mURL.port());

    QByteArray bytes = mRequest.Method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [name, value] : mRequest.Fields) {
        if (!IsOwnField(name) && IsSafeFieldText(name) && IsSafeFieldText(value))
            bytes += name + ": " + value + "\r\n";
    }
    // POST and PUT always get a length, "Content-Length: 0" when the body is empty.
    if (!mRequest.Body.isEmpty() || mRequest.Method == "POST" || mRequest.Method == "PUT")
        bytes += "Content-Length: " + QByteArray::number(mRequest.Body.size()) + "\r\n";
    // The server ends the reply by closing, which Socket_Disconnected relies on for replies
    // without a length.
    bytes += "Connection: close\r\n\r\n";
    return bytes + mRequest.Body;
}

void HTTPSocketExchange::Socket_Connected()
{
    const QByteArray bytes = RequestBytes();
    // The full size, body included, lets Socket_BytesWritten tell the head from the body.
    mRequestBytes = bytes.size();
    mSocket->write(bytes);
}

void HTTPSocketExchange::Socket_BytesWritten(qint64 bytes)
{
    const quint64 exchange = mExchangeNumber;
    mWritten += bytes;
    const qint64 bodySize = mRequest.Body.size();
    if (bodySize > 0) {
        // Head 200 bytes, body 1000, total 1200: after 500 written, sent is 300; while the head is
        // still going, the bound keeps it 0.
        const qint64 sent = qBound<qint64>(0, mWritten - (mRequestBytes - bodySize), bodySize);
        Q_EMIT UploadProgress(sent, bodySize);
        if (!StillCurrent(exchange))
            return;
    }
    // Told once per attempt, since Connect resets the flag.
    if (mWritten >= mRequestBytes && !mRequestSentTold) {
        mRequestSentTold = true;
        Q_EMIT RequestSent();
    }
}

void HTTPSocketExchange::Socket_ReadyRead()
{
    const quint64 exchange = mExchangeNumber;
    // mSocket is checked because Fail and Redirect clear it in the middle of the loop.
    while (StillCurrent(exchange) && mSocket && mSocket->bytesAvailable() > 0) {
        QByteArray body;
        const HTTPReplyReader::State state = mReader.Read(mSocket->read(HTTPExchange::kReadBufferBytes), body);
        if (state == HTTPReplyReader::State::Malformed) {
            Fail(Failure::LostConnection, QStringLiteral("The server's reply is not a valid HTTP reply."));
            return;
        }
        // TakeHead may follow a redirect and start a new attempt, so the old loop must stop.
        if (!mHeadTold && mReader.HeadComplete()) {
            TakeHead();
            if (!StillCurrent(exchange))
                return;
        }
        if (!body.isEmpty()) {
            mBodyBytes += body.size();
            // The running total is checked before emitting, so the chunk that crosses the limit is
            // never handed on.
            if (mBodyBytes > mRequest.MaximumBodyBytes) {
                Fail(Failure::TooLarge, QStringLiteral("The server's reply is too large."));
                return;
            }
            Q_EMIT BodyReceived(body);
            if (!StillCurrent(exchange))
                return;
        }
        if (state == HTTPReplyReader::State::Complete) {
            Complete();
            return;
        }
    }
}

void HTTPSocketExchange::Socket_Disconnected()
{
    const quint64 exchange = mExchangeNumber;
    // Bytes still buffered are read first; the whole reply may be in them.
    Socket_ReadyRead();
    if (!StillCurrent(exchange))
        return;
    // The reader decides whether a reply ended by the close is complete, for example a body
    // without Content-Length.
    if (mReader.Close() == HTTPReplyReader::State::Complete && mReader.HeadComplete()) {
        if (!mHeadTold) {
            TakeHead();
            if (!StillCurrent(exchange))
                return;
        }
        Complete();
        return;
    }
    Fail(Failure::LostConnection,
        QStringLiteral("The reply was cut off: the server closed the connection before all of it had come."));
}

void HTTPSocketExchange::Socket_ErrorOccurred(QAbstractSocket::SocketError error)
{
    // The server closing is treated as a disconnect, so a reply delimited by the close still
    // completes.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        Socket_Disconnected();
        return;
    }
    const QString reason = mSocket ? mSocket->errorString() : QString();
    if (error == QAbstractSocket::SslHandshakeFailedError)
        Fail(Failure::Protocol, QStringLiteral("The secure connection to the server failed: ") + reason);
    else
        Fail(FailureFor(error), reason);
}

// A redirect that is followed does not count as the reply's head.
void HTTPSocketExchange::TakeHead()
{
    // Set first, so neither a failed nor a followed redirect tells this head again.
    mHeadTold = true;
    const QByteArray location = mReader.Header("Location");
    if (mRequest.FollowSameOriginRedirects && IsRedirect(mReader.Status()) && !location.isEmpty()) {
        if (Redirect())
            return;
    }
    // An announced length above the limit fails before any body arrives.
    if (mReader.ContentLength() > mRequest.MaximumBodyBytes) {
        Fail(Failure::TooLarge, QStringLiteral("The server's reply is too large."));
        return;
    }
    Q_EMIT HeadReceived(mReader.Status(), mReader.HeaderFields());
}

// Follows the redirect of the reply's head; false when it failed instead.
bool HTTPSocketExchange::Redirect()
{
    const QUrl target = mURL.resolved(QUrl::fromEncoded(mReader.Header("Location")));
    // The count runs across all attempts since Start.
    if (++mRedirects > HTTPExchange::kMaximumRedirects) {
        Fail(Failure::Protocol, QStringLiteral("The server redirected the request too often."));
        return false;
    }
    if (!IsWebAddress(target) || !SameOrigin(target, mURL)) {
        Fail(Failure::Protocol, QStringLiteral("A redirect to another server was refused."));
        return false;
    }
    const int status = mReader.Status();
    // 303 always becomes a bodiless GET, 301 and 302 only for POST; 307 and 308 keep method and
    // body. Content-Type goes with the body.
    if (status == 303 || ((status == 301 || status == 302) && mRequest.Method == "POST")) {
        mRequest.Method = "GET";
        mRequest.Body.clear();
        mRequest.Fields.removeIf(
            [](const auto& field) { return field.first.compare("Content-Type", Qt::CaseInsensitive) == 0; });
    }
    // The old socket closes before Connect, whose new number stops any handler of the old attempt
    // still running.
    CloseSocket();
    mURL = target;
    Connect();
    return true;
}

void HTTPSocketExchange::Complete()
{
    Finish(Failure::None);
}

void HTTPSocketExchange::Fail(Failure failure, const QString& reason)
{
    mErrorString = reason;
    Finish(failure);
}

// Closes the connection now and tells of it from the event loop.
void HTTPSocketExchange::Finish(Failure failure)
{
    CloseSocket();
    mRunning = false;
    mOutcome = failure;
    // The outcome is stored before the signal; with this as context, the single shot does not fire
    // once the object is gone.
    QTimer::singleShot(0, this, [this] { Q_EMIT Finished(); });
}

void HTTPSocketExchange::CloseSocket()
{
    // Closing twice is harmless; the second call returns here.
    if (mSocket.isNull())
        return;
    QTcpSocket* socket = mSocket.data();
    mSocket.clear();
    // Disconnecting first keeps abort's own signals out of the handlers; deleteLater because this
    // may run inside one of that socket's signals.
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

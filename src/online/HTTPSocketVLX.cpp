/*
 * Adapts one HTTPExchange per socket to the program's HTTP-client signals. Start drops any running
 * request, applies the proxy preferences, fills a request and hands it to the exchange. The
 * exchange's callbacks then gather the body and raise Connected, HeadersReceived, ReceiveProgress,
 * SendProgress, and finally PageReceived or Error. WillBeDestroyed, once set by CloseVLX, silences
 * every signal, while error codes are still recorded.
 */
#include "online/HTTPSocketVLX.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/VariantConversion.h"
#include "platform/DebugLog.h"
#include "platform/FormEncoding.h"

#include <QtCore/QUrl>

namespace {

// The timeout that sockets built from now on start with; 0 or below means DefaultTimeoutMs.
// Sockets already built keep their own.
int gDefaultTimeoutMs = 0;

// Maps an exchange failure to a socket code. Protocol, None and any unlisted value all give
// ProtocolError.
qint32 SocketErrorFor(HTTPExchange::Failure failure)
{
    switch (failure) {
    case HTTPExchange::Failure::LostConnection:
        return HTTPSocketVLX::LostConnection;
    case HTTPExchange::Failure::HostNotFound:
        return HTTPSocketVLX::NameResolutionError;
    case HTTPExchange::Failure::ConnectionRefused:
        return HTTPSocketVLX::ConnectionRefusedError;
    case HTTPExchange::Failure::TooLarge:
        return HTTPSocketVLX::ReplyTooLargeError;
    case HTTPExchange::Failure::Network:
        return HTTPSocketVLX::OpenDriverError;
    case HTTPExchange::Failure::TimedOut:
        return HTTPSocketVLX::TimeoutError;
    case HTTPExchange::Failure::Protocol:
    case HTTPExchange::Failure::None:
        break;
    }
    return HTTPSocketVLX::ProtocolError;
}

} // namespace

HTTPSocketVLX::HTTPSocketVLX(QObject* parent)
    : QObject(parent)
    , mExchange(new HTTPExchange(this))
    , mTimeoutMs(gDefaultTimeoutMs > 0 ? gDefaultTimeoutMs : DefaultTimeoutMs)
{
    connect(mExchange, &HTTPExchange::RequestSent, this, &HTTPSocketVLX::Exchange_RequestSent);
    connect(mExchange, &HTTPExchange::HeadReceived, this, &HTTPSocketVLX::Exchange_HeadReceived);
    connect(mExchange, &HTTPExchange::BodyReceived, this, &HTTPSocketVLX::Exchange_BodyReceived);
    connect(mExchange, &HTTPExchange::UploadProgress, this, &HTTPSocketVLX::Exchange_UploadProgress);
    connect(mExchange, &HTTPExchange::Finished, this, &HTTPSocketVLX::Exchange_Finished);
}

HTTPSocketVLX::~HTTPSocketVLX()
{
    // Skips a second abort when CloseVLX already ran.
    if (!WillBeDestroyed)
        CloseVLX();
}

void HTTPSocketVLX::SetDefaultTimeoutMsForTesting(int milliseconds)
{
    gDefaultTimeoutMs = milliseconds;
}

void HTTPSocketVLX::Get(const QString& url)
{
    Start(url, false);
}

void HTTPSocketVLX::Post(const QString& url)
{
    Start(url, true);
}

void HTTPSocketVLX::SetFormData(const QList<QPair<QString, QString>>& fields)
{
    SetPostContent(FormEncoding::Body(fields, FormEncoding::Escaping::Percent),
        QStringLiteral("application/x-www-form-urlencoded"));
}

void HTTPSocketVLX::SetPostContent(const QByteArray& content, const QString& contentType)
{
    mPostContent = content;
    mPostContentType = contentType;
}

void HTTPSocketVLX::SetProxyVLX()
{
    // A disabled proxy, an empty address or port 0 leaves the socket as it was, so a proxy applied
    // earlier stays in use.
    if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::ProxyEnabled))
        return;
    const QString address = CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyAddress);
    const qint32 port = VariantConversion::ToInt32(CorePreferences::GetPrefsNumberValue(PreferenceKeys::ProxyPort));
    if (address.isEmpty() || port == 0)
        return;
    // For example, port 70000 is logged and ignored rather than cut down to 16 bits by the quint16
    // cast in Start.
    if (port < 0 || port > 65535) {
        DebugLog::Write(
            QStringLiteral("Proxy port out of range, connecting without the proxy: ") + QString::number(port));
        return;
    }
    mProxyAddress = address;
    mProxyPort = port;
}

void HTTPSocketVLX::CloseVLX()
{
    // The flag is set before Drop, so any callback reached during or after the abort raises
    // nothing.
    WillBeDestroyed = true;
    Drop();
}

bool HTTPSocketVLX::IsConnected() const
{
    return mExchange->Running();
}

void HTTPSocketVLX::Start(const QString& url, bool post)
{
    // Drop clears the body and aborts, so the earlier request's outcome is never raised.
    Drop();
    SetProxyVLX();
    HTTPExchange::Request request;
    request.URL = QUrl(url);
    request.MaximumBodyBytes = DefaultMaximumReplyBytes;
    request.TimeoutMilliseconds = mTimeoutMs;
    request.FollowSameOriginRedirects = true;
    // mProxyPort is nonzero only after SetProxyVLX accepted a port in 1–65535, so the quint16 cast
    // cannot wrap.
    if (mProxyPort != 0)
        request.Proxy = {mProxyAddress, quint16(mProxyPort)};
    if (post) {
        request.Method = "POST";
        // The content set before stays for later POSTs until it is set again.
        request.Body = mPostContent;
        if (!mPostContentType.isEmpty())
            request.Fields.append({QByteArrayLiteral("Content-Type"), mPostContentType.toUtf8()});
    }
    mBody.clear();
    // Lets the new request raise Connected once more.
    mConnectedRaised = false;
    mExchange->Start(request);
}

// Abandons the request and an outcome of it still to be raised.
void HTTPSocketVLX::Drop()
{
    // Any partial body is discarded along with the request.
    mBody.clear();
    mExchange->Abort();
}

void HTTPSocketVLX::Exchange_RequestSent()
{
    // Connected is raised at most once per request, however often the exchange reports the request
    // as sent.
    if (mConnectedRaised)
        return;
    mConnectedRaised = true;
    if (!WillBeDestroyed)
        Q_EMIT Connected();
}

void HTTPSocketVLX::Exchange_HeadReceived(int status, const HTTPSocketVLX::Headers& headers)
{
    if (!WillBeDestroyed)
        Q_EMIT HeadersReceived(headers, status);
}

void HTTPSocketVLX::Exchange_BodyReceived(const QByteArray& data)
{
    mBody += data;
    if (!WillBeDestroyed)
        Q_EMIT ReceiveProgress(mBody.size(), qMax<qint64>(0, mExchange->ContentLength()), data);
}

void HTTPSocketVLX::Exchange_UploadProgress(qint64 sent, qint64 total)
{
    // For example, 300 sent of 1000 gives bytesLeft 700. Progress with no known total is not
    // raised.
    if (!WillBeDestroyed && total > 0)
        Q_EMIT SendProgress(sent, total - sent);
}

void HTTPSocketVLX::Exchange_Finished(HTTPExchange::Failure failure)
{
    // Takes the body out, so mBody is empty whatever the outcome, and a failed request's partial
    // body is dropped.
    const QByteArray body = std::exchange(mBody, QByteArray());
    if (failure != HTTPExchange::Failure::None) {
        // Code and text are stored before Error is raised, so handlers that read ErrorCode and
        // ErrorString see this failure. They are stored even after CloseVLX.
        mLastError = SocketErrorFor(failure);
        mLastErrorString = mExchange->ErrorString();
        if (!WillBeDestroyed)
            Q_EMIT Error(mLastError);
        return;
    }
    if (!WillBeDestroyed)
        Q_EMIT PageReceived(
            mExchange->URL().toString(), mExchange->Status(), mExchange->ReplyHeaders(), QString::fromUtf8(body));
}

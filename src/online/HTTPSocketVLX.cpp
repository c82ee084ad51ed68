#include "online/HTTPSocketVLX.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/VariantConversion.h"
#include "platform/DebugLog.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

int gDefaultTimeoutMs = 0;

// A reply whose HTTP status arrived and that failed only by that status is a
// page like any other.
bool IsHTTPStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

qint32 SocketErrorFor(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return HTTPSocketVLX::LostConnection;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return HTTPSocketVLX::NameResolutionError;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return HTTPSocketVLX::ConnectionRefusedError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return HTTPSocketVLX::TimeoutError;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return HTTPSocketVLX::OpenDriverError;
    default:
        return HTTPSocketVLX::ProtocolError;
    }
}

} // namespace

HTTPSocketVLX::HTTPSocketVLX(QObject* parent)
    : QObject(parent)
    , mDeadline(new QTimer(this))
    , mTimeoutMs(gDefaultTimeoutMs > 0 ? gDefaultTimeoutMs : DefaultTimeoutMs)
{
    mDeadline->setSingleShot(true);
    connect(mDeadline, &QTimer::timeout, this, [this] { Fail(TimeoutError); });
}

HTTPSocketVLX::~HTTPSocketVLX()
{
    if (!WillBeDestroyed)
        CloseVLX();
}

// Made at the first request, so that sockets made at start-up cost little.
QNetworkAccessManager* HTTPSocketVLX::Manager()
{
    if (mManager == nullptr) {
        mManager = new QNetworkAccessManager(this);
        // Only the proxy of the preferences applies, never one from the environment.
        mManager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        mManager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }
    return mManager;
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
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    SetPostContent(body, QStringLiteral("application/x-www-form-urlencoded"));
}

void HTTPSocketVLX::SetPostContent(const QByteArray& content, const QString& contentType)
{
    mPostContent = content;
    mPostContentType = contentType;
}

void HTTPSocketVLX::SetRequestHeader(const QString& name, const QString& value)
{
    mRequestHeaders.append({name.toUtf8(), value.toUtf8()});
}

void HTTPSocketVLX::ClearRequestHeaders()
{
    mRequestHeaders.clear();
}

void HTTPSocketVLX::SetProxyVLX()
{
    if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::ProxyEnabled))
        return;
    const QString address = CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyAddress);
    const qint32 port = VariantConversion::ToInt32(CorePreferences::GetPrefsNumberValue(PreferenceKeys::ProxyPort));
    if (address.isEmpty() || port == 0)
        return;
    if (port < 0 || port > 65535) {
        DebugLog::Write(QStringLiteral("Proxy port out of range, connecting without the proxy: ")
            + QString::number(port));
        return;
    }
    mProxyAddress = address;
    mProxyPort = port;
    Manager()->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, address, quint16(port)));
}

void HTTPSocketVLX::CloseVLX()
{
    WillBeDestroyed = true;
    Drop();
}

bool HTTPSocketVLX::IsConnected() const
{
    return !mReply.isNull() || mOutcomePending;
}

void HTTPSocketVLX::Start(const QString& url, bool post)
{
    Drop();
    SetProxyVLX();
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : std::as_const(mRequestHeaders))
        request.setRawHeader(name, value);
    mBody.clear();
    mConnectedRaised = false;
    if (post) {
        if (!mPostContentType.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, mPostContentType);
        mReply = Manager()->post(request, mPostContent);
    } else {
        mReply = Manager()->get(request);
    }
    QNetworkReply* reply = mReply.data();
    // Without a limit Qt reads on into memory whatever the server sends,
    // however long the program takes to look at it.
    reply->setReadBufferSize(ReadBufferBytes);
    connect(reply, &QNetworkReply::requestSent, this, &HTTPSocketVLX::Reply_RequestSent);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HTTPSocketVLX::Reply_MetaDataChanged);
    connect(reply, &QNetworkReply::readyRead, this, &HTTPSocketVLX::Reply_ReadyRead);
    connect(reply, &QNetworkReply::uploadProgress, this, &HTTPSocketVLX::Reply_UploadProgress);
    connect(reply, &QNetworkReply::finished, this, &HTTPSocketVLX::Reply_Finished);
    mDeadline->start(mTimeoutMs);
}

// Abandons the request and an outcome of it still to be raised.
void HTTPSocketVLX::Drop()
{
    ++mRequestNumber;
    mOutcomePending = false;
    mBody.clear();
    Release();
}

// Cuts the reply loose before it is aborted, so that nothing of it reaches
// this socket any more, also not the finished signal that abort() raises.
void HTTPSocketVLX::Release()
{
    mDeadline->stop();
    if (mReply.isNull())
        return;
    QNetworkReply* reply = mReply.data();
    mReply.clear();
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void HTTPSocketVLX::Fail(qint32 code)
{
    if (mReply.isNull())
        return;
    Release();
    mBody.clear();
    mLastError = code;
    Tell([this, code] { Q_EMIT Error(code); });
}

// Raises the outcome of the request from the event loop, unless the socket
// was closed or started another request meanwhile.
void HTTPSocketVLX::Tell(std::function<void()> notify)
{
    mOutcomePending = true;
    const quint64 request = mRequestNumber;
    QTimer::singleShot(0, this, [this, request, notify = std::move(notify)] {
        if (!mOutcomePending || request != mRequestNumber)
            return;
        mOutcomePending = false;
        if (!WillBeDestroyed)
            notify();
    });
}

void HTTPSocketVLX::Reply_RequestSent()
{
    if (mConnectedRaised)
        return;
    mConnectedRaised = true;
    if (!WillBeDestroyed)
        Q_EMIT Connected();
}

qint64 HTTPSocketVLX::ContentLength() const
{
    const QVariant length = mReply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : 0;
}

void HTTPSocketVLX::Reply_MetaDataChanged()
{
    const QVariant status = mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    if (ContentLength() > mMaximumReplyBytes) {
        Fail(ReplyTooLargeError);
        return;
    }
    if (!WillBeDestroyed)
        Q_EMIT HeadersReceived(mReply->rawHeaderPairs(), status.toInt());
}

void HTTPSocketVLX::Reply_ReadyRead()
{
    if (mReply.isNull())
        return;
    if (mBody.size() + mReply->bytesAvailable() > mMaximumReplyBytes) {
        Fail(ReplyTooLargeError);
        return;
    }
    const QByteArray data = mReply->readAll();
    mBody += data;
    if (!WillBeDestroyed && !data.isEmpty())
        Q_EMIT ReceiveProgress(mBody.size(), qMax<qint64>(0, ContentLength()), data);
}

void HTTPSocketVLX::Reply_UploadProgress(qint64 sent, qint64 total)
{
    if (!WillBeDestroyed && total > 0)
        Q_EMIT SendProgress(sent, total - sent);
}

void HTTPSocketVLX::Reply_Finished()
{
    if (mReply.isNull())
        return;
    QNetworkReply* reply = mReply.data();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = status.isValid() && (error == QNetworkReply::NoError || IsHTTPStatusError(error));
    if (answered && mBody.size() + reply->bytesAvailable() > mMaximumReplyBytes) {
        Fail(ReplyTooLargeError);
        return;
    }
    if (!answered) {
        Fail(SocketErrorFor(error));
        return;
    }
    mBody += reply->readAll();
    const QString url = reply->url().toString();
    const int code = status.toInt();
    const Headers headers = reply->rawHeaderPairs();
    const QString content = QString::fromUtf8(std::exchange(mBody, QByteArray()));
    Release();
    Tell([this, url, code, headers, content] { Q_EMIT PageReceived(url, code, headers, content); });
}

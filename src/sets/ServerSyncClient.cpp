#include "sets/ServerSyncClient.h"

#include "platform/ApplicationInfo.h"
#include "sets/ServerSyncForm.h"

#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

int gTimeoutOverride = 0;
qint64 gMaxBytesOverride = 0;

int TimeoutMilliseconds()
{
    return gTimeoutOverride > 0 ? gTimeoutOverride : ServerSyncClient::kTimeoutMilliseconds;
}

qint64 MaxReplyBytes()
{
    return gMaxBytesOverride > 0 ? gMaxBytesOverride : ServerSyncClient::kMaxReplyBytes;
}

} // namespace

ServerSyncClient::ServerSyncClient(QObject* parent)
    : QObject(parent)
    , mManager(new QNetworkAccessManager(this))
    , mDeadline(new QTimer(this))
{
    mManager->setProxy(QNetworkProxy::NoProxy);
    mManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    mDeadline->setSingleShot(true);
    connect(mDeadline, &QTimer::timeout, this, [this] {
        if (mReply)
            Finish({Outcome::TimedOut, 0, {}, {}});
    });
}

ServerSyncClient::~ServerSyncClient()
{
    Cancel();
}

QUrl ServerSyncClient::SyncURL()
{
    return QUrl(ApplicationInfo::ServerBaseURL() + QLatin1String(ServerSyncForm::kPath));
}

void ServerSyncClient::Post(const QByteArray& body)
{
    Cancel();
    const QUrl url = SyncURL();
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        Finish({Outcome::ConnectionError, 0, {},
            QStringLiteral("The server address \"%1\" is not a web address.").arg(url.toDisplayString())});
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*"));
    request.setRawHeader(QByteArrayLiteral("Accept-Language"), QByteArrayLiteral("en"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    mReply = mManager->post(request, body);
    // Without a limit Qt reads on into memory whatever the server sends.
    mReply->setReadBufferSize(kReadBufferBytes);
    connect(mReply, &QNetworkReply::metaDataChanged, this, &ServerSyncClient::CheckAnnouncedLength);
    connect(mReply, &QNetworkReply::readyRead, this, &ServerSyncClient::ReadAvailable);
    connect(mReply, &QNetworkReply::finished, this, &ServerSyncClient::Complete);
    mDeadline->start(TimeoutMilliseconds());
}

void ServerSyncClient::Cancel()
{
    ++mRequestNumber;
    mOutcomePending = false;
    mBody.clear();
    Release();
}

// Cuts the reply loose before it is aborted, so that nothing of it reaches
// the client any more, also not the finished signal that abort() raises.
void ServerSyncClient::Release()
{
    mDeadline->stop();
    if (!mReply)
        return;
    QNetworkReply* reply = mReply;
    mReply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

// Ends the request and raises its outcome from the event loop, unless a
// Cancel or another Post comes first.
void ServerSyncClient::Finish(Result result)
{
    Release();
    mBody.clear();
    mOutcomePending = true;
    const quint64 request = mRequestNumber;
    QTimer::singleShot(0, this, [this, request, result = std::move(result)] {
        if (!mOutcomePending || request != mRequestNumber)
            return;
        mOutcomePending = false;
        Q_EMIT Finished(result);
    });
}

void ServerSyncClient::CheckAnnouncedLength()
{
    if (!mReply)
        return;
    bool ok = false;
    const qint64 announced = mReply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && announced > MaxReplyBytes())
        Finish({Outcome::TooLarge, 0, {}, {}});
}

void ServerSyncClient::ReadAvailable()
{
    if (!mReply)
        return;
    if (mBody.size() + mReply->bytesAvailable() > MaxReplyBytes()) {
        Finish({Outcome::TooLarge, 0, {}, {}});
        return;
    }
    mBody += mReply->readAll();
}

void ServerSyncClient::Complete()
{
    if (!mReply)
        return;
    if (mBody.size() + mReply->bytesAvailable() > MaxReplyBytes()) {
        Finish({Outcome::TooLarge, 0, {}, {}});
        return;
    }
    mBody += mReply->readAll();
    Result result;
    const QVariant status = mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.Status = status.isValid() ? status.toInt() : 0;
    const QNetworkReply::NetworkError error = mReply->error();
    if (result.Status != 0 && (result.Status < 200 || result.Status > 299)) {
        result.Kind = Outcome::HttpError;
        result.Body = mBody;
    } else if (error == QNetworkReply::RemoteHostClosedError) {
        result.Kind = Outcome::Incomplete;
        result.Body = mBody;
    } else if (error != QNetworkReply::NoError || result.Status == 0) {
        result.Kind = Outcome::ConnectionError;
        result.Error = mReply->errorString();
    } else {
        result.Kind = Outcome::Reply;
        result.Body = mBody;
    }
    Finish(std::move(result));
}

void ServerSyncClient::SetLimitsForTesting(int timeoutMilliseconds, qint64 maxReplyBytes)
{
    gTimeoutOverride = timeoutMilliseconds;
    gMaxBytesOverride = maxReplyBytes;
}

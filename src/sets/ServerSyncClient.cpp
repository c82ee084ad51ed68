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
        mTimedOut = true;
        if (mReply)
            mReply->abort();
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
    mBody.clear();
    mTimedOut = false;
    mTooLarge = false;
    const QUrl url = SyncURL();
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        // Reported from the event loop, as every other outcome is.
        mRefusalPending = true;
        const quint64 request = mRequestNumber;
        QTimer::singleShot(0, this, [this, request, url] {
            if (!mRefusalPending || request != mRequestNumber)
                return;
            mRefusalPending = false;
            Q_EMIT Finished({Outcome::ConnectionError, 0, {},
                QStringLiteral("The server address \"%1\" is not a web address.").arg(url.toDisplayString())});
        });
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*"));
    request.setRawHeader(QByteArrayLiteral("Accept-Language"), QByteArrayLiteral("en"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    mReply = mManager->post(request, body);
    connect(mReply, &QNetworkReply::metaDataChanged, this, &ServerSyncClient::CheckAnnouncedLength);
    connect(mReply, &QNetworkReply::readyRead, this, &ServerSyncClient::ReadAvailable);
    connect(mReply, &QNetworkReply::finished, this, &ServerSyncClient::Complete);
    mDeadline->start(TimeoutMilliseconds());
}

void ServerSyncClient::Cancel()
{
    ++mRequestNumber;
    mRefusalPending = false;
    if (!mReply)
        return;
    mDeadline->stop();
    QNetworkReply* reply = mReply;
    mReply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void ServerSyncClient::CheckAnnouncedLength()
{
    if (!mReply)
        return;
    bool ok = false;
    const qint64 announced = mReply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && announced > MaxReplyBytes()) {
        mTooLarge = true;
        mReply->abort();
    }
}

bool ServerSyncClient::TakeAvailable()
{
    if (mTooLarge)
        return false;
    if (!mReply->isOpen())
        return true;
    if (mBody.size() + mReply->bytesAvailable() > MaxReplyBytes()) {
        mTooLarge = true;
        mBody.clear();
        return false;
    }
    mBody += mReply->readAll();
    return true;
}

void ServerSyncClient::ReadAvailable()
{
    if (mReply && !mTooLarge && !TakeAvailable())
        mReply->abort();
}

void ServerSyncClient::Complete()
{
    if (!mReply)
        return;
    TakeAvailable();
    mDeadline->stop();
    QNetworkReply* reply = mReply;
    mReply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();

    Result result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.Status = status.isValid() ? status.toInt() : 0;
    if (mTimedOut) {
        result.Kind = Outcome::TimedOut;
    } else if (mTooLarge) {
        result.Kind = Outcome::TooLarge;
    } else if (result.Status != 0 && (result.Status < 200 || result.Status > 299)) {
        result.Kind = Outcome::HttpError;
        result.Body = mBody;
    } else if (reply->error() != QNetworkReply::NoError || result.Status == 0) {
        result.Kind = Outcome::ConnectionError;
        result.Error = reply->errorString();
    } else {
        result.Kind = Outcome::Reply;
        result.Body = mBody;
    }
    mBody.clear();
    Q_EMIT Finished(result);
}

void ServerSyncClient::SetLimitsForTesting(int timeoutMilliseconds, qint64 maxReplyBytes)
{
    gTimeoutOverride = timeoutMilliseconds;
    gMaxBytesOverride = maxReplyBytes;
}

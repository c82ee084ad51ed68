#include "sets/ServerSyncClient.h"

#include "platform/ApplicationInfo.h"
#include "sets/ServerSyncForm.h"

#include <QtCore/QTimer>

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
    , mExchange(new HTTPExchange(this))
    , mDeadline(new QTimer(this))
{
    connect(mExchange, &HTTPExchange::BodyReceived, this, [this](const QByteArray& data) { mBody += data; });
    connect(mExchange, &HTTPExchange::Finished, this, &ServerSyncClient::Complete);
    mDeadline->setSingleShot(true);
    connect(mDeadline, &QTimer::timeout, this, [this] {
        if (mExchange->Running())
            Finish({Outcome::TimedOut, 0, {}, {}});
    });
}

ServerSyncClient::~ServerSyncClient()
{
    Cancel();
}

QUrl ServerSyncClient::SyncURL()
{
    return ApplicationInfo::ServerURL(QLatin1String(ServerSyncForm::kPath));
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
    HTTPExchange::Request request;
    request.Method = "POST";
    request.URL = url;
    request.Body = body;
    request.MaximumBodyBytes = MaxReplyBytes();
    request.Fields = {
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"Accept", "*/*"},
        {"Accept-Language", "en"},
    };
    mExchange->Start(request);
    mDeadline->start(TimeoutMilliseconds());
}

void ServerSyncClient::Cancel()
{
    ++mRequestNumber;
    mOutcomePending = false;
    mBody.clear();
    Release();
}

void ServerSyncClient::Release()
{
    mDeadline->stop();
    mExchange->Abort();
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

void ServerSyncClient::Complete(HTTPExchange::Failure failure)
{
    Result result;
    result.Status = mExchange->Status();
    switch (failure) {
    case HTTPExchange::Failure::None:
        result.Kind = result.Status >= 200 && result.Status <= 299 ? Outcome::Reply : Outcome::HttpError;
        result.Body = mBody;
        break;
    case HTTPExchange::Failure::TooLarge:
        result = {Outcome::TooLarge, 0, {}, {}};
        break;
    case HTTPExchange::Failure::LostConnection:
        result.Kind = result.Status != 0 && (result.Status < 200 || result.Status > 299) ? Outcome::HttpError
                                                                                         : Outcome::Incomplete;
        result.Body = mBody;
        break;
    default:
        result.Kind = Outcome::ConnectionError;
        result.Status = 0;
        result.Error = mExchange->ErrorString();
        break;
    }
    Finish(std::move(result));
}

void ServerSyncClient::SetLimitsForTesting(int timeoutMilliseconds, qint64 maxReplyBytes)
{
    gTimeoutOverride = timeoutMilliseconds;
    gMaxBytesOverride = maxReplyBytes;
}

/*
 * Wraps one HTTPExchange as a form POST to the sync URL, gathering body chunks in mBody and
 * turning the exchange's Failure and status into a Result raised by Finished. Post cancels any
 * request under way before starting, so replies never mix in mBody; Complete and Cancel both clear
 * it. The time limit and size cap come from process-wide overrides when a test has set them above
 * zero.
 */
#include "sets/ServerSyncClient.h"

#include "platform/ApplicationInfo.h"
#include "sets/ServerSyncForm.h"

namespace {

// Shared by every client; a value of 0 or less means the class constant applies.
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

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

} // namespace

ServerSyncClient::ServerSyncClient(QObject* parent)
    : QObject(parent)
    , mExchange(new HTTPExchange(this))
{
    // Chunks are appended as they arrive, so mBody holds as much of the reply as has come.
    connect(mExchange, &HTTPExchange::BodyReceived, this, [this](const QByteArray& data) { mBody += data; });
    connect(mExchange, &HTTPExchange::Finished, this, &ServerSyncClient::Complete);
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
    HTTPExchange::Request request;
    request.Method = "POST";
    request.URL = SyncURL();
    request.Body = body;
    request.MaximumBodyBytes = MaxReplyBytes();
    request.TimeoutMilliseconds = TimeoutMilliseconds();
    request.Fields = {
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"Accept", "*/*"},
        {"Accept-Language", "en"},
    };
    mExchange->Start(request);
}

void ServerSyncClient::Cancel()
{
    mBody.clear();
    mExchange->Abort();
}

void ServerSyncClient::Complete(HTTPExchange::Failure failure)
{
    Result result;
    result.Status = mExchange->Status();
    switch (failure) {
    case HTTPExchange::Failure::None:
        // 204 gives Reply, while 302 or 404 give HttpError; the body is kept either way.
        result.Kind = result.Status >= 200 && result.Status <= 299 ? Outcome::Reply : Outcome::HttpError;
        result.Body = mBody;
        break;
    case HTTPExchange::Failure::TooLarge:
        // TooLarge and TimedOut carry no status, body or error text.
        result = {Outcome::TooLarge, 0, {}, {}};
        break;
    case HTTPExchange::Failure::TimedOut:
        result = {Outcome::TimedOut, 0, {}, {}};
        break;
    case HTTPExchange::Failure::LostConnection:
        // A drop after a non-2xx status is still an HttpError. After a 2xx status, or with no
        // status at all, it is Incomplete, keeping the partial body and the network text.
        result.Kind = result.Status != 0 && (result.Status < 200 || result.Status > 299) ? Outcome::HttpError
                                                                                         : Outcome::Incomplete;
        result.Body = mBody;
        result.Error = mExchange->ErrorString();
        break;
    default:
        // Every other failure counts as no answer, so any status that came is discarded.
        result.Kind = Outcome::ConnectionError;
        result.Status = 0;
        // The exchange refuses such an address too, in words of its own.
        result.Error = IsWebAddress(mExchange->URL())
            ? mExchange->ErrorString()
            : QStringLiteral("The server address \"%1\" is not a web address.").arg(mExchange->URL().toDisplayString());
        break;
    }
    // Cleared so the next Post starts with an empty body.
    mBody.clear();
    Q_EMIT Finished(result);
}

void ServerSyncClient::SetLimitsForTesting(int timeoutMilliseconds, qint64 maxReplyBytes)
{
    gTimeoutOverride = timeoutMilliseconds;
    gMaxBytesOverride = maxReplyBytes;
}

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>

class QNetworkAccessManager;
class QTimer;

// Posts the sync form to the maker's server and collects the reply, one
// request at a time. No proxy, no redirect is followed, a request that has
// not finished within the time limit is dropped, and a reply body larger
// than the cap is dropped as soon as it grows past it. Widget-free.
class ServerSyncClient : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Reply, // a 2xx answer, its body complete
        HttpError, // an answer of another status (a redirect included)
        ConnectionError, // no complete answer: refused, unreachable, cut off
        TimedOut,
        TooLarge,
    };

    struct Result
    {
        Outcome Kind = Outcome::ConnectionError;
        int Status = 0; // the HTTP status, 0 when none came
        QByteArray Body; // the body as received (empty for TooLarge)
        QString Error; // the network layer's text for ConnectionError
    };

    static constexpr int kTimeoutMilliseconds = 30000;
    static constexpr qint64 kMaxReplyBytes = 4 * 1024 * 1024;

    explicit ServerSyncClient(QObject* parent = nullptr);
    ~ServerSyncClient() override;

    // The base URL of the maker's server followed by the sync's path.
    static QUrl SyncURL();

    // Posts the form body; Finished follows once, unless Cancel comes first.
    // A request under way is dropped first.
    void Post(const QByteArray& body);
    // Drops the request under way; it reports nothing.
    void Cancel();
    bool Busy() const { return mReply != nullptr || mRefusalPending; }

    // Replaces the time limit and the size cap (0 restores either). For tests.
    static void SetLimitsForTesting(int timeoutMilliseconds, qint64 maxReplyBytes);

Q_SIGNALS:
    void Finished(const ServerSyncClient::Result& result);

private:
    bool TakeAvailable();
    void ReadAvailable();
    void CheckAnnouncedLength();
    void Complete();
    void Drop();

    QNetworkAccessManager* mManager = nullptr;
    QPointer<QNetworkReply> mReply;
    QTimer* mDeadline = nullptr;
    quint64 mRequestNumber = 0;
    bool mRefusalPending = false; // an address that is no web address, reported next
    QByteArray mBody;
    bool mTimedOut = false;
    bool mTooLarge = false;
};

Q_DECLARE_METATYPE(ServerSyncClient::Result)

#pragma once

#include "platform/HTTPExchange.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

// Posts the sync form to the maker's server and collects the reply, one
// request at a time. No proxy, no redirect is followed, a request that has
// not finished within the time limit is dropped, and a reply body larger
// than the cap is dropped as it arrives (nothing is read more than one read
// buffer ahead; a length announced past the cap is refused at once). A request is
// finished (aborted and cut loose) before Finished is raised, from the event
// loop after the network's callback has returned, so that a message box
// shown for it never runs while the request still reads. Widget-free.
class ServerSyncClient : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Reply, // a 2xx answer, its body complete
        HttpError, // an answer of another status (a redirect included)
        ConnectionError, // no answer: refused, unreachable
        Incomplete, // the server closed the connection before a whole answer

        TimedOut,
        TooLarge,
    };

    struct Result
    {
        Outcome Kind = Outcome::ConnectionError;
        int Status = 0; // the HTTP status, 0 when none came
        QByteArray Body; // the body as received, as far as it came (empty for TooLarge)
        QString Error; // the network layer's text for ConnectionError and Incomplete
    };

    static constexpr int kTimeoutMilliseconds = 30000;
    static constexpr qint64 kMaxReplyBytes = 4 * 1024 * 1024;
    // What may be read of a reply beyond what the client has taken.
    static constexpr qint64 kReadBufferBytes = HTTPExchange::kReadBufferBytes;

    explicit ServerSyncClient(QObject* parent = nullptr);
    ~ServerSyncClient() override;

    // The base URL of the maker's server followed by the sync's path.
    static QUrl SyncURL();

    // Posts the form body; Finished follows once, unless Cancel comes first.
    // A request under way is dropped first.
    void Post(const QByteArray& body);
    // Drops the request under way; it reports nothing.
    void Cancel();
    // A request is under way, or its outcome is still to be raised.
    bool Busy() const { return mExchange->Running(); }

    // Replaces the time limit and the size cap (0 restores either). For tests.
    static void SetLimitsForTesting(int timeoutMilliseconds, qint64 maxReplyBytes);

Q_SIGNALS:
    void Finished(const ServerSyncClient::Result& result);

private:
    void Complete(HTTPExchange::Failure failure);

    HTTPExchange* mExchange = nullptr;
    QByteArray mBody;
};

Q_DECLARE_METATYPE(ServerSyncClient::Result)

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtNetwork/QTcpServer>

class QTcpSocket;

// A web server on 127.0.0.1 that answers every request in one configured
// way and keeps the requests it received. Its base URL goes into
// CANTRELO_SERVER_URL for the test's lifetime.
class SyncTestServer : public QObject
{
    Q_OBJECT

public:
    enum class Mode {
        Answer, // the status line, headers and body below
        Hold, // reads the request and answers only on ReleaseHeld
        CloseAtOnce, // closes the connection as soon as the request is read
    };

    struct Request
    {
        QByteArray Method;
        QByteArray Path;
        QList<QPair<QByteArray, QByteArray>> Headers; // names in lower case
        QByteArray Body;
        QByteArray Header(const QByteArray& name) const;
    };

    SyncTestServer();
    ~SyncTestServer() override;

    QByteArray BaseURL() const;

    void SetAnswer(int status, const QByteArray& body, bool announceLength = true);
    void SetMode(Mode mode) { mMode = mode; }

    // Answers the held requests as SetAnswer says.
    void ReleaseHeld();

    const QList<Request>& Requests() const { return mRequests; }

private:
    void Accept();
    void Read(QTcpSocket* socket);
    void Answer(QTcpSocket* socket);

    QTcpServer mServer;
    QByteArray mSavedURL;
    Mode mMode = Mode::Answer;
    int mStatus = 200;
    QByteArray mBody;
    bool mAnnounceLength = true;
    QList<Request> mRequests;
    QList<QPointer<QTcpSocket>> mHeld;
};

/*
 * Declares one HTTP exchange run over a QTcpSocket of its own. Start takes the request, the
 * private Socket_ handlers take the socket's events, and the exchange reports what happens through
 * its five signals. Status, reply headers and content length are read from the HTTPReplyReader
 * member, so they hold whatever that reader has parsed so far.
 */
#pragma once

#include "platform/HTTPExchange.h"
#include "platform/HTTPReplyReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QAbstractSocket>

class QTcpSocket;

// The helper's side of an HTTPExchange: the request over a socket of its
// own, read kReadBufferBytes at a time, its events told as HTTPExchange
// tells them. Its time-out is the program's.
class HTTPSocketExchange : public QObject
{
    Q_OBJECT

public:
    using Failure = HTTPExchange::Failure;
    using Request = HTTPExchange::Request;

    explicit HTTPSocketExchange(QObject* parent = nullptr);
    ~HTTPSocketExchange() override;

    void Start(const Request& request);

    QUrl URL() const { return mURL; }
    int Status() const { return mReader.Status(); }
    const HTTPExchange::Headers& ReplyHeaders() const { return mReader.HeaderFields(); }
    qint64 ContentLength() const { return mReader.ContentLength(); }
    QString ErrorString() const { return mErrorString; }
    // How the exchange ended, once Finished has been told.
    Failure Outcome() const { return mOutcome; }

Q_SIGNALS:
    void RequestSent();
    void UploadProgress(qint64 sent, qint64 total);
    void HeadReceived(int status, const HTTPExchange::Headers& headers);
    void BodyReceived(const QByteArray& data);
    void Finished();

private:
    void Connect();
    QByteArray RequestBytes() const;
    void Socket_Connected();
    void Socket_BytesWritten(qint64 bytes);
    void Socket_ReadyRead();
    void Socket_Disconnected();
    void Socket_ErrorOccurred(QAbstractSocket::SocketError error);
    void TakeHead();
    bool Redirect();
    void Complete();
    void Fail(Failure failure, const QString& reason);
    void Finish(Failure failure);
    void CloseSocket();
    // True only while the exchange runs and the given number equals mExchangeNumber: with exchange
    // 3 and mExchangeNumber 4 it gives false, and so does a matching number once mRunning is
    // false.
    bool StillCurrent(quint64 exchange) const { return exchange == mExchangeNumber && mRunning; }

    Request mRequest;
    QUrl mURL;
    // A QPointer, so it reads as null once the socket object has been destroyed.
    QPointer<QTcpSocket> mSocket;
    HTTPReplyReader mReader;
    bool mRunning = false;
    bool mHeadTold = false;
    bool mRequestSentTold = false;
    quint64 mExchangeNumber = 0;
    qint64 mRequestBytes = 0;
    qint64 mWritten = 0;
    qint64 mBodyBytes = 0;
    int mRedirects = 0;
    QString mErrorString;
    Failure mOutcome = Failure::None;
};

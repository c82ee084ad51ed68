/*
 * Runs one HTTP exchange through the cantrelo-http helper process. Start writes the request as one
 * framed message; Helper_ReadyRead takes the helper's framed events off its output; Take turns
 * each event into a signal. Finish ends the exchange and posts Finished through the event loop.
 * mExchangeNumber goes up on every Abort, and so on every Start, and each callback compares it
 * with the number it saw, so events of a replaced exchange are dropped.
 */
#include "platform/HTTPExchange.h"

#include "platform/HTTPExchangeWire.h"
#include "platform/QtModuleVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTimer>

namespace {

using HTTPExchangeWire::Message;

QString HelperFile()
{
    return QDir(QtModuleVLX::ExecutableFolder()).filePath(QStringLiteral("cantrelo-http"));
}

} // namespace

HTTPExchange::HTTPExchange(QObject* parent)
    : QObject(parent)
    , mDeadline(new QTimer(this))
{
    mDeadline->setSingleShot(true);
    connect(mDeadline, &QTimer::timeout, this, [this] {
        if (mRunning)
            Fail(Failure::TimedOut, QStringLiteral("The server did not answer in time."));
    });
}

HTTPExchange::~HTTPExchange()
{
    Abort();
}

void HTTPExchange::Start(const Request& request)
{
    Abort();
    mURL = request.URL;
    mStatus = 0;
    mHeaders.clear();
    mContentLength = -1;
    mErrorString.clear();
    mPending.clear();
    mRunning = true;
    // The timer starts before the helper is looked for, so the time-out counts from Start; Fail
    // below stops it again.
    mDeadline->start(request.TimeoutMilliseconds);

    const QString file = HelperFile();
    if (!QFileInfo(file).isExecutable()) {
        Fail(Failure::Network, QStringLiteral("The program's network helper %1 is missing.").arg(file));
        return;
    }
    auto* helper = new QProcess(this);
    mHelper = helper;
    helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(helper, &QProcess::readyReadStandardOutput, this, &HTTPExchange::Helper_ReadyRead);
    connect(helper, &QProcess::finished, this, &HTTPExchange::Helper_Finished);
    connect(helper, &QProcess::errorOccurred, this, [this, helper](QProcess::ProcessError error) {
        // Only a start failure of the helper still in use ends the exchange here.
        if (error == QProcess::FailedToStart && helper == mHelper)
            Fail(Failure::Network,
                QStringLiteral("The program's network helper could not be started: ") + helper->errorString());
    });
    // If something during start ended or replaced this exchange, the number or mRunning has
    // changed, and the request is not written.
    const quint64 exchange = mExchangeNumber;
    helper->start(file, {});
    // The helper's input stays open: it ends when the program does.
    if (StillCurrent(exchange))
        helper->write(HTTPExchangeWire::Frame(Message::Request, HTTPExchangeWire::RequestPayload(request)));
}

void HTTPExchange::Abort()
{
    // Turns every callback holding the old number into a no-op, including a Finished already
    // posted.
    ++mExchangeNumber;
    mRunning = false;
    mOutcomePending = false;
    mDeadline->stop();
    CloseHelper();
}

void HTTPExchange::Helper_ReadyRead()
{
    const quint64 exchange = mExchangeNumber;
    if (!StillCurrent(exchange) || mHelper.isNull())
        return;
    mPending += mHelper->readAllStandardOutput();
    // Takes every whole message in the buffer; a signal emitted on the way may Abort or Start
    // again, which ends the loop.
    while (StillCurrent(exchange)) {
        Message type{};
        QByteArray payload;
        bool malformed = false;
        if (!HTTPExchangeWire::TakeFrame(mPending, HTTPExchangeWire::kMaximumEventBytes, type, payload, malformed)) {
            // Bytes that are too long or of an unknown type end the exchange; a short buffer just
            // waits for more output.
            if (malformed)
                FailAsGarbage();
            return;
        }
        Take(quint8(type), payload);
    }
}

void HTTPExchange::Helper_Finished()
{
    const quint64 exchange = mExchangeNumber;
    // Reads what the helper wrote before it ended; if that finished the exchange, nothing more is
    // reported.
    Helper_ReadyRead();
    if (StillCurrent(exchange))
        Fail(Failure::LostConnection, QStringLiteral("The program's network helper ended before the exchange did."));
}

// Tells of one of the helper's events; one that cannot be read ends the
// exchange as garbage.
void HTTPExchange::Take(quint8 message, const QByteArray& payload)
{
    HTTPExchangeWire::PayloadReader reader(payload);
    qint64 sent = 0;
    qint64 total = 0;
    qint32 failure = -1;
    QString reason;
    switch (Message(message)) {
    case Message::RequestSent:
        Q_EMIT RequestSent();
        return;
    case Message::Body:
        Q_EMIT BodyReceived(payload);
        return;
    case Message::UploadProgress:
        if (reader >> sent >> total; reader.Ok()) {
            Q_EMIT UploadProgress(sent, total);
            return;
        }
        break;
    case Message::Head:
        if (reader >> mStatus >> mHeaders >> mContentLength >> mURL; reader.Ok()) {
            Q_EMIT HeadReceived(mStatus, mHeaders);
            return;
        }
        break;
    case Message::Finished:
        if (reader >> failure >> reason >> mURL >> mStatus >> mHeaders >> mContentLength;
            reader.Ok() && failure >= qint32(Failure::None) && failure <= qint32(Failure::TimedOut)) {
            mErrorString = reason;
            Finish(Failure(failure));
            return;
        }
        break;
    case Message::Request:
        // A Request message coming from the helper is garbage too.
        break;
    }
    FailAsGarbage();
}

void HTTPExchange::FailAsGarbage()
{
    Fail(Failure::LostConnection, QStringLiteral("The program's network helper answered garbage."));
}

void HTTPExchange::Fail(Failure failure, const QString& reason)
{
    mErrorString = reason;
    Finish(failure);
}

// Closes the exchange now and tells of it from the event loop, unless an
// Abort or another Start comes first.
void HTTPExchange::Finish(Failure failure)
{
    CloseHelper();
    mDeadline->stop();
    mRunning = false;
    // Running() stays true through mOutcomePending until the posted call emits.
    mOutcomePending = true;
    const quint64 exchange = mExchangeNumber;
    QTimer::singleShot(0, this, [this, exchange, failure] {
        // A later Abort clears the flag and a later Start changes the number; either one drops
        // this outcome.
        if (!mOutcomePending || exchange != mExchangeNumber)
            return;
        mOutcomePending = false;
        Q_EMIT Finished(failure);
    });
}

// Ends the helper, and with it its connection; it is reaped when it has gone.
void HTTPExchange::CloseHelper()
{
    if (mHelper.isNull())
        return;
    QProcess* helper = mHelper.data();
    mHelper.clear();
    // Disconnects first, so the kill's finished signal and errors do not reach this exchange.
    disconnect(helper, nullptr, this, nullptr);
    if (helper->state() == QProcess::NotRunning) {
        helper->deleteLater();
        return;
    }
    // A running helper deletes itself once finished; one already stopped was deleted at once
    // above.
    connect(helper, &QProcess::finished, helper, &QObject::deleteLater);
    helper->kill();
}

/*
 * Runs the helper's side of the pipe. Start blocks on standard input for one framed Request,
 * decodes it, ties each HTTPSocketExchange signal to a framed write on standard output, and then
 * starts the exchange. Writes block until the program reads, so the exchange moves at the reader's
 * pace. Finishing writes the outcome and quits, and so does a failed write or standard input
 * ending.
 */
#include "helpers/http/HelperRelay.h"

#include "platform/HTTPExchangeWire.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <unistd.h>

namespace {

using HTTPExchangeWire::Message;

// Reads standard input until one whole message is there.
bool ReadMessage(Message& type, QByteArray& payload)
{
    // Holds the bytes read so far until TakeFrame finds a whole frame in them.
    QByteArray pending;
    char buffer[64 * 1024];
    for (;;) {
        bool malformed = false;
        // TakeFrame is tried before each read, so a frame that is already whole is taken without
        // blocking; one it marks malformed ends the wait.
        if (HTTPExchangeWire::TakeFrame(pending, HTTPExchangeWire::kMaximumRequestBytes, type, payload, malformed))
            return true;
        if (malformed)
            return false;
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // An interrupted read is retried; end of input (0) or any other error means no request
        // will come.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        pending.append(buffer, got);
    }
}

// Writes all of the bytes; a full pipe holds the helper here until the
// program reads. False when the program has gone.
bool WriteAll(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool HelperRelay::Start()
{
    Message type{};
    QByteArray payload;
    // Only a first message of type Request is taken; anything else makes main return 2.
    if (!ReadMessage(type, payload) || type != Message::Request)
        return false;
    const std::optional<HTTPExchange::Request> request = HTTPExchangeWire::ReadRequest(payload);
    if (!request)
        return false;

    connect(&mExchange, &HTTPSocketExchange::RequestSent, this, [this] { Write(Message::RequestSent, {}); });
    connect(&mExchange, &HTTPSocketExchange::UploadProgress, this, [this](qint64 sent, qint64 total) {
        Write(Message::UploadProgress, (HTTPExchangeWire::PayloadWriter() << sent << total).Bytes());
    });
    connect(
        &mExchange, &HTTPSocketExchange::HeadReceived, this, [this](int status, const HTTPExchange::Headers& headers) {
            Write(Message::Head,
                (HTTPExchangeWire::PayloadWriter()
                    << qint32(status) << headers << mExchange.ContentLength() << mExchange.URL())
                    .Bytes());
        });
    connect(&mExchange, &HTTPSocketExchange::BodyReceived, this,
        [this](const QByteArray& data) { Write(Message::Body, data); });
    connect(&mExchange, &HTTPSocketExchange::Finished, this, &HelperRelay::Exchange_Finished);
    // Watched only after the request has been read, so this notifier and the blocking read above
    // never share standard input.
    mInput = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(mInput, &QSocketNotifier::activated, this, &HelperRelay::Input_Activated);
    mExchange.Start(*request);
    return true;
}

void HelperRelay::Write(Message type, const QByteArray& payload)
{
    // Once the program has gone, the helper quits with code 0, the same code a finished exchange
    // gives.
    if (!WriteAll(HTTPExchangeWire::Frame(type, payload)))
        QCoreApplication::exit(0);
}

void HelperRelay::Exchange_Finished()
{
    const HTTPExchange::Failure failure = mExchange.Outcome();
    Write(Message::Finished,
        (HTTPExchangeWire::PayloadWriter()
            << qint32(failure) << mExchange.ErrorString() << mExchange.URL() << qint32(mExchange.Status())
            << mExchange.ReplyHeaders() << mExchange.ContentLength())
            .Bytes());
    QCoreApplication::exit(0);
}

// The program writes nothing after the request: input that ends means the
// program has gone or dropped the exchange.
void HelperRelay::Input_Activated()
{
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // EINTR and EAGAIN are only wake-ups with nothing to act on, and any bytes that do arrive are
    // dropped.
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
        QCoreApplication::exit(0);
}

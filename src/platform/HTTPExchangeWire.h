#pragma once

#include "platform/HTTPExchange.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>

#include <optional>

// What the program and its HTTP helper (cantrelo-http) say through the
// helper's standard input and output: one request in, then the exchange's
// events out, each a message of a 4-byte big-endian length, a type byte and
// a payload in QDataStream's Qt 6.4 format (a body's bytes as they are).
namespace HTTPExchangeWire {

enum class Message : quint8 {
    Request = 1,
    RequestSent,
    UploadProgress, // qint64 sent, qint64 total
    Head, // qint32 status, headers, qint64 content length, QUrl
    Body, // the bytes
    Finished, // qint32 failure, QString reason, QUrl, qint32 status, headers, qint64 content length
};

// An event larger than this is no event of a helper: its bodies come in
// reads of HTTPExchange::kReadBufferBytes, its heads are capped well below.
inline constexpr qint64 kMaximumEventBytes = 1024 * 1024;
// The request is the program's own, its body at most this large.
inline constexpr qint64 kMaximumRequestBytes = 512 * 1024 * 1024;

QByteArray Frame(Message type, const QByteArray& payload);

// Takes the first whole message off the front of `pending`, into `type`
// and `payload`: true when one was there. `malformed` is set when the bytes
// cannot be a message (too large, or an unknown type).
bool TakeFrame(QByteArray& pending, qint64 maximumBytes, Message& type, QByteArray& payload, bool& malformed);

QByteArray RequestPayload(const HTTPExchange::Request& request);
std::optional<HTTPExchange::Request> ReadRequest(const QByteArray& payload);

// Writes values into a payload in the wire's stream format.
class PayloadWriter
{
public:
    PayloadWriter();
    template <typename T> PayloadWriter& operator<<(const T& value)
    {
        mStream << value;
        return *this;
    }
    const QByteArray& Bytes() const { return mBytes; }

private:
    QByteArray mBytes;
    QDataStream mStream;
};

// Reads values of a payload; Ok() once every value was there.
class PayloadReader
{
public:
    explicit PayloadReader(const QByteArray& payload);
    template <typename T> PayloadReader& operator>>(T& value)
    {
        mStream >> value;
        return *this;
    }
    bool Ok() const { return mStream.status() == QDataStream::Ok; }

private:
    QDataStream mStream;
};

} // namespace HTTPExchangeWire

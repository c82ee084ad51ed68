/*
 * Frames the messages between the program and its helper, and writes and reads their payloads.
 * Frame prefixes a big-endian length that counts the type byte plus the payload. TakeFrame checks
 * that length against a cap before waiting for the whole message, so a corrupt length cannot make
 * the reader buffer without end. The writer and the reader both set the same stream version.
 */
#include "platform/HTTPExchangeWire.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

namespace HTTPExchangeWire {

namespace {

constexpr qsizetype kLengthBytes = 4;

void UseWireFormat(QDataStream& stream)
{
    // Pinned so that the two ends agree on how each value is encoded.
    stream.setVersion(QDataStream::Qt_6_4);
}

} // namespace

QByteArray Frame(Message type, const QByteArray& payload)
{
    QByteArray frame(kLengthBytes, Qt::Uninitialized);
    // The length counts the type byte: a 10-byte payload gives 11.
    qToBigEndian<quint32>(quint32(payload.size() + 1), frame.data());
    frame += char(type);
    frame += payload;
    return frame;
}

bool TakeFrame(QByteArray& pending, qint64 maximumBytes, Message& type, QByteArray& payload, bool& malformed)
{
    malformed = false;
    if (pending.size() < kLengthBytes)
        return false;
    const quint32 length = qFromBigEndian<quint32>(pending.constData());
    // A zero length lacks even the type byte; the +1 lets a payload of exactly maximumBytes
    // through.
    if (length == 0 || qint64(length) > maximumBytes + 1) {
        malformed = true;
        return false;
    }
    // The message is not all there yet, so pending is left as it is for the next read.
    if (pending.size() < kLengthBytes + qsizetype(length))
        return false;
    const auto code = quint8(pending.at(kLengthBytes));
    if (code < quint8(Message::Request) || code > quint8(Message::Finished)) {
        malformed = true;
        return false;
    }
    type = Message(code);
    // Skips the length and type bytes; the whole message is then removed from the front.
    payload = pending.mid(kLengthBytes + 1, qsizetype(length) - 1);
    pending.remove(0, kLengthBytes + qsizetype(length));
    return true;
}

QByteArray RequestPayload(const HTTPExchange::Request& request)
{
    PayloadWriter writer;
    writer << request.Method << request.URL << request.Fields << request.Body << request.Proxy.Host
           << request.Proxy.Port << request.MaximumBodyBytes << request.FollowSameOriginRedirects
           << request.ExtraTrustedCertificates;
    return writer.Bytes();
}

std::optional<HTTPExchange::Request> ReadRequest(const QByteArray& payload)
{
    HTTPExchange::Request request;
    PayloadReader reader(payload);
    reader >> request.Method >> request.URL >> request.Fields >> request.Body >> request.Proxy.Host
        >> request.Proxy.Port >> request.MaximumBodyBytes >> request.FollowSameOriginRedirects
        >> request.ExtraTrustedCertificates;
    if (!reader.Ok())
        return std::nullopt;
    return request;
}

PayloadWriter::PayloadWriter()
    : mStream(&mBytes, QIODevice::WriteOnly)
{
    UseWireFormat(mStream);
}

PayloadReader::PayloadReader(const QByteArray& payload)
    : mStream(payload)
{
    UseWireFormat(mStream);
}

} // namespace HTTPExchangeWire

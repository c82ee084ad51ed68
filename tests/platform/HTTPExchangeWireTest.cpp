/*
 * Checks the message framing and the request encoding. TakeFrame must take one whole framed
 * message off the front of a pending buffer, or else leave the buffer exactly as it was and say
 * whether the bytes are malformed. RequestPayload and ReadRequest must carry every field of a
 * request across unchanged, and ReadRequest must refuse a payload that has been cut short. The
 * frame cases are built from Frame's own output, so they follow whatever header Frame writes
 * rather than a layout typed by hand.
 */
#include "platform/HTTPExchangeWire.h"

#include <gtest/gtest.h>

namespace {

using HTTPExchangeWire::Message;

TEST(HTTPExchangeWire, MessagesComeOffTheFrontWholeOrNotAtAll)
{
    const QByteArray body = HTTPExchangeWire::Frame(Message::Body, "chunk");
    const QByteArray sent = HTTPExchangeWire::Frame(Message::RequestSent, {});
    // Each case gives the pending bytes and the largest payload allowed. It also gives whether a
    // frame should be taken, whether it should be flagged malformed, and what must be left in the
    // buffer afterwards.
    const struct
    {
        const char* name;
        QByteArray pending;
        qint64 maximum;
        bool taken;
        bool malformed;
        QByteArray left;
    } cases[] = {
        {"nothing yet", {}, 100, false, false, {}},
        {"part of the length", body.left(3), 100, false, false, body.left(3)},
        {"part of the payload", body.left(body.size() - 1), 100, false, false, body.left(body.size() - 1)},
        {"one and the start of the next", body + sent.left(2), 100, true, false, sent.left(2)},
        {"a zero length", QByteArray("\0\0\0\0", 4), 100, false, true, QByteArray("\0\0\0\0", 4)},
        {"longer than the limit", body, 4, false, true, body},
        {"an unknown type", QByteArray("\0\0\0\1\x7f", 5), 100, false, true, QByteArray("\0\0\0\1\x7f", 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This is a copy because TakeFrame consumes the taken bytes from the buffer it is given.
        QByteArray pending = c.pending;
        Message type{};
        QByteArray payload;
        bool malformed = false;
        // The return value, the flag and the leftover bytes are checked together. A malformed or
        // incomplete frame consumes nothing. A taken frame removes only its own bytes, so in the
        // fourth case the two bytes of the next frame remain.
        EXPECT_EQ(HTTPExchangeWire::TakeFrame(pending, c.maximum, type, payload, malformed), c.taken);
        EXPECT_EQ(malformed, c.malformed);
        EXPECT_EQ(pending, c.left);
        // Only the case that takes a frame produces a payload, and that frame is the body frame
        // holding "chunk".
        if (c.taken) {
            EXPECT_EQ(type, Message::Body);
            EXPECT_EQ(payload, QByteArray("chunk"));
        }
    }
}

TEST(HTTPExchangeWire, ARequestArrivesAsItWasGivenAndACutOneNotAtAll)
{
    HTTPExchange::Request request;
    request.Method = "POST";
    // The percent-encoded space in the query must come back as the same URL.
    request.URL = QUrl(QStringLiteral("https://127.0.0.1:8443/sync.php?a=%20b"));
    // A field with an empty value must survive as a field, not be dropped.
    request.Fields = {{"Accept", "*/*"}, {"X-Empty", ""}};
    // The body holds a NUL byte, so the encoding cannot treat it as a C string.
    request.Body = QByteArray("x=1\0y", 5);
    request.Proxy = {QStringLiteral("127.0.0.1"), 3128};
    request.MaximumBodyBytes = 12345;
    request.FollowSameOriginRedirects = true;
    request.ExtraTrustedCertificates = {"-----BEGIN CERTIFICATE-----\n..."};

    const QByteArray payload = HTTPExchangeWire::RequestPayload(request);
    const std::optional<HTTPExchange::Request> read = HTTPExchangeWire::ReadRequest(payload);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Method, request.Method);
    EXPECT_EQ(read->URL, request.URL);
    EXPECT_EQ(read->Fields, request.Fields);
    EXPECT_EQ(read->Body, request.Body);
    EXPECT_EQ(read->Proxy.Host, request.Proxy.Host);
    EXPECT_EQ(read->Proxy.Port, request.Proxy.Port);
    EXPECT_EQ(read->MaximumBodyBytes, request.MaximumBodyBytes);
    EXPECT_TRUE(read->FollowSameOriginRedirects);
    EXPECT_EQ(read->ExtraTrustedCertificates, request.ExtraTrustedCertificates);

    // Without its last byte the payload must give no request at all, not a partly filled one.
    EXPECT_FALSE(HTTPExchangeWire::ReadRequest(payload.left(payload.size() - 1)).has_value());
}

} // namespace

/*
 * Tests HTTPReplyReader, which reads an HTTP/1.x reply as it arrives. Read takes each new piece of
 * bytes and appends any body bytes it finds to a buffer owned by the caller, and Close tells the
 * reader that the connection has ended. The table test feeds every reply in pieces of 1 byte, of 7
 * bytes and all at once. Each way must end in the same state, status and body, which tests every
 * place a piece boundary can fall inside the head, the chunk lines and the body. Two more tests
 * bound how much of an unended line is held, and check the fields and length taken from the head.
 */
#include "platform/HTTPReplyReader.h"

#include <gtest/gtest.h>

namespace {

using State = HTTPReplyReader::State;

// This is what one feeding of a reply leaves behind: the reader's final state, its status code and
// the body bytes it released.
struct ReplyOutcome
{
    State state;
    int status;
    QByteArray body;
};

// Reads the reply in pieces of `piece` bytes, then, if asked, ends the connection.
ReplyOutcome ReadInPieces(const QByteArray& reply, qsizetype piece, bool close)
{
    // A new reader for each call keeps the three piece sizes from sharing any state.
    HTTPReplyReader reader;
    QByteArray body;
    // The last piece may be shorter than the others, because mid stops at the end of the reply.
    for (qsizetype at = 0; at < reply.size(); at += piece)
        reader.Read(reply.mid(at, piece), body);
    // Close is called only when the case says the server ended the connection. A body without a
    // length or chunks is complete only then.
    if (close)
        reader.Close();
    return {reader.CurrentState(), reader.Status(), body};
}

TEST(HTTPReplyReaderTest, ReadsEachFramingWhateverPiecesTheBytesArriveIn)
{
    // Each case gives the state the reader must stop in. Head means the head is unfinished. Body
    // means more body may still come, even after Close, when a length or a chunk was left short.
    // The other states are Complete and Malformed.
    const struct
    {
        const char* name;
        QByteArray reply;
        bool close; // the server ends the connection after the bytes
        State state;
        int status;
        QByteArray body;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, State::Complete, 200, "hello"},
        {"length, bytes after it ignored", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhello", false, State::Complete,
            200, "he"},
        {"length, cut short", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello", true, State::Body, 200, "hello"},
        {"until the close", "HTTP/1.0 404 Not Found\r\nContent-Type: text/xml\r\n\r\n<a/>", true, State::Complete, 404,
            "<a/>"},
        {"until the close, still open", "HTTP/1.1 200 OK\r\n\r\n<a/>", false, State::Body, 200, "<a/>"},
        {"chunked with extension and trailer",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\nA\r\n, world!!!\r\n0\r\n"
            "Trailer: t\r\n\r\n",
            false, State::Complete, 200, "hello, world!!!"},
        {"chunked, cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", true, State::Body, 200,
            "hel"},
        {"bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", false, State::Complete, 200, "ok"},
        {"continue skipped", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 1\r\n\r\nx", false,
            State::Complete, 201, "x"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Complete, 204, ""},
        {"folded field", "HTTP/1.1 200 OK\r\nX-A: one\r\n two\r\nContent-Length: 0\r\n\r\n", false, State::Complete,
            200, ""},
        {"head still to come", "HTTP/1.1 200 OK\r\nContent-Le", true, State::Head, 0, ""},
        {"not HTTP", "\x01\x7f garbled \xff\xfe not a reply\r\n\r\nmore", false, State::Malformed, 0, ""},
        {"status not a number", "HTTP/1.1 2x0 OK\r\n\r\n", false, State::Malformed, 0, ""},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false, State::Malformed,
            0, ""},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nab", false, State::Malformed, 0, ""},
        {"field without a name", "HTTP/1.1 200 OK\r\n: x\r\n\r\n", false, State::Malformed, 0, ""},
        {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, State::Malformed,
            200, ""},
        {"chunk without its line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nxy\r\n", false,
            State::Malformed, 200, "x"},
        {"unknown coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nxx", false, State::Malformed, 0, ""},
    };
    for (const auto& c : cases) {
        // Sizes 1 and 7 split the reply at many different points. The whole size checks the case
        // where nothing is split.
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), c.reply.size()}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            const ReplyOutcome outcome = ReadInPieces(c.reply, piece, c.close);
            EXPECT_EQ(outcome.state, c.state);
            // The status is not checked for malformed replies. Only the state and the body bytes
            // are held to there.
            if (c.state != State::Malformed) {
                EXPECT_EQ(outcome.status, c.status);
            }
            // The body is always compared. A malformed chunked reply must still keep the bytes it
            // released before the fault, such as "x" in the case of a chunk without its line end.
            EXPECT_EQ(outcome.body, c.body);
        }
    }
}

TEST(HTTPReplyReaderTest, HoldsNoEndlessHeadOrFramingLine)
{
    const struct
    {
        const char* name;
        QByteArray start;
        char filler;
    } cases[] = {
        {"endless field", "HTTP/1.1 200 OK\r\nX-Long: ", 'a'},
        {"endless chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", '0'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HTTPReplyReader reader;
        QByteArray body;
        reader.Read(c.start, body);
        // The filler pieces extend either one header line or one chunk-size line, and that line
        // never ends.
        const QByteArray filler(4096, c.filler);
        qint64 fed = 0;
        // The loop also stops after 1 MiB, so a reader that never gives up fails the test instead
        // of hanging.
        while (reader.CurrentState() != State::Malformed && fed < 1024 * 1024) {
            reader.Read(filler, body);
            fed += filler.size();
        }
        EXPECT_EQ(reader.CurrentState(), State::Malformed);
        // The reader must turn Malformed by the piece in which the filler first goes past
        // kMaximumHeadBytes. The count may overshoot that limit by at most one piece.
        EXPECT_LE(fed, HTTPReplyReader::kMaximumHeadBytes + filler.size());
        // An unended chunk-size line must never release any body bytes.
        EXPECT_TRUE(body.isEmpty());
    }
}

TEST(HTTPReplyReaderTest, KeepsTheFieldsAndTheAnnouncedLength)
{
    HTTPReplyReader reader;
    QByteArray body;
    reader.Read(
        "HTTP/1.1 302 Found\r\nLocation: /a\r\nSet-Cookie: 1\r\nset-cookie: 2\r\nContent-Length: 3\r\n\r\n", body);
    EXPECT_TRUE(reader.HeadComplete());
    EXPECT_EQ(reader.Status(), 302);
    EXPECT_EQ(reader.Header("location"), QByteArray("/a"));
    // The lookup ignores the case of the name, and the two Set-Cookie fields give the later value.
    EXPECT_EQ(reader.Header("Set-Cookie"), QByteArray("2"));
    // HeaderFields keeps all four fields, including both spellings of Set-Cookie.
    EXPECT_EQ(reader.HeaderFields().size(), 4);
    EXPECT_EQ(reader.ContentLength(), 3);
    // Three body bytes were announced and none were sent, so the reader is still in Body.
    EXPECT_EQ(reader.CurrentState(), State::Body);
}

} // namespace

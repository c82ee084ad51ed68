#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>

// Reads an HTTP/1.x reply as its bytes arrive: the status line, the header
// fields, then a body framed by Content-Length, by chunked coding or by the
// end of the connection. Informational (1xx) replies are skipped. The head
// and each chunk's framing line have a size limit, so nothing a server sends
// makes the reader hold more than the bytes of one call plus that limit.
class HTTPReplyReader
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    enum class State {
        Head, // status line and header fields still to come
        Body,
        Complete,
        Malformed, // not an HTTP reply, or framed against the rules
    };

    static constexpr qint64 kMaximumHeadBytes = 64 * 1024;
    static constexpr qint64 kMaximumFramingLineBytes = 1024;

    // Takes the bytes that arrived and appends what they hold of the body to
    // `body`. Bytes after a complete reply are ignored.
    State Read(const QByteArray& bytes, QByteArray& body);
    // The connection has ended: a body that runs to the end of the
    // connection is complete now; any other reply still to come is not.
    State Close();

    State CurrentState() const { return mState; }
    bool HeadComplete() const { return mState == State::Body || (mState == State::Complete && mStatus != 0); }
    int Status() const { return mStatus; }
    const Headers& HeaderFields() const { return mHeaders; }
    // The last field of that name (case-insensitive); empty when none.
    QByteArray Header(const QByteArray& name) const;
    // The announced body length; -1 when the reply announces none.
    qint64 ContentLength() const { return mContentLength; }

private:
    enum class Framing { Length, Chunked, UntilClose };
    enum class ChunkPart { Size, Data, DataEnd, Trailer };

    void ReadHead();
    bool TakeHead(const QByteArray& head);
    void ReadBody(QByteArray& body);
    void ReadChunked(QByteArray& body);
    bool TakeLine(QByteArray& line);

    State mState = State::Head;
    QByteArray mPending;
    int mStatus = 0;
    Headers mHeaders;
    qint64 mContentLength = -1;
    Framing mFraming = Framing::UntilClose;
    ChunkPart mChunkPart = ChunkPart::Size;
    qint64 mBodyLeft = 0;
};

/*
 * Parses an HTTP/1.x reply as its bytes arrive. Read appends each arrival to mPending. ReadHead
 * cuts complete heads out of it for TakeHead, which checks the status line and fields, passes over
 * 1xx heads and picks the body framing. ReadBody then drains mPending by that framing, and
 * ReadChunked walks the chunk lines through TakeLine. Complete and Malformed are final states, and
 * Close can only complete a body that runs until the connection ends.
 */
#include "platform/HTTPReplyReader.h"

namespace {

// The end of the head: the empty line, with or without carriage returns.
qsizetype HeadEnd(const QByteArray& bytes, qsizetype& separatorLength)
{
    // The earlier separator wins: "HTTP/1.1 200 OK\n\n" has no CRLF pair, so the LF pair is used,
    // with length 2. When neither is found the result is -1, and separatorLength is then not used.
    const qsizetype crlf = bytes.indexOf("\r\n\r\n");
    const qsizetype lf = bytes.indexOf("\n\n");
    if (crlf >= 0 && (lf < 0 || crlf < lf)) {
        separatorLength = 4;
        return crlf;
    }
    separatorLength = 2;
    return lf;
}

bool IsToken(const QByteArray& name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        // This rejects controls, space, DEL and bytes of 128 and above, whether char is signed
        // (those bytes are negative) or unsigned (they are at least 127).
        if (c <= ' ' || c >= 127 || c == ':')
            return false;
    }
    return true;
}

bool ParseDecimal(const QByteArray& text, qint64& value)
{
    // At most 18 digits, so even 999999999999999999 stays below the qint64 limit and the loop
    // cannot overflow.
    if (text.isEmpty() || text.size() > 18)
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ParseChunkSize(const QByteArray& line, qint64& size)
{
    // Chunk extensions after ';' are dropped: "1a;x=y" reads as 26. Fifteen hex digits fit in 60
    // bits, so no overflow is possible.
    qsizetype end = line.indexOf(';');
    const QByteArray digits = (end < 0 ? line : line.left(end)).trimmed();
    if (digits.isEmpty() || digits.size() > 15)
        return false;
    size = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        size = size * 16 + digit;
    }
    return true;
}

} // namespace

QByteArray HTTPReplyReader::Header(const QByteArray& name) const
{
    // The search runs backwards, so of duplicate fields the last one wins.
    for (auto field = mHeaders.crbegin(); field != mHeaders.crend(); ++field) {
        if (field->first.compare(name, Qt::CaseInsensitive) == 0)
            return field->second;
    }
    return {};
}

HTTPReplyReader::State HTTPReplyReader::Read(const QByteArray& bytes, QByteArray& body)
{
    if (mState == State::Complete || mState == State::Malformed)
        return mState;
    mPending += bytes;
    // A head completed by this call falls through to ReadBody, so body bytes that came in the same
    // chunk are delivered at once.
    if (mState == State::Head)
        ReadHead();
    if (mState == State::Body)
        ReadBody(body);
    return mState;
}

HTTPReplyReader::State HTTPReplyReader::Close()
{
    // A reply still in its head, or with a length or chunked body, stays incomplete, so the caller
    // can tell a cut-off reply.
    if (mState == State::Body && mFraming == Framing::UntilClose)
        mState = State::Complete;
    return mState;
}

void HTTPReplyReader::ReadHead()
{
    // This loops because a 1xx head leaves the state at Head, and the next head may already be
    // buffered.
    while (mState == State::Head) {
        qsizetype separatorLength = 0;
        const qsizetype end = HeadEnd(mPending, separatorLength);
        if (end < 0) {
            // No separator yet: only the buffered size is limited.
            if (mPending.size() > kMaximumHeadBytes)
                mState = State::Malformed;
            return;
        }
        if (end > kMaximumHeadBytes) {
            mState = State::Malformed;
            return;
        }
        const QByteArray head = mPending.left(end);
        // The head and its separator go, and whatever follows stays for the body.
        mPending.remove(0, end + separatorLength);
        if (!TakeHead(head))
            mState = State::Malformed;
    }
}

// Takes one reply's head; an informational reply leaves the reader waiting
// for the next head.
bool HTTPReplyReader::TakeHead(const QByteArray& head)
{
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // split never returns an empty list, so takeFirst is valid even for an empty head.
    const QByteArray statusLine = lines.takeFirst();
    const QList<QByteArray> words = statusLine.split(' ');
    // "HTTP/1.1 204" with no reason phrase is accepted: only the version and the three-digit code
    // are required.
    if (words.size() < 2 || !words[0].startsWith("HTTP/1.") || words[1].size() != 3)
        return false;
    qint64 status = 0;
    if (!ParseDecimal(words[1], status) || status < 100 || status > 599)
        return false;

    Headers headers;
    for (const QByteArray& line : std::as_const(lines)) {
        // A line that starts with whitespace continues the previous field, and is joined to it
        // with one space.
        if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            if (headers.isEmpty())
                return false;
            headers.last().second += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || !IsToken(line.left(colon)))
            return false;
        headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    // A 1xx reply's fields are checked but not kept, and the state stays Head.
    if (status < 200)
        return true;

    mStatus = int(status);
    mHeaders = headers;
    // Transfer-Encoding overrides Content-Length. Only the last such field counts, and it must end
    // in chunked: "gzip, chunked" is accepted, "chunked, gzip" is malformed.
    const QByteArray coding = Header("Transfer-Encoding").toLower();
    if (!coding.isEmpty()) {
        if (!coding.endsWith("chunked"))
            return false;
        mFraming = Framing::Chunked;
        mChunkPart = ChunkPart::Size;
        mState = State::Body;
        return true;
    }
    for (const auto& [name, value] : std::as_const(mHeaders)) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        qint64 length = 0;
        // Repeated Content-Length fields must agree: 10 and 10 pass, 10 and 12 make the reply
        // malformed.
        if (!ParseDecimal(value, length) || (mContentLength >= 0 && mContentLength != length))
            return false;
        mContentLength = length;
    }
    // 204 and 304 replies carry no body whatever length they announce.
    if (mStatus == 204 || mStatus == 304 || mContentLength == 0) {
        mState = State::Complete;
    } else if (mContentLength > 0) {
        mFraming = Framing::Length;
        mBodyLeft = mContentLength;
        mState = State::Body;
    } else {
        mFraming = Framing::UntilClose;
        mState = State::Body;
    }
    return true;
}

void HTTPReplyReader::ReadBody(QByteArray& body)
{
    switch (mFraming) {
    case Framing::UntilClose:
        body += mPending;
        mPending.clear();
        return;
    case Framing::Length: {
        const qint64 taken = qMin<qint64>(mBodyLeft, mPending.size());
        body += mPending.left(taken);
        mPending.remove(0, taken);
        mBodyLeft -= taken;
        // Bytes past the announced length are discarded.
        if (mBodyLeft == 0) {
            mPending.clear();
            mState = State::Complete;
        }
        return;
    }
    case Framing::Chunked:
        ReadChunked(body);
        return;
    }
}

void HTTPReplyReader::ReadChunked(QByteArray& body)
{
    while (mState == State::Body) {
        if (mChunkPart == ChunkPart::Data) {
            if (mPending.isEmpty())
                return;
            const qint64 taken = qMin<qint64>(mBodyLeft, mPending.size());
            body += mPending.left(taken);
            mPending.remove(0, taken);
            mBodyLeft -= taken;
            if (mBodyLeft == 0)
                mChunkPart = ChunkPart::DataEnd;
            // continue, not return, so the data-end line already buffered is read in the same
            // call.
            continue;
        }
        QByteArray line;
        // A false result means either the line is incomplete or TakeLine marked the reply
        // malformed; both end this pass.
        if (!TakeLine(line))
            return;
        switch (mChunkPart) {
        case ChunkPart::Size:
            if (!ParseChunkSize(line, mBodyLeft)) {
                mState = State::Malformed;
                return;
            }
            // A zero-size chunk ends the data, and trailer lines follow.
            mChunkPart = mBodyLeft == 0 ? ChunkPart::Trailer : ChunkPart::Data;
            break;
        case ChunkPart::DataEnd:
            // The chunk's data must be followed directly by its line end.
            if (!line.isEmpty()) {
                mState = State::Malformed;
                return;
            }
            mChunkPart = ChunkPart::Size;
            break;
        case ChunkPart::Trailer:
            // Trailer fields are skipped; the first empty line completes the reply.
            if (line.isEmpty()) {
                mPending.clear();
                mState = State::Complete;
            }
            break;
        case ChunkPart::Data:
            break;
        }
    }
}

// One line of chunk framing, without its line end; false while it is still
// to come (or too long, which makes the reply malformed).
bool HTTPReplyReader::TakeLine(QByteArray& line)
{
    // Lines end at LF, and a CR before it is dropped.
    const qsizetype end = mPending.indexOf('\n');
    if (end < 0) {
        if (mPending.size() > kMaximumFramingLineBytes)
            mState = State::Malformed;
        return false;
    }
    if (end > kMaximumFramingLineBytes) {
        mState = State::Malformed;
        return false;
    }
    line = mPending.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    mPending.remove(0, end + 1);
    return true;
}

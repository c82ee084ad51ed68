/*
 * Decodes %XX escapes in a byte array in one pass. It writes into a buffer of the input's size,
 * which is enough because decoding never makes the text longer, then cuts the buffer to the bytes
 * written. Input without any '%' is returned unchanged.
 */
#include "core/PercentDecoding.h"

namespace PercentDecoding {

namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QByteArray DecodedBytes(const QByteArray& bytes)
{
    if (!bytes.contains('%'))
        return bytes;
    // Written through a pointer: every value of a set is decoded here.
    QByteArray decoded(bytes.size(), Qt::Uninitialized);
    char* out = decoded.data();
    const char* in = bytes.constData();
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = in[i];
        // A '%' needs two more bytes after it: in "a%4" the test fails at the '%', so it is copied
        // as written.
        const int high = c == '%' && i + 2 < size ? HexDigitValue(in[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(in[i + 2]) : -1;
        if (low < 0) {
            *out++ = c;
            continue;
        }
        *out++ = static_cast<char>(high * 16 + low);
        i += 2;
    }
    decoded.truncate(out - decoded.constData());
    return decoded;
}

} // namespace PercentDecoding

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
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        const int high = c == '%' && i + 2 < bytes.size() ? HexDigitValue(bytes.at(i + 1)) : -1;
        const int low = high >= 0 ? HexDigitValue(bytes.at(i + 2)) : -1;
        if (low < 0) {
            decoded.append(c);
            continue;
        }
        decoded.append(char(high * 16 + low));
        i += 2;
    }
    return decoded;
}

} // namespace PercentDecoding

#pragma once

#include <QtCore/QByteArray>

// Percent-decoding as the program's texts are written: each "%" followed by
// two hexadecimal digits becomes the byte they name; every other byte, a "%"
// without two hex digits after it included, stays as written.
namespace PercentDecoding {

QByteArray DecodedBytes(const QByteArray& bytes);

} // namespace PercentDecoding

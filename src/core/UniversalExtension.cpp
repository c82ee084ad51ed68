/*
 * Gives text helpers: integer lists joined and split, yes/no words, hex padding, number formatting
 * with optional thousands commas, and byte decoding. Without a given encoding, decoding tries
 * UTF-8, then UTF-16 when the bytes show its zero-byte pattern and validate, else the system
 * default, and removes NUL characters. UTF-16 and UTF-32 without a byte order are read
 * little-endian only after a matching byte-order mark.
 */
#include "core/UniversalExtension.h"

#include "core/PercentDecoding.h"
#include "core/VariantConversion.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QStringList>

#include <cmath>

namespace UniversalExtension {

namespace {

using Encoding = QStringConverter::Encoding;

quint32 ReadUnit16(const char* data, bool littleEndian)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data);
    return littleEndian ? quint32(bytes[0] | (bytes[1] << 8)) : quint32((bytes[0] << 8) | bytes[1]);
}

// Odd lengths fail; each high surrogate needs a low one next, so D800 DC00 is valid while a lone
// D800 at the end is not.
bool IsValidUtf16(const QByteArray& bytes, bool littleEndian)
{
    if (bytes.size() % 2 != 0)
        return false;
    const char* data = bytes.constData();
    const qsizetype units = bytes.size() / 2;
    for (qsizetype i = 0; i < units; ++i) {
        const quint32 unit = ReadUnit16(data + 2 * i, littleEndian);
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false; // a low surrogate without its high one
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= units)
                return false;
            const quint32 next = ReadUnit16(data + 2 * (i + 1), littleEndian);
            if (next < 0xDC00 || next > 0xDFFF)
                return false;
            ++i;
        }
    }
    return true;
}

bool IsValidUtf32(const QByteArray& bytes, bool littleEndian)
{
    if (bytes.size() % 4 != 0)
        return false;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); i += 4) {
        const quint32 codePoint = littleEndian ? quint32(data[i]) | (quint32(data[i + 1]) << 8)
                | (quint32(data[i + 2]) << 16) | (quint32(data[i + 3]) << 24)
                                               : (quint32(data[i]) << 24) | (quint32(data[i + 1]) << 16)
                | (quint32(data[i + 2]) << 8) | quint32(data[i + 3]);
        // Values above 10FFFF and the surrogate range D800 to DFFF are not code points.
        if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
    }
    return true;
}

// UTF-16 without a fixed byte order: a byte-order mark decides, else big-endian.
bool Utf16IsLittleEndian(const QByteArray& bytes)
{
    return bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE;
}

bool Utf32IsLittleEndian(const QByteArray& bytes)
{
    // The little-endian mark is FF FE 00 00; anything else is read big-endian.
    return bytes.size() >= 4 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE && bytes[2] == 0 && bytes[3] == 0;
}

// UTF-16 only when the bytes say so: a byte-order mark, or zero bytes that
// alternate with the others (ASCII-range text in UTF-16).
std::optional<Encoding> Utf16Evidence(const QByteArray& bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return std::nullopt;
    // A byte-order mark gives plain Utf16, leaving Decode to pick the order from it.
    if (uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE)
        return QStringConverter::Utf16;
    if (uchar(bytes[0]) == 0xFE && uchar(bytes[1]) == 0xFF)
        return QStringConverter::Utf16;
    qsizetype zerosAtEven = 0;
    qsizetype zerosAtOdd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0)
            ++(i % 2 == 0 ? zerosAtEven : zerosAtOdd);
    }
    const qsizetype units = bytes.size() / 2;
    // Zeros must fall on one side only and fill at least half the units: "AB" as 41 00 42 00 has
    // two zeros at odd positions over two units, so it is little-endian.
    if (zerosAtEven == 0 && zerosAtOdd * 2 >= units)
        return QStringConverter::Utf16LE;
    if (zerosAtOdd == 0 && zerosAtEven * 2 >= units)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

bool DecodesWithoutError(const QByteArray& bytes, Encoding encoding)
{
    // The decoded text is discarded; only the error flag counts.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString Decode(const QByteArray& bytes, Encoding encoding)
{
    if (encoding == QStringConverter::Utf16)
        encoding = Utf16IsLittleEndian(bytes) ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    else if (encoding == QStringConverter::Utf32)
        encoding = Utf32IsLittleEndian(bytes) ? QStringConverter::Utf32LE : QStringConverter::Utf32BE;
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString GroupThousands(const QString& number)
{
    const qsizetype start = number.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = number.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = number.size();
    QString grouped = number;
    // Commas go in from the right so earlier positions stay valid: "-1234567.5" has start 1 and
    // end 8, commas go at 5 then 2, giving "-1,234,567.5".
    for (qsizetype at = end - 3; at > start; at -= 3)
        grouped.insert(at, QLatin1Char(','));
    return grouped;
}

QString WithoutNegativeZero(const QString& text)
{
    // Rounding can leave "-0", as -0.00001 does at four decimals.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

QString JoinIntegerArrayVLX(const QList<qint32>& list, const QString& separator)
{
    QStringList parts;
    parts.reserve(list.size());
    for (const qint32 value : list)
        parts.append(QString::number(value));
    return parts.join(separator);
}

QList<qint32> SplitIntegerArrayVLX(const QString& text, const QString& separator)
{
    QList<qint32> result;
    // An empty text gives an empty list rather than one entry; other empty parts are kept and
    // converted.
    if (text.isEmpty())
        return result;
    const QStringList parts = text.split(separator, Qt::KeepEmptyParts);
    result.reserve(parts.size());
    for (const QString& part : parts)
        result.append(VariantConversion::ToInt32(VariantConversion::Val(part)));
    return result;
}

QString ToEnglishVLX(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString DecodingFromURLVLX(const QString& text)
{
    // The percent escapes are decoded to bytes first, and the encoding is then guessed.
    return EnsureUTF8EncodingVLX(PercentDecoding::DecodedBytes(text.toUtf8()), std::nullopt);
}

QString EnsureUTF8EncodingVLX(const QString& text)
{
    return text;
}

QString EnsureUTF8EncodingVLX(const QByteArray& bytes, std::optional<QStringConverter::Encoding> encoding)
{
    // An explicit UTF-8 request returns here, with its NUL characters kept.
    if (encoding == QStringConverter::Utf8)
        return Decode(bytes, QStringConverter::Utf8);
    if (!encoding) {
        // The test decode of UTF-8 is the text itself when it succeeds.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError()) {
            text.remove(QChar(u'\0'));
            return text;
        }
        // UTF-16 is chosen only with both evidence and a valid unit sequence.
        if (const std::optional<Encoding> utf16 = Utf16Evidence(bytes); utf16 && IsValidData(bytes, *utf16))
            encoding = utf16;
        else
            encoding = SystemDefaultEncoding;
    }
    // The system default accepts every byte, so a tag has been found by now.
    QString text = Decode(bytes, encoding.value_or(SystemDefaultEncoding));
    text.remove(QChar(u'\0'));
    return text;
}

bool IsValidData(const QByteArray& bytes, QStringConverter::Encoding encoding)
{
    switch (encoding) {
    case QStringConverter::Utf16LE:
        return IsValidUtf16(bytes, true);
    case QStringConverter::Utf16BE:
        return IsValidUtf16(bytes, false);
    case QStringConverter::Utf16:
        // Plain UTF-16 and UTF-32 are checked in the byte order their mark gives.
        return IsValidUtf16(bytes, Utf16IsLittleEndian(bytes));
    case QStringConverter::Utf32LE:
        return IsValidUtf32(bytes, true);
    case QStringConverter::Utf32BE:
        return IsValidUtf32(bytes, false);
    case QStringConverter::Utf32:
        return IsValidUtf32(bytes, Utf32IsLittleEndian(bytes));
    case QStringConverter::Latin1:
        // Every byte is a Latin-1 character.
        return true;
    default:
        return DecodesWithoutError(bytes, encoding);
    }
}

QString HexPadVLX(const QString& text)
{
    // "" gives "00", "A" gives "0A", longer texts are unchanged.
    if (text.isEmpty())
        return QStringLiteral("00");
    if (text.size() == 1)
        return QLatin1Char('0') + text;
    return text;
}

QString ToStringVLX(double value, bool thousands)
{
    if (std::isnan(value))
        return QStringLiteral("0");
    // Whole values, including -0.0, return here, before any grouping.
    if (value == std::floor(value))
        return WithoutNegativeZero(QString::number(value, 'f', 0));
    // Four decimals with trailing zeros trimmed: 2.5 gives "2.5000", then "2.5"; 3.00004 rounds to
    // "3.0000" and ends as "3".
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return WithoutNegativeZero(thousands ? GroupThousands(text) : text);
}

QString ToStringVLX(qint32 value, bool thousands)
{
    const QString text = QString::number(value);
    return thousands ? GroupThousands(text) : text;
}

} // namespace UniversalExtension

#pragma once

// What lives here: stateless text and number conversions. Not here: anything
// with state or a service (GlobalMethods) or stored-value conversions
// (CoreFoundationExtension).

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringConverter>

#include <optional>

// Small, stateless text and number conversions shared by the whole program.
//
// Text model: a QString is text whose characters are known, which counts as
// text tagged UTF-8 (its UTF-8 form is toUtf8()). A byte sequence whose
// encoding may be unknown is a QByteArray together with an optional
// QStringConverter::Encoding, std::nullopt meaning "no tag". Defining a tag
// is pairing bytes with an encoding; converting is decoding them into a QString.
//
// Number texts always use "," to group thousands and "." as the decimal
// mark, whatever the user's locale.
namespace UniversalExtension {

// The encoding taken for bytes that no Unicode encoding accepts. Latin-1
// gives every byte a character, so every text ends up with an encoding.
inline constexpr QStringConverter::Encoding SystemDefaultEncoding = QStringConverter::Latin1;

// "1,-2,30" from (1, -2, 30) and ","; an empty list gives "".
QString JoinIntegerArrayVLX(const QList<qint32>& list, const QString& separator);

// The text split at every separator, each part read as a number (0 when it
// holds none; saturated to Int32). Empty parts are kept; "" gives an empty list.
QList<qint32> SplitIntegerArrayVLX(const QString& text, const QString& separator);

// "Yes" or "No".
QString ToEnglishVLX(bool value);

// Percent-decodes the text ("%" and two hex digits become that byte; "+" stays)
// and makes the bytes UTF-8 text with EnsureUTF8EncodingVLX.
QString DecodingFromURLVLX(const QString& text);

// Text already tagged UTF-8 comes back unchanged, NUL characters included.
QString EnsureUTF8EncodingVLX(const QString& text);

// Bytes tagged UTF-8 are decoded as they are, NUL characters included. Other
// bytes are decoded by their tag; untagged bytes by the first of UTF-8,
// UTF-16LE, UTF-16BE, UTF-16 (byte-order mark, else big-endian) and
// SystemDefaultEncoding that accepts them. Those results lose every NUL character.
QString EnsureUTF8EncodingVLX(const QByteArray& bytes, std::optional<QStringConverter::Encoding> encoding);

// True when the bytes are valid data in the encoding.
bool IsValidData(const QByteArray& bytes, QStringConverter::Encoding encoding);

// "00" for "", "0" + the character for one character, longer texts unchanged.
QString HexPadVLX(const QString& text);

// A whole number as "-#" ("3", "-7"; no grouping); any other value with at
// most four decimals, trailing zeros and a trailing "." dropped, grouped by
// thousands when asked ("-1,234.5"). NaN gives "0".
QString ToStringVLX(double value, bool thousands);

// The decimal text, grouped by thousands when asked ("1,234,567").
QString ToStringVLX(qint32 value, bool thousands);

} // namespace UniversalExtension

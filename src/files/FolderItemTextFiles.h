#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringConverter>

#include <optional>

class QIODevice;

// Text files with byte-order marks. Bytes whose encoding may be unknown are
// a QByteArray with an optional encoding (std::nullopt: no encoding).
namespace FolderItemExtension {

using TextEncoding = std::optional<QStringConverter::Encoding>;

// Writes the byte-order mark of the encoding at the stream's position: none
// for UTF-8, no encoding or any other encoding; FF FE for UTF-16 of the
// machine's byte order.
void WriteEncodingBitsVLX(QIODevice& stream, TextEncoding encoding);

// The encoding that the first bytes name (UTF-32LE/BE, UTF-16LE/BE, UTF-8 by
// their marks; UTF-16BE when the first byte is 0 and UTF-16LE when the second
// is), leaving the stream just behind the mark; no encoding otherwise, at 0.
TextEncoding ReadEncodingBitsVLX(QIODevice& stream);

struct TaggedBytes
{
    QByteArray bytes;
    TextEncoding encoding;
};

// Every byte from the stream's position to its end, tagged with the encoding.
TaggedBytes ReadRemainderVLX(QIODevice& stream, TextEncoding encoding);

// Reads a whole file into text, decoded by its mark (a given encoding
// overrides the mark); text without either that is not valid UTF-8 is read
// one character per byte (Latin-1). With normalise, every line ending becomes
// the program's end-of-line mark; with makeUTF8, NUL characters are dropped
// from text that was not marked UTF-8, as
// UniversalExtension::EnsureUTF8EncodingVLX does. A failure is written to the debug log and,
// with showErrors, also shown; the text is then empty and the result false.
bool ReadContentsSmartVLX(
    const QString& file, QString& text, TextEncoding encoding, bool showErrors, bool normalise, bool makeUTF8);

} // namespace FolderItemExtension

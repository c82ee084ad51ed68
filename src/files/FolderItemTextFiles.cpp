/*
 * Reads and writes byte-order marks and reads whole text files into a QString.
 * ReadContentsSmartVLX checks read access, opens the file only as a regular file, finds its mark
 * with ReadEncodingBitsVLX, which leaves the stream just past it, and reads the rest with
 * ReadRemainderVLX. It then picks an encoding: a given one, else the mark's, else UTF-8 when the
 * bytes are valid UTF-8, else the system default. It decodes and may normalise line endings.
 * WriteEncodingBitsVLX is the writing side and puts out only UTF-16 and UTF-32 marks.
 */
#include "files/FolderItemTextFiles.h"

#include "core/GlobalMethods.h"
#include "core/UniversalExtension.h"
#include "files/FolderItemReading.h"
#include "platform/DebugLog.h"

#include <QtCore/QFile>
#include <QtCore/QIODevice>
#include <QtCore/QStringDecoder>

#include <fcntl.h>
#include <unistd.h>

namespace FolderItemExtension {

namespace {

// Only UTF-16 and UTF-32 have a mark here; UTF-8 falls to the default and gives no bytes, so
// nothing is written for it.
QByteArray MarkOf(QStringConverter::Encoding encoding)
{
    switch (encoding) {
    case QStringConverter::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    case QStringConverter::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case QStringConverter::Utf32BE:
        return QByteArray("\x00\x00\xFE\xFF", 4);
    case QStringConverter::Utf32LE:
        return QByteArray("\xFF\xFE\x00\x00", 4);
    case QStringConverter::Utf16:
        // Utf16 and Utf32 name no byte order, so the mark follows the machine's: FF FE on a
        // little-endian machine.
        return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    case QStringConverter::Utf32:
        return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE\x00\x00", 4)
                                                             : QByteArray("\x00\x00\xFE\xFF", 4);
    default:
        return {};
    }
}

void ReportReadFailure(const QString& explanation, bool showErrors)
{
    const QString eol = GlobalMethods::EndOfLine();
    const QString message = QStringLiteral("The chosen file cannot be read.") + eol + eol + explanation;
    DebugLog::Write(message);
    if (showErrors)
        GlobalMethods::MsgBoxVLX(message, false, true);
}

// CR LF is folded first, since replacing lone CRs first would turn "a\r\nb" into "a\n\nb". Traced:
// "a\r\nb\rc" becomes "a\nb\nc", and then each LF becomes the end-of-line mark when that mark is
// not LF.
QString NormaliseLineEndings(QString text)
{
    const QString eol = GlobalMethods::EndOfLine();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (eol != QLatin1String("\n"))
        text.replace(QLatin1Char('\n'), eol);
    return text;
}

} // namespace

void WriteEncodingBitsVLX(QIODevice& stream, TextEncoding encoding)
{
    if (!encoding)
        return;
    const QByteArray mark = MarkOf(*encoding);
    if (!mark.isEmpty())
        stream.write(mark);
}

TextEncoding ReadEncodingBitsVLX(QIODevice& stream)
{
    // Detection always starts at the first byte, whatever the stream's position; peek does not
    // move it, so an unmarked stream stays at 0.
    stream.seek(0);
    const QByteArray head = stream.peek(4);
    int b[4] = {-1, -1, -1, -1};
    for (qsizetype i = 0; i < head.size(); ++i)
        b[i] = static_cast<unsigned char>(head.at(i));

    const auto skip = [&stream](qint64 count, QStringConverter::Encoding found) {
        stream.seek(count);
        return TextEncoding(found);
    };
    // The UTF-32LE mark begins with the UTF-16LE one, so it is tested first: FF FE 00 00 gives
    // UTF-32LE and skips 4 bytes, while FF FE 41 00 gives UTF-16LE and skips 2.
    if (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0x00 && b[3] == 0x00)
        return skip(4, QStringConverter::Utf32LE);
    if (b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF)
        return skip(4, QStringConverter::Utf32BE);
    if (b[0] == 0xFF && b[1] == 0xFE)
        return skip(2, QStringConverter::Utf16LE);
    if (b[0] == 0xFE && b[1] == 0xFF)
        return skip(2, QStringConverter::Utf16BE);
    if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return skip(3, QStringConverter::Utf8);
    // Without a mark, a zero byte is taken as half of an ASCII character in UTF-16: 00 41 reads as
    // big-endian, 41 00 as little-endian.
    if (b[0] == 0x00)
        return QStringConverter::Utf16BE;
    if (b[1] == 0x00)
        return QStringConverter::Utf16LE;
    return std::nullopt;
}

TaggedBytes ReadRemainderVLX(QIODevice& stream, TextEncoding encoding)
{
    TaggedBytes result;
    if (!ReadToEndVLX(stream, result.bytes))
        result.bytes.clear();
    result.encoding = encoding;
    return result;
}

bool ReadContentsSmartVLX(
    const QString& file, QString& text, TextEncoding encoding, bool showErrors, bool normalise, bool makeUTF8)
{
    text.clear();
    // faccessat with AT_EACCESS checks read permission for the effective user and group; a file
    // that fails this is never opened.
    const bool readable =
        !file.isEmpty() && ::faccessat(AT_FDCWD, QFile::encodeName(file).constData(), R_OK, AT_EACCESS) == 0;
    // A folder, FIFO or device is not a readable file; it is refused before
    // any read could block.
    QFile stream;
    const OpenedFile opened = readable ? OpenRegularFileVLX(file, stream) : OpenedFile::Missing;
    if (opened == OpenedFile::Missing || opened == OpenedFile::NotRegular) {
        ReportReadFailure(
            QStringLiteral("ReadContentsSmartVLX() failed as the file was not found or readable."), showErrors);
        return false;
    }
    TaggedBytes contents;
    bool read = false;
    if (opened == OpenedFile::Regular) {
        contents = ReadRemainderVLX(stream, ReadEncodingBitsVLX(stream));
        read = stream.error() == QFileDevice::NoError;
    }
    if (!read) {
        ReportReadFailure(
            QStringLiteral("Please ensure you have adequate permissions to access this file."), showErrors);
        return false;
    }

    // A given encoding replaces the detected one, though the detected mark's bytes have already
    // been skipped.
    if (encoding)
        contents.encoding = encoding;
    if (!contents.encoding && !UniversalExtension::IsValidData(contents.bytes, QStringConverter::Utf8)) {
        // Without a mark or zero bytes that say UTF-16, text that is not UTF-8
        // is read one character per byte.
        contents.encoding = UniversalExtension::SystemDefaultEncoding;
    }
    if (makeUTF8) {
        text = UniversalExtension::EnsureUTF8EncodingVLX(contents.bytes, contents.encoding);
    } else if (!contents.encoding) {
        // No encoding at this point means the bytes passed the UTF-8 check above.
        text = QString::fromUtf8(contents.bytes);
    } else {
        // Stateless: the whole remainder is decoded in one call and nothing carries over.
        QStringDecoder decoder(*contents.encoding, QStringConverter::Flag::Stateless);
        text = decoder.decode(contents.bytes);
    }
    if (normalise)
        text = NormaliseLineEndings(text);
    return true;
}

} // namespace FolderItemExtension

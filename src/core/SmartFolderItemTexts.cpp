#include "core/SmartFolderItemTexts.h"

#include "platform/UTF8Bytes.h"

#include <QtCore/QUrl>

namespace SmartFolderItemTexts {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

constexpr bool IsAlphaNumeric(unsigned c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr bool InSet(unsigned c, const char* set)
{
    for (; *set != 0; ++set) {
        if (c == static_cast<unsigned char>(*set))
            return true;
    }
    return false;
}

// Per byte value (only ASCII characters are ever true): read by a shell as
// itself; left as it is in a file URL's path; left as it is by percent-encoding.
// Plain arrays: these are indexed once for every character written.
struct CharacterClasses
{
    bool shellSafe[256]{};
    bool urlPathKept[256]{};
    bool unreserved[256]{};
};

constexpr CharacterClasses MakeClasses()
{
    CharacterClasses classes;
    for (unsigned c = 0; c < 128; ++c) {
        classes.shellSafe[c] = IsAlphaNumeric(c) || InSet(c, "_-./+,:@%=");
        classes.urlPathKept[c] = IsAlphaNumeric(c) || InSet(c, "!$&'()*+,-./:;=@[]_~");
        classes.unreserved[c] = IsAlphaNumeric(c) || InSet(c, "-._~");
    }
    return classes;
}

constexpr CharacterClasses kClasses = MakeClasses();

inline char* WriteEscapedByte(char* out, unsigned byte)
{
    out[0] = '%';
    out[1] = kHex[byte >> 4];
    out[2] = kHex[byte & 0xF];
    return out + 3;
}

// Writes the UTF-8 form of the text, each byte as "%XX" unless it is an ASCII
// character that is kept. Null at a lone surrogate, which Qt's encoders each
// write in a way of their own.
char* WriteEncoded(char* out, QStringView text, const bool (&kept)[256])
{
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    while (unit != end) {
        const char16_t c = *unit++;
        if (c < 0x80) {
            if (kept[c])
                *out++ = static_cast<char>(c);
            else
                out = WriteEscapedByte(out, c);
            continue;
        }
        char32_t point = c;
        if (QChar::isHighSurrogate(c) && unit != end && QChar::isLowSurrogate(*unit))
            point = QChar::surrogateToUcs4(c, *unit++);
        else if (QChar::isSurrogate(c))
            return nullptr;
        UTF8Bytes::ForEach(point, [&out](unsigned byte) { out = WriteEscapedByte(out, byte); });
    }
    return out;
}

} // namespace

QString ShellEscaped(const QString& path)
{
    QString escaped(path.size() * 2, Qt::Uninitialized);
    QChar* out = escaped.data();
    for (const QChar c : path) {
        const char16_t unit = c.unicode();
        if (!(unit < 0x80 ? kClasses.shellSafe[unit] : c.isLetterOrNumber()))
            *out++ = QLatin1Char('\\');
        *out++ = c;
    }
    escaped.truncate(out - escaped.constData());
    return escaped;
}

QString ShellUnescaped(const QString& text)
{
    QString path;
    path.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        path += text.at(i);
    }
    return path;
}

QString FileURL(const QString& path)
{
    // Only absolute paths of one leading slash take the short way; QUrl gives
    // every other path a form of its own.
    const qsizetype size = path.size();
    const bool plain = size > 0 && path.at(0) == QLatin1Char('/') && !(size > 1 && path.at(1) == QLatin1Char('/'));
    if (plain) {
        QByteArray url(7 + size * kMostEncodedPerUnit, Qt::Uninitialized);
        char* out = url.data();
        for (const char c : {'f', 'i', 'l', 'e', ':', '/', '/'})
            *out++ = c;
        out = WriteEncoded(out, path, kClasses.urlPathKept);
        if (out != nullptr)
            return QString::fromLatin1(url.constData(), out - url.constData());
    }
    return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
}

char* WritePercentEncoded(char* out, QByteArrayView data)
{
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if (kClasses.unreserved[byte])
            *out++ = c;
        else
            out = WriteEscapedByte(out, byte);
    }
    return out;
}

char* WritePercentEncoded(char* out, QStringView text)
{
    if (char* end = WriteEncoded(out, text, kClasses.unreserved))
        return end;
    return WritePercentEncoded(out, QByteArrayView(text.toUtf8()));
}

QByteArray PercentEncoded(const QByteArray& data)
{
    QByteArray encoded(data.size() * 3, Qt::Uninitialized);
    encoded.truncate(WritePercentEncoded(encoded.data(), QByteArrayView(data)) - encoded.constData());
    return encoded;
}

QByteArray PercentEncoded(const QString& text)
{
    QByteArray encoded(text.size() * kMostEncodedPerUnit, Qt::Uninitialized);
    encoded.truncate(WritePercentEncoded(encoded.data(), QStringView(text)) - encoded.constData());
    return encoded;
}

} // namespace SmartFolderItemTexts

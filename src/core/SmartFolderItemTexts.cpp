#include "core/SmartFolderItemTexts.h"

#include <QtCore/QUrl>

#include <array>

namespace SmartFolderItemTexts {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

constexpr bool IsAlphaNumeric(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

constexpr bool InSet(char16_t c, const char* set)
{
    for (; *set != 0; ++set) {
        if (c == char16_t(*set))
            return true;
    }
    return false;
}

// Per ASCII character: read by a shell as itself; left as it is in a file
// URL's path; left as it is by percent-encoding.
struct CharacterClasses
{
    std::array<bool, 128> shellSafe{};
    std::array<bool, 128> urlPathKept{};
    std::array<bool, 128> unreserved{};
};

constexpr CharacterClasses MakeClasses()
{
    CharacterClasses classes;
    for (char16_t c = 0; c < 128; ++c) {
        classes.shellSafe[c] = IsAlphaNumeric(c) || InSet(c, "_-./+,:@%=");
        classes.urlPathKept[c] = IsAlphaNumeric(c) || InSet(c, "!$&'()*+,-./:;=@[]_~");
        classes.unreserved[c] = IsAlphaNumeric(c) || InSet(c, "-._~");
    }
    return classes;
}

constexpr CharacterClasses kClasses = MakeClasses();

void AppendEscapedByte(char*& out, unsigned char byte)
{
    *out++ = '%';
    *out++ = kHex[byte >> 4];
    *out++ = kHex[byte & 0xF];
}

} // namespace

QString ShellEscaped(const QString& path)
{
    QString escaped;
    escaped.reserve(path.size() * 2);
    for (const QChar c : path) {
        const char16_t unit = c.unicode();
        if (!(unit < 128 ? kClasses.shellSafe[unit] : c.isLetterOrNumber()))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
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
    // Only absolute paths of one leading slash and whole surrogate pairs take
    // the short way; QUrl gives every other path a form of its own.
    const qsizetype size = path.size();
    const bool plain = size > 0 && path.at(0) == QLatin1Char('/') && !(size > 1 && path.at(1) == QLatin1Char('/'));
    if (!plain)
        return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());

    // "file://", then at most three escaped bytes for each UTF-16 unit.
    QByteArray url(7 + size * 9, Qt::Uninitialized);
    char* out = url.data();
    for (const char c : {'f', 'i', 'l', 'e', ':', '/', '/'})
        *out++ = c;
    const QChar* units = path.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i].unicode();
        if (unit < 128) {
            if (kClasses.urlPathKept[unit])
                *out++ = char(unit);
            else
                AppendEscapedByte(out, static_cast<unsigned char>(unit));
            continue;
        }
        char32_t point = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1].unicode())) {
            point = QChar::surrogateToUcs4(unit, units[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
        }
        if (point < 0x800) {
            AppendEscapedByte(out, static_cast<unsigned char>(0xC0 | (point >> 6)));
        } else {
            if (point < 0x10000) {
                AppendEscapedByte(out, static_cast<unsigned char>(0xE0 | (point >> 12)));
            } else {
                AppendEscapedByte(out, static_cast<unsigned char>(0xF0 | (point >> 18)));
                AppendEscapedByte(out, static_cast<unsigned char>(0x80 | ((point >> 12) & 0x3F)));
            }
            AppendEscapedByte(out, static_cast<unsigned char>(0x80 | ((point >> 6) & 0x3F)));
        }
        AppendEscapedByte(out, static_cast<unsigned char>(0x80 | (point & 0x3F)));
    }
    return QString::fromLatin1(url.constData(), out - url.constData());
}

QByteArray PercentEncoded(const QByteArray& data)
{
    QByteArray encoded(data.size() * 3, Qt::Uninitialized);
    char* out = encoded.data();
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 128 && kClasses.unreserved[byte])
            *out++ = c;
        else
            AppendEscapedByte(out, byte);
    }
    encoded.truncate(out - encoded.constData());
    return encoded;
}

QByteArray PercentEncoded(const QString& text)
{
    return PercentEncoded(text.toUtf8());
}

} // namespace SmartFolderItemTexts

/*
 * Escapes each name and value either with a compile-time table of listed bytes or with QUrl's
 * percent encoding, and joins the pairs as name=value with "&" between them.
 */
#include "platform/FormEncoding.h"

#include <QtCore/QUrl>

#include <array>
#include <string_view>

namespace FormEncoding {

namespace {

constexpr std::string_view kListed = "%&=,/\\][{}`~-_()*^$#!+;<>\r\n";

constexpr std::array<bool, 256> ListedTable()
{
    std::array<bool, 256> table{};
    for (const char c : kListed)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}

// True for exactly the bytes of kListed and false for all others, so UTF-8 bytes at 0x80 and above
// go out raw.
constexpr std::array<bool, 256> kEscaped = ListedTable();

// Written by hand: Qt's percent encoder cannot leave a byte 0 as it is, and
// takes twice as long (benchmarks/platform_encoding.cpp).
void AppendListed(QByteArray& out, const QString& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    const qsizetype start = out.size();
    // Three bytes per input byte is the most "%XX" can need; the truncate below drops whatever was
    // not used.
    out.resize(start + bytes.size() * 3);
    char* at = out.data() + start;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // A blank is checked first and becomes "+", so "a b&" gives "a+b%26".
        if (c == ' ') {
            *at++ = '+';
        } else if (kEscaped[byte]) {
            *at++ = '%';
            *at++ = kHex[byte >> 4];
            *at++ = kHex[byte & 0xF];
        } else {
            *at++ = c;
        }
    }
    out.truncate(at - out.constData());
}

void Append(QByteArray& out, const QString& text, Escaping escaping)
{
    if (escaping == Escaping::Listed)
        AppendListed(out, text);
    else
        out += QUrl::toPercentEncoding(text);
}

} // namespace

QByteArray Escape(const QString& text, Escaping escaping)
{
    QByteArray out;
    Append(out, text, escaping);
    return out;
}

QByteArray Body(const Fields& fields, Escaping escaping)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        // An "&" goes before every pair but the first.
        if (!body.isEmpty())
            body += '&';
        Append(body, name, escaping);
        body += '=';
        Append(body, value, escaping);
    }
    return body;
}

} // namespace FormEncoding

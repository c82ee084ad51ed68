/*
 * Reverses form encoding. Fields splits the body into name and value pairs and decodes each part.
 * Readable lays those pairs out as blocks of text.
 */
#include "bugreport/ReportBodyReading.h"

#include "core/PercentDecoding.h"

#include <QtCore/QStringList>

namespace ReportBodyReading {

namespace {

QString Decoded(QByteArray escaped)
{
    // "+" is turned into a blank before percent decoding, so an escaped "%2B" still ends up as a
    // literal plus.
    escaped.replace('+', ' ');
    return QString::fromUtf8(PercentDecoding::DecodedBytes(escaped));
}

} // namespace

FormEncoding::Fields Fields(const QByteArray& body)
{
    FormEncoding::Fields fields;
    if (body.isEmpty())
        return fields;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        // A pair without "=" keeps its name with an empty value: "a&b=1" gives ("a",""),
        // ("b","1").
        if (equals < 0)
            fields.append({Decoded(pair), QString()});
        else
            fields.append({Decoded(pair.left(equals)), Decoded(pair.mid(equals + 1))});
    }
    return fields;
}

QString Readable(const QByteArray& body)
{
    QStringList blocks;
    for (const auto& [name, value] : Fields(body)) {
        QString text = value;
        // "\r\n" is replaced first so that it becomes one line break, not two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        blocks.append(text.isEmpty() ? name + QLatin1Char(':') : name + QStringLiteral(":\n") + text);
    }
    return blocks.join(QStringLiteral("\n\n"));
}

} // namespace ReportBodyReading

/*
 * Implements the typed getters of XMLData. Each getter calls GetVariable, which runs the key as an
 * XMLQuery from the wrapped node and takes the first hit's value through NodeValue. The found
 * flag, not the text, then picks between the converted value and the default, so an empty value
 * that is found still converts. Numbers go through a local Val and saturating casts, Booleans
 * through GlobalMethods::CBool, colours and dates are built from a number, and file references
 * from percent-decoded text via SmartFolderItemVLX. GetNode, GetRawStrings and GetArray return
 * nodes or lists instead of one value.
 */
#include "core/XMLData.h"

#include "core/GlobalMethods.h"
#include "core/PercentDecoding.h"
#include "core/SmartFolderItemVLX.h"
#include "core/UniversalExtension.h"
#include "core/XMLQuery.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtCore/QTimeZone>
#include <QtCore/QUrl>
#include <QtXml/QDomNodeList>

#include <cmath>
#include <limits>

namespace {

// The number written at the start of the text; 0 when it starts with none.
double Val(const QString& text)
{
    // The number may be "5." or ".5", with an optional exponent, after any whitespace: "  -12.5kg"
    // gives -12.5, "1e" gives 1 and "x5" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    return ok ? value : 0.0;
}

qint32 ToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= static_cast<double>(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(value);
}

quint32 ToUInt32(double value)
{
    // Negative values and NaN give 0, values at or above the maximum saturate, and the rest are
    // truncated.
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<quint32>::max()))
        return std::numeric_limits<quint32>::max();
    return static_cast<quint32>(value);
}

QString KitURLDecode(const QString& text)
{
    // The decoded bytes are not read as UTF-8: each byte becomes one character with the same code,
    // so a multi-byte character comes back as several characters.
    return QString::fromLatin1(PercentDecoding::DecodedBytes(text.toUtf8()));
}

QString DecodeHTMLEntities(const QString& text)
{
    static const QHash<QString, QChar> named = {
        {QStringLiteral("amp"), QChar(u'&')},
        {QStringLiteral("lt"), QChar(u'<')},
        {QStringLiteral("gt"), QChar(u'>')},
        {QStringLiteral("quot"), QChar(u'"')},
        {QStringLiteral("apos"), QChar(u'\'')},
        {QStringLiteral("nbsp"), QChar(0x00A0)},
        {QStringLiteral("copy"), QChar(0x00A9)},
        {QStringLiteral("reg"), QChar(0x00AE)},
        {QStringLiteral("trade"), QChar(0x2122)},
        {QStringLiteral("hellip"), QChar(0x2026)},
        {QStringLiteral("mdash"), QChar(0x2014)},
        {QStringLiteral("ndash"), QChar(0x2013)},
        {QStringLiteral("lsquo"), QChar(0x2018)},
        {QStringLiteral("rsquo"), QChar(0x2019)},
        {QStringLiteral("ldquo"), QChar(0x201C)},
        {QStringLiteral("rdquo"), QChar(0x201D)},
        {QStringLiteral("bull"), QChar(0x2022)},
        {QStringLiteral("euro"), QChar(0x20AC)},
    };
    QString out;
    out.reserve(text.size());
    // Scans once: each "&" is tried as the start of a numeric or named entity, and anything not
    // decoded is copied, with scanning going on at the next character.
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text.at(at);
        const qsizetype end = c == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), at + 1) : -1;
        // The entity body must be non-empty and at most 11 characters long, so "&;" and an "&" far
        // from any ";" stay as written.
        if (end > at + 1 && end - at <= 12) {
            const QString entity = text.mid(at + 1, end - at - 1);
            if (entity.startsWith(QLatin1Char('#'))) {
                bool ok = false;
                const bool hex =
                    entity.size() > 1 && (entity.at(1) == QLatin1Char('x') || entity.at(1) == QLatin1Char('X'));
                const uint code = hex ? entity.mid(2).toUInt(&ok, 16) : entity.mid(1).toUInt(&ok, 10);
                // Decimal "&#65;" and hex "&#x41;" both give "A"; zero, surrogate codes and codes
                // above 0x10FFFF stay as written.
                if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                    const char32_t point = code;
                    // fromUcs4 turns a code above 0xFFFF into a surrogate pair.
                    out += QString::fromUcs4(&point, 1);
                    at = end + 1;
                    continue;
                }
            } else if (const auto it = named.constFind(entity); it != named.constEnd()) {
                out += *it;
                at = end + 1;
                continue;
            }
        }
        out += c;
        ++at;
    }
    return out;
}

// The value of the node for the value getters; found is false for anything but
// an attribute or an element with child nodes.
QString NodeValue(const QDomNode& node, bool& found)
{
    found = false;
    if (node.isAttr()) {
        found = true;
        return node.nodeValue();
    }
    // Only the first child counts: "<a>x<b/>y</a>" gives "x", and an element whose first child is
    // an element is found with empty text.
    if (node.isElement() && node.hasChildNodes()) {
        found = true;
        return node.firstChild().nodeValue();
    }
    return {};
}

} // namespace

// mDocument holds a reference to the document so the node stays valid; for a document node it is
// that node itself.
XMLData::XMLData(const QDomNode& node)
    : private_node(node)
    , mDocument(node.isDocument() ? node.toDocument() : node.ownerDocument())
{
}

bool XMLData::Exists() const
{
    return !private_node.isNull();
}

QString XMLData::GetVariable(const QString& key, bool& found) const
{
    found = false;
    if (private_node.isNull())
        return {};
    const QDomNode hit = XMLQuery::First(private_node, key);
    if (hit.isNull())
        return {};
    return NodeValue(hit, found);
}

QString XMLData::GetRawString(const QString& key, const QString& defaultValue) const
{
    bool found = false;
    const QString text = GetVariable(key, found);
    return found ? text : defaultValue;
}

qint32 XMLData::GetInteger(const QString& key, qint32 defaultValue) const
{
    bool found = false;
    const QString text = GetVariable(key, found);
    // A found text without a number gives 0, not the default, and "3.9" gives 3.
    return found ? ToInt32(Val(text)) : defaultValue;
}

double XMLData::GetDouble(const QString& key, double defaultValue) const
{
    bool found = false;
    const QString text = GetVariable(key, found);
    return found ? Val(text) : defaultValue;
}

bool XMLData::GetBoolean(const QString& key, bool defaultValue) const
{
    bool found = false;
    const QString text = GetVariable(key, found);
    return found ? GlobalMethods::CBool(QVariant(text)) : defaultValue;
}

QString XMLData::GetURLDecodedString(const QString& key, const QString& defaultValue, bool kitDecoder) const
{
    bool found = false;
    const QString text = GetVariable(key, found);
    if (!found)
        return defaultValue;
    return kitDecoder ? KitURLDecode(text) : UniversalExtension::DecodingFromURLVLX(text);
}

QString XMLData::GetHTMLDecodedString(const QString& key, const QString& defaultValue) const
{
    bool found = false;
    const QString text = GetVariable(key, found);
    return found ? DecodeHTMLEntities(text) : defaultValue;
}

QColor XMLData::GetColor(const QString& key, const QColor& defaultValue) const
{
    bool found = false;
    const QString text = GetVariable(key, found);
    if (!found)
        return defaultValue;
    // The number is written in decimal: "16711680" (0x00FF0000) gives red 255, green and blue 0
    // and, since AA is 0, alpha 255; negative or unreadable text gives opaque black.
    const quint32 value = ToUInt32(Val(text));
    return QColor(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
        static_cast<int>(value & 0xFF), 255 - static_cast<int>((value >> 24) & 0xFF));
}

QDateTime XMLData::GetDate(const QString& key, const QDateTime& defaultValue) const
{
    bool found = false;
    const QString text = GetVariable(key, found);
    if (!found)
        return defaultValue;
    const double seconds = Val(text);
    // Seconds become milliseconds ("1.5" gives 1500), clamped to ±8e15 so the cast to qint64 stays
    // defined; NaN or infinite values give the epoch.
    const double msecs = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, -8.0e15, 8.0e15) : 0.0;
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(msecs)), QTimeZone::utc());
}

QString XMLData::GetFile(const QString& key, const QString& defaultValue) const
{
    bool found = false;
    const QString text = GetVariable(key, found);
    if (!found)
        return defaultValue;
    // The text is percent-decoded as UTF-8 before the reference is made, and a null reference
    // gives "", not the default.
    const std::shared_ptr<SmartFolderItemVLX> reference =
        SmartFolderItemVLX::Create(QUrl::fromPercentEncoding(text.toUtf8()));
    return reference ? reference->GetFile() : QString();
}

std::shared_ptr<SmartFolderItemVLX> XMLData::GetSmartFile(
    const QString& key, std::shared_ptr<SmartFolderItemVLX> defaultValue) const
{
    bool found = false;
    const QString text = GetVariable(key, found);
    if (!found)
        return defaultValue;
    // A found text gives whatever Create returns, null included, never the default.
    return SmartFolderItemVLX::Create(QUrl::fromPercentEncoding(text.toUtf8()));
}

QDomNode XMLData::GetNode(const QString& key) const
{
    if (private_node.isNull())
        return {};
    // An empty key names the wrapped node itself.
    if (key.isEmpty())
        return private_node;
    return XMLQuery::First(private_node, key);
}

XMLData XMLData::GetXMLData(const QString& key) const
{
    const QDomNode node = GetNode(key);
    return node.isNull() ? XMLData() : XMLData(node);
}

bool XMLData::HasValue(const QString& key) const
{
    return !private_node.isNull() && !XMLQuery::First(private_node, key).isNull();
}

QStringList XMLData::GetRawStrings(const QString& key) const
{
    QStringList texts;
    if (private_node.isNull())
        return texts;
    // Every hit of Evaluate is read through NodeValue, so hits that GetVariable would not accept
    // add nothing.
    for (const QDomNode& node : XMLQuery::Evaluate(private_node, key)) {
        bool found = false;
        const QString value = NodeValue(node, found);
        if (found)
            texts.append(value);
    }
    return texts;
}

QStringList XMLData::GetArray(const QString& key, const QString& childName, bool decode, bool kitDecoder) const
{
    QStringList texts;
    const QDomNode container = GetNode(key);
    if (container.isNull())
        return texts;
    for (QDomNode child = container.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Only direct children of the container are read, with names compared ignoring case; an
        // empty "<Item/>" is skipped.
        if (child.nodeName().compare(childName, Qt::CaseInsensitive) != 0 || !child.hasChildNodes())
            continue;
        const QString value = child.firstChild().nodeValue();
        if (!decode)
            texts.append(value);
        else
            texts.append(kitDecoder ? KitURLDecode(value) : UniversalExtension::DecodingFromURLVLX(value));
    }
    return texts;
}

QString XMLData::GetAttribute(const QString& name, const QString& defaultValue) const
{
    if (private_node.isNull())
        return defaultValue;
    // A non-element node converts to a null element whose attribute is empty, so the default is
    // returned; an empty attribute is treated like a missing one.
    const QString value = private_node.toElement().attribute(name);
    return value.isEmpty() ? defaultValue : value;
}

QString XMLData::GetElementName() const
{
    return private_node.isNull() ? QString() : private_node.nodeName();
}

QString XMLData::ToString() const
{
    if (private_node.isNull())
        return {};
    QString text;
    QTextStream stream(&text);
    // Indent -1 writes the node and its subtree with no added whitespace.
    private_node.save(stream, -1);
    return text;
}

#include "files/XMLDocumentLimits.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QStringView>
#include <QtCore/QXmlStreamReader>

namespace XMLDocumentLimits {

namespace {

QString DepthReason()
{
    return QStringLiteral("elements nest deeper than %1 levels").arg(MaxDepth);
}

QString ElementsReason()
{
    return QStringLiteral("it holds more than %1 elements").arg(MaxElements);
}

QString AttributesReason()
{
    return QStringLiteral("an element has more than %1 attributes").arg(MaxAttributesPerElement);
}

// Counts the shape the way the DOM builder will meet it, so the stream
// reader's tokens are the ones the DOM is built from.
std::optional<Excess> StreamScan(QXmlStreamReader& reader)
{
    reader.setNamespaceProcessing(false);
    int depth = 0;
    qint64 elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth)
                return Excess{DepthReason(), reader.lineNumber()};
            if (++elements > MaxElements)
                return Excess{ElementsReason(), reader.lineNumber()};
            if (reader.attributes().size() > MaxAttributesPerElement)
                return Excess{AttributesReason(), reader.lineNumber()};
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

char16_t At(QByteArrayView text, qsizetype i)
{
    return static_cast<unsigned char>(text[i]);
}

char16_t At(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

// The line of the position as the stream reader counts lines: LF, CR LF and
// a lone CR each end one.
template <typename View> qint64 LineAt(View text, qsizetype end)
{
    qint64 line = 1;
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = At(text, i);
        if (c == u'\n' || (c == u'\r' && (i + 1 >= end || At(text, i + 1) != u'\n')))
            ++line;
    }
    return line;
}

qsizetype Find(QByteArrayView text, char16_t c, qsizetype from)
{
    return text.indexOf(static_cast<char>(c), from);
}

qsizetype Find(QStringView text, char16_t c, qsizetype from)
{
    return text.indexOf(QChar(c), from);
}

qsizetype Find(QByteArrayView text, QLatin1StringView what, qsizetype from)
{
    return text.indexOf(QByteArrayView(what.data(), what.size()), from);
}

qsizetype Find(QStringView text, QLatin1StringView what, qsizetype from)
{
    return text.indexOf(what, from);
}

bool HasAt(QByteArrayView text, qsizetype at, QLatin1StringView what)
{
    return text.sliced(at).startsWith(QByteArrayView(what.data(), what.size()));
}

bool HasAt(QStringView text, qsizetype at, QLatin1StringView what)
{
    return text.sliced(at).startsWith(what);
}

// The result of the quick scan; Unsure leaves the document to the stream
// reader.
struct QuickResult
{
    bool Unsure = false;
    std::optional<Excess> Found;
};

// Finds the markup character by character, which is exact for any document
// without a DTD whose characters are read one by one: in a well-formed
// document every "<" outside comments, CDATA sections and processing
// instructions opens a tag, and a tag ends at the first ">" outside its
// quoted values. Where the document is not well-formed the scan stops, as
// the DOM builder will.
template <typename View> QuickResult QuickScan(View text)
{
    const qsizetype size = text.size();
    int depth = 0;
    qint64 elements = 0;
    qsizetype at = 0;
    while ((at = Find(text, u'<', at)) >= 0 && at + 1 < size) {
        const char16_t next = At(text, at + 1);
        if (next == u'/') {
            --depth;
            at += 2;
            continue;
        }
        if (next == u'?' || next == u'!') {
            QLatin1StringView close;
            if (next == u'?')
                close = QLatin1StringView("?>");
            else if (HasAt(text, at, QLatin1StringView("<!--")))
                close = QLatin1StringView("-->");
            else if (HasAt(text, at, QLatin1StringView("<![CDATA[")))
                close = QLatin1StringView("]]>");
            else
                return {true, std::nullopt}; // a DTD: its entities can add elements
            const qsizetype end = Find(text, close, at + 2);
            if (end < 0)
                return {};
            at = end + close.size();
            continue;
        }

        int attributes = 0;
        qsizetype end = at + 1;
        for (; end < size; ++end) {
            const char16_t c = At(text, end);
            if (c == u'"' || c == u'\'') {
                end = Find(text, c, end + 1);
                if (end < 0)
                    return {};
            } else if (c == u'=') {
                ++attributes;
            } else if (c == u'>') {
                break;
            } else if (c == u'<') {
                return {}; // not well-formed: the DOM builder stops here
            }
        }
        if (end >= size)
            return {};
        if (++depth > MaxDepth)
            return {false, Excess{DepthReason(), LineAt(text, end)}};
        if (++elements > MaxElements)
            return {false, Excess{ElementsReason(), LineAt(text, end)}};
        if (attributes > MaxAttributesPerElement)
            return {false, Excess{AttributesReason(), LineAt(text, end)}};
        if (At(text, end - 1) == u'/')
            --depth;
        at = end + 1;
    }
    return {};
}

// Whether the bytes are read one character per ASCII byte: no NUL (UTF-16 and
// UTF-32 have them) and no declared encoding but UTF-8, US-ASCII or Latin-1.
bool ReadByteByByte(QByteArrayView bytes)
{
    if (bytes.contains('\0'))
        return false;
    QByteArrayView head = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    if (!head.startsWith("<?xml"))
        return true;
    const qsizetype close = head.indexOf("?>");
    const QByteArray declaration = head.first(close < 0 ? head.size() : close).toByteArray().toLower();
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return true;
    const qsizetype open = declaration.indexOf('=', key);
    QByteArray name = declaration.mid(open + 1).trimmed();
    if (name.isEmpty() || (name.front() != '"' && name.front() != '\''))
        return false;
    name = name.mid(1, name.indexOf(name.front(), 1) - 1);
    return name == "utf-8" || name == "us-ascii" || name == "iso-8859-1";
}

} // namespace

std::optional<Excess> FindExcess(const QByteArray& bytes)
{
    if (ReadByteByByte(bytes)) {
        const QuickResult quick = QuickScan(QByteArrayView(bytes));
        if (!quick.Unsure)
            return quick.Found;
    }
    QXmlStreamReader reader(bytes);
    return StreamScan(reader);
}

std::optional<Excess> FindExcess(const QString& text)
{
    const QuickResult quick = QuickScan(QStringView(text));
    if (!quick.Unsure)
        return quick.Found;
    QXmlStreamReader reader(text);
    return StreamScan(reader);
}

} // namespace XMLDocumentLimits

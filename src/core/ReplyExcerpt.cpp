/*
 * Reduces a reply's text to a short printable excerpt. Line endings are unified first. Each line
 * then has tabs turned into blanks and unprintable characters replaced, blank lines are skipped,
 * and at most kMaxLines lines are kept. Elided then cuts each line by characters, not UTF-16
 * units. It adds the ellipsis to any line it cuts and to the last kept line when more lines
 * followed.
 */
#include "core/ReplyExcerpt.h"

#include "core/GlobalMethods.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace ReplyExcerpt {

namespace {

constexpr QChar kEllipsis(0x2026);
constexpr QChar kReplacement(0xFFFD);

QString Printable(QStringView line)
{
    QString printable;
    printable.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('\t')) {
            printable += QLatin1Char(' ');
        } else if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            printable += c;
            printable += line[++i];
        } else if (c.isSurrogate() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph) {
            printable += kReplacement;
        } else {
            printable += c;
        }
    }
    return printable;
}

// Cuts to the length, counting characters rather than UTF-16 units, and
// marks the cut.
QString Elided(const QString& line, bool mark)
{
    const QList<uint> characters = line.toUcs4();
    // A line is cut only when it has more characters than the limit or must carry the mark. With
    // the limit 40, a 50-character line keeps 39 characters plus the ellipsis, and a marked
    // 10-character line becomes 11.
    if (!mark && characters.size() <= kMaxLineLength)
        return line;
    const qsizetype kept = std::min<qsizetype>(characters.size(), kMaxLineLength - 1);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kept) + kEllipsis;
}

} // namespace

QString Of(const QString& text)
{
    QStringList lines;
    bool more = false;
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QStringView raw : QStringView(unified).split(QLatin1Char('\n'))) {
        const QString line = Printable(raw).trimmed();
        if (line.isEmpty())
            continue;
        // This test comes after the blank-line skip, so more is set only when another non-blank
        // line exists, not for trailing blank lines.
        if (lines.size() == kMaxLines) {
            more = true;
            break;
        }
        lines.append(line);
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i] = Elided(lines[i], more && i == lines.size() - 1);
    return lines.join(GlobalMethods::EndOfLine());
}

} // namespace ReplyExcerpt

/*
 * Measures a QLabel's text against the space inside its contents rectangle and margin, and changes
 * the label's font or the text so that it fits. TextRoom gives the space that every function
 * measures against. TextHeight, shared by TextFits and NeededHeight, gives the height that the
 * lines take, so both judge the same area. A stack of lines is counted as the font's height for
 * the first line plus its line spacing for each further one.
 */
#include "ui/windows/LabelFitVLX.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace LabelFitVLX {

namespace {

// The part of the label that its text may take.
QRect TextRoom(const QLabel* label)
{
    const int margin = label->margin();
    // The label's margin is taken off all four sides of the contents rectangle.
    return label->contentsRect().adjusted(margin, margin, -margin, -margin);
}

// The height of the given number of lines, from the top of the first line's
// tallest letter to the bottom of the last one's lowest.
int LinesHeight(const QFontMetrics& metrics, qsizetype lines)
{
    // Three lines at height 15 and line spacing 17 take 15 + 2 × 17 = 49; zero or one line takes
    // the height alone.
    return metrics.height() + static_cast<int>(std::max<qsizetype>(lines - 1, 0)) * metrics.lineSpacing();
}

// The height that the text's lines take in the label's room.
int TextHeight(const QLabel* label, const QRect& room)
{
    const QFontMetrics metrics = label->fontMetrics();
    if (!label->wordWrap())
        return LinesHeight(metrics, label->text().count(QLatin1Char('\n')) + 1);
    // Wrapped text is measured at the room's width in a rectangle tall enough that its height is
    // never clipped.
    return metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text()).height();
}

} // namespace

QString ElideLongWords(const QString& text, const QFontMetrics& metrics, int width)
{
    // A width of zero or less leaves the text unchanged.
    if (width <= 0)
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        const bool space = text.at(start).isSpace();
        // Splits the text into alternating runs of whitespace and non-whitespace; only
        // non-whitespace runs are ever elided.
        while (end < text.size() && text.at(end).isSpace() == space)
            ++end;
        const QString run = text.mid(start, end - start);
        if (!space && metrics.horizontalAdvance(run) > width)
            result += metrics.elidedText(run, Qt::ElideMiddle, width);
        else
            result += run;
        start = end;
    }
    return result;
}

void ShrinkFontToFit(QLabel* label, qreal minimumPointSize)
{
    if (label == nullptr)
        return;
    QFont font = label->font();
    const QRect room = TextRoom(label);
    const auto fits = [&](const QFontMetrics& metrics) {
        // The text is measured as a single line at the height of one line.
        return metrics.horizontalAdvance(label->text()) <= room.width() && LinesHeight(metrics, 1) <= room.height();
    };
    // Steps of one point that never go below the minimum, so the text may still not fit: 13pt with
    // a minimum of 9 tries at most 12, 11, 10 and 9.
    while (font.pointSizeF() - 1.0 >= minimumPointSize && !fits(QFontMetrics(font)))
        font.setPointSizeF(font.pointSizeF() - 1.0);
    label->setFont(font);
}

bool TextFits(const QLabel* label)
{
    if (label == nullptr)
        return true;
    const QRect room = TextRoom(label);
    const QFontMetrics metrics = label->fontMetrics();
    if (!label->wordWrap()) {
        int widest = 0;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest > room.width())
            return false;
    } else {
        // Word wrap cannot break a word, so one word wider than the room fails however much height
        // there is.
        const QStringList words = label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString& word : words) {
            if (metrics.horizontalAdvance(word) > room.width())
                return false;
        }
    }
    return TextHeight(label, room) <= room.height();
}

int NeededHeight(const QLabel* label)
{
    if (label == nullptr)
        return 0;
    const QRect room = TextRoom(label);
    // Adds the label's space outside the text room back onto the text's height.
    return label->height() - room.height() + TextHeight(label, room);
}

} // namespace LabelFitVLX

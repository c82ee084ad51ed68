#include "ui/windows/LabelFitVLX.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace LabelFitVLX {

QString ElideLongWords(const QString& text, const QFontMetrics& metrics, int width)
{
    if (width <= 0)
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        const bool space = text.at(start).isSpace();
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
    const int width = label->contentsRect().width();
    while (font.pointSizeF() - 1.0 >= minimumPointSize && QFontMetrics(font).horizontalAdvance(label->text()) > width)
        font.setPointSizeF(font.pointSizeF() - 1.0);
    label->setFont(font);
}

bool TextFits(const QLabel* label)
{
    if (label == nullptr)
        return true;
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QFontMetrics metrics = label->fontMetrics();
    if (!label->wordWrap()) {
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest <= room.width();
    }
    const QStringList words = label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (metrics.horizontalAdvance(word) > room.width())
            return false;
    }
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text());
    return needed.height() <= room.height();
}

} // namespace LabelFitVLX

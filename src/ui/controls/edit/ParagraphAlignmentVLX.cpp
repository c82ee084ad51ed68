/*
 * Converts a paragraph's alignment flags to the stored code and back, and converts lists of codes
 * to and from the comma-joined text that the undo history keeps.
 */
#include "ui/controls/edit/ParagraphAlignmentVLX.h"

#include "core/UniversalExtension.h"

namespace ParagraphAlignmentVLX {

int ToCode(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    // The order of the tests gives mixed flags a single code: AlignLeft together with AlignHCenter
    // gives 2.
    if (horizontal & Qt::AlignJustify)
        return 4;
    if (horizontal & Qt::AlignHCenter)
        return 2;
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        return 3;
    if (horizontal & (Qt::AlignLeft | Qt::AlignLeading))
        return 1;
    return 0;
}

Qt::Alignment FromCode(int code)
{
    switch (code) {
    case 1:
        return Qt::AlignLeft;
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight;
    case 4:
        return Qt::AlignJustify;
    default:
        // Any code outside 1 to 4, 0 included, gives no horizontal flag, which is the default
        // alignment.
        return {};
    }
}

QString Join(const QList<qint32>& codes)
{
    return UniversalExtension::JoinIntegerArrayVLX(codes, QStringLiteral(","));
}

QList<qint32> Split(const QString& text)
{
    return UniversalExtension::SplitIntegerArrayVLX(text, QStringLiteral(","));
}

} // namespace ParagraphAlignmentVLX

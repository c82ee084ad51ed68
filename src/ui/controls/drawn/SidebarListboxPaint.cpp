// Cell painting and text styles of SidebarListbox.

#include "ui/controls/drawn/SidebarListbox.h"

#include "core/GlobalImages.h"
#include "core/PictureVLX.h"
#include "core/SidebarListboxModel.h"
#include "core/UniversalExtension.h"
#include "ui/controls/drawn/DrawnControlSupport.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>

namespace {

// PaintGradient runs from top at the first pixel row to bottom at the last, then draws line across
// the first row.
struct Bar
{
    QColor line;
    QColor top;
    QColor bottom;
};

// The theme bar colours header rows in background style 1 and selections in selection style 1. The
// inactive bar replaces it when the list is not active and enabled. The two soft bars serve
// selection style 2.
const Bar kBlueBar{QColor(0x2D, 0x79, 0xDE), QColor(0x47, 0x97, 0xEA), QColor(0x09, 0x59, 0xD4)};
const Bar kGraphiteBar{QColor(0x68, 0x78, 0x8C), QColor(0x81, 0x92, 0xA5), QColor(0x43, 0x5A, 0x73)};
const Bar kInactiveBar{QColor(0x7E, 0x7E, 0x7E), QColor(0x97, 0x97, 0x97), QColor(0x66, 0x66, 0x66)};
const Bar kSoftActiveBar{QColor(0xA1, 0xB1, 0xC9), QColor(0xB0, 0xBF, 0xD7), QColor(0x80, 0x96, 0xB6)};
const Bar kSoftInactiveBar{QColor(0xA8, 0xA8, 0xA8), QColor(0xC1, 0xC1, 0xC1), QColor(0x9C, 0x9C, 0x9C)};

// Where a cell's text area starts inside the cell.
constexpr qint32 kCellTextInset = 4;

const QColor kBlack(0, 0, 0);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// When CurrentAppleTheme equals this, the graphite bar replaces the blue one.
const QString kGraphiteTheme = QStringLiteral("com.apple.theme.appearance.aqua.graphite");

void FillRoundRect(QPainter& g, const QRectF& rect, qreal ovalWidth, qreal ovalHeight, const QColor& colour)
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    // Oval width and height are full diameters, halved here into corner radii. Passing the box
    // height makes the count box's ends fully round.
    g.drawRoundedRect(rect, ovalWidth / 2, ovalHeight / 2);
    g.restore();
}

} // namespace

bool SidebarListbox::CellTextPaint(QPainter&, const QSize&, qint32, qint32, qint32, qint32)
{
    // Returning false lets Event_CellTextPaint draw the text itself.
    return false;
}

bool SidebarListbox::CellBackgroundPaint(QPainter&, const QSize&, qint32, qint32)
{
    // A false result leaves the result of Event_CellBackgroundPaint to the list's own painting.
    return false;
}

std::shared_ptr<const PictureVLX> SidebarListbox::GetCustomRowIcon(qint32)
{
    return nullptr;
}

void SidebarListbox::SetSelectionStyle(qint32 value)
{
    mSelectionStyle = value;
    // Every style setter repaints the whole viewport, since all cells depend on it.
    viewport()->update();
}

void SidebarListbox::SetBackgroundStyle(qint32 value)
{
    mBackgroundStyle = value;
    viewport()->update();
}

void SidebarListbox::SetHasRightBorder(bool value)
{
    mHasRightBorder = value;
    viewport()->update();
}

qint32 SidebarListbox::GetRowCellIndent(qint32 row, qint32 column)
{
    qint32 indent = 4;
    // The cell indent is 4, or 16 for plain rows in background style 2 unless SkipDefaultIndent is
    // set. The cell's alignment offset is then added: a plain style-2 row with offset 3 gives 19.
    if (mBackgroundStyle == 2 && !mModel->RowIsHeader(row) && !SkipDefaultIndent) {
        indent = 16;
    }
    return indent + mModel->CellAt(row, column).AlignmentOffset;
}

qint32 SidebarListbox::GetRowTextIndent(qint32 row, qint32 column)
{
    qint32 indent = GetRowCellIndent(row, column);
    // A CustomRowPictureColumn of -1 puts the picture in column 0. A row picture pushes the text
    // right by its width plus a 4-pixel gap: indent 16 with a 16-pixel picture gives 36.
    const qint32 pictureColumn = CustomRowPictureColumn == -1 ? 0 : CustomRowPictureColumn;
    if (column == pictureColumn) {
        if (const auto picture = RowPictureRetina(row)) {
            indent += picture->Pic.width() + 4;
        }
    }
    return indent;
}

void SidebarListbox::SetProperListTextStyle(QPainter& g, qint32 row, qint32 column)
{
    // The shadow is reset on every call so that one cell's shadow never carries into the next.
    TextShadowEnabled = false;
    QFont font = DrawnControlSupport::ControlFont(mTextFont, mTextSize);
    // Bold, italic and underline are cleared here; the cell's own flags are added back at the end.
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);

    const bool valid = mModel->RowInBounds(row);
    const bool header = valid && mModel->RowIsHeader(row);
    const bool selected = valid && Selected(row);
    const bool activeEnabled = Active() && isEnabled();
    QColor fore = valid && mModel->UseAltRowTextColor(row) ? mModel->RowTextColor(row) : kBlack;

    // Style 1 headers are white and bold on the gradient bar.
    if (mBackgroundStyle == 1 && header) {
        font.setBold(true);
        fore = kWhite;
    } else if (mBackgroundStyle == 2 && header) {
        font = DrawnControlSupport::ControlFont(QStringLiteral("SmallSystem"), 11);
        font.setBold(true);
        // Style 2 headers get a text shadow only in an active, enabled list.
        if (activeEnabled) {
            fore = QColor(0x72, 0x82, 0x91);
            TextShadowColor = QColor(0xEB, 0xEF, 0xF2);
            TextShadowEnabled = true;
        } else {
            fore = QColor(0x60, 0x60, 0x60);
        }
    }

    // In selection style 0, headers get the selected colour too, and the text is white only in an
    // active, enabled list with focus. Style 2 leaves headers out.
    if (mSelectionStyle == 0 && selected) {
        fore = activeEnabled && HasFocus ? kWhite : kBlack;
    } else if (mSelectionStyle == 2 && selected && !header) {
        font.setBold(true);
        TextShadowEnabled = true;
        fore = kWhite;
        TextShadowColor = activeEnabled ? QColor(0x55, 0x6D, 0x91) : QColor(0x64, 0x64, 0x64);
    }

    if (valid && mModel->ColumnInBounds(column)) {
        const SidebarListboxCell cell = mModel->CellAt(row, column);
        // Cell flags can only add bold, italic or underline, never remove what the styles set.
        font.setBold(font.bold() || cell.Bold);
        font.setItalic(font.italic() || cell.Italic);
        font.setUnderline(font.underline() || cell.Underline);
    }
    g.setFont(font);
    g.setPen(fore);
}

void SidebarListbox::PaintGradient(
    QPainter& g, const QSize& cell, const QColor& line, const QColor& top, const QColor& bottom)
{
    const qint32 height = cell.height();
    const qint32 width = cell.width();
    const auto channel = [height](int topValue, int bottomValue, qint32 i) {
        // A zero height is guarded here because the blend below divides by it.
        if (height == 0) {
            return topValue; // a cell of one pixel row shows the top colour
        }
        const double f = static_cast<double>(i) / height;
        const double rest = static_cast<double>(height - i) / height;
        // The blend is linear: with height 20, row 10 takes half of each colour.
        return static_cast<int>(f * bottomValue + rest * topValue);
    };
    // Rows 0 through height are drawn, one more than the cell's height. Each line reaches a pixel
    // past both sides, which the clip cuts off.
    for (qint32 i = 0; i <= height; ++i) {
        g.setPen(QColor(channel(top.red(), bottom.red(), i), channel(top.green(), bottom.green(), i),
            channel(top.blue(), bottom.blue(), i)));
        g.drawLine(-1, i, width + 1, i);
    }
    // The line colour is drawn over the first gradient row.
    g.setPen(line);
    g.drawLine(-1, 0, width + 1, 0);
}

bool SidebarListbox::Event_CellBackgroundPaint(QPainter& g, const QSize& cell, qint32 row, qint32 column)
{
    bool painted = false;
    const bool exists = mModel->RowInBounds(row);
    const bool header = exists && mModel->RowIsHeader(row);
    const bool activeEnabled = Active() && isEnabled();
    const Bar& themeBar = CurrentAppleTheme == kGraphiteTheme ? kGraphiteBar : kBlueBar;
    const QRect whole(QPoint(0, 0), cell);

    if (mBackgroundStyle == 1) {
        if (header) {
            PaintGradient(g, cell, themeBar.line, themeBar.top, themeBar.bottom);
        } else {
            // Plain rows alternate by row number, and filler rows below the list keep the pattern.
            g.fillRect(whole, row % 2 != 0 ? OddRowColor : EvenRowColor);
        }
    } else if (mBackgroundStyle == 2) {
        g.fillRect(whole, activeEnabled ? QColor(0xDD, 0xE4, 0xEA) : QColor(0xED, 0xED, 0xED));
    }

    if (header && Selected(row)) {
        // A header row never shows a selection.
        SetProperListTextStyle(g, row, column);
        CellBackgroundPaint(g, cell, row, column);
        return true;
    }

    // The drag-highlight row is drawn like a selected row.
    if (exists && (Selected(row) || row == mDragHighlightRow)) {
        painted = true;
        const qint32 rowHeight = RowHeight();
        if (mSelectionStyle == 1) {
            const Bar& bar = activeEnabled ? themeBar : kInactiveBar;
            PaintGradient(g, cell, bar.line, bar.top, bar.bottom);
        } else if (mSelectionStyle == 2) {
            if (row == mDragHighlightRow) {
                // The outer rounded fill is drawn first. For an unselected row, a lighter fill 2
                // pixels inside turns it into an outline.
                FillRoundRect(g, QRectF(1, 0, cell.width() - 2, rowHeight), 8, 8, QColor(0x4D, 0x73, 0xD4));
                if (!Selected(row)) {
                    FillRoundRect(g, QRectF(3, 2, cell.width() - 6, rowHeight - 4), 8, 8, QColor(0xCF, 0xDF, 0xF3));
                }
            } else {
                const Bar& bar = activeEnabled ? kSoftActiveBar : kSoftInactiveBar;
                PaintGradient(g, cell, bar.line, bar.top, bar.bottom);
            }
        } else {
            // Selection style 0 uses the platform highlight colours, the darker one only with
            // focus in an active, enabled list.
            g.fillRect(whole,
                activeEnabled && HasFocus ? DrawnControlSupport::DarkHighlightColor(this)
                                          : DrawnControlSupport::InactiveHighlightColor(this));
        }
    }

    if (mHasRightBorder && column == ColumnCount() - 1) {
        g.setPen(QColor(0xC3, 0xC3, 0xC3));
        g.drawLine(cell.width() - 3, 0, cell.width() - 3, cell.height() - 1);
    }

    SetProperListTextStyle(g, row, column);
    const bool instancePainted = CellBackgroundPaint(g, cell, row, column);
    // False only when neither the list nor the subclass drew a selection. PaintCell then fills the
    // palette highlight for a selected row.
    return instancePainted || painted;
}

bool SidebarListbox::Event_CellTextPaint(QPainter& g, const QSize& cell, qint32 row, qint32 column, qint32 x, qint32 y)
{
    Q_UNUSED(y);
    // Filler rows below the list get a background but no text.
    if (!mModel->RowInBounds(row)) {
        return false;
    }
    SetProperListTextStyle(g, row, column);
    const qint32 rowHeight = RowHeight();

    const qint32 pictureColumn = CustomRowPictureColumn == -1 ? 0 : CustomRowPictureColumn;
    if (column == pictureColumn) {
        if (const auto picture = RowPictureRetina(row)) {
            // The text area is already inset 4 pixels, so subtracting 4 puts the picture at the
            // cell indent measured from the cell edge.
            const qint32 left = GetRowCellIndent(row, column) - 4;
            const qint32 top = (rowHeight - picture->Pic.height()) / 2;
            GlobalImages::DrawPictureVLX(g, *picture, left, top, DrawnControlSupport::BackingScale(this));
        }
    }

    // countArea is the width the count box takes from the text; it stays 0 when there is no count
    // or the box does not fit.
    qint32 countArea = 0;
    if (mModel->RowShowCount(row)) {
        const bool selectedPlainRow = !mModel->RowIsHeader(row) && Selected(row);
        const QString count = UniversalExtension::ToStringVLX(mModel->RowCountBoxValue(row), true);
        QFont font = DrawnControlSupport::ControlFont(QStringLiteral("SmallSystem"), 0);
        font.setBold(true);
        g.setFont(font);
        const QFontMetrics metrics = g.fontMetrics();
        const qint32 boxWidth = metrics.horizontalAdvance(count) + 14;
        const qint32 boxHeight = metrics.height() + 2;
        countArea = boxWidth + 4;
        if (countArea < cell.width()) {
            const QColor bevel = DrawnControlSupport::DarkBevelColor(this);
            // The box sits 4 pixels from the right edge. Its text starts 7 pixels inside, since
            // cell width - boxWidth - 4 + 7 equals cell width - boxWidth + 3. Colours swap on a
            // selected plain row.
            FillRoundRect(g, QRectF(cell.width() - boxWidth - 4, (rowHeight - boxHeight) / 2, boxWidth, boxHeight),
                boxHeight, boxHeight, selectedPlainRow ? kWhite : bevel);
            g.setPen(selectedPlainRow ? bevel : kWhite);
            g.drawText(cell.width() - boxWidth + 3, (rowHeight - metrics.height()) / 2 + metrics.ascent(), count);
        } else {
            countArea = 0;
        }
        // The count's font replaced the cell's style, so the style is set again before the text.
        SetProperListTextStyle(g, row, column);
    }

    const QString text = mModel->Text(row, column);
    const SidebarListboxAlignment alignment = mModel->EffectiveAlignment(row, column);
    const bool centred = alignment == SidebarListboxAlignment::Center || alignment == SidebarListboxAlignment::Decimal;
    const qint32 indent = GetRowTextIndent(row, column);
    const qint32 columnWidth = WidthActual(column);
    qint32 textX = 0;
    qint32 available = 0;
    // Right and centred text start from the x given by PaintCell plus the indent. Left text starts
    // at indent - 4, because the text area is already inset 4: indent 4 gives 0, i.e. 4 pixels
    // from the cell edge.
    if (alignment == SidebarListboxAlignment::Right) {
        textX = indent + x;
        available = columnWidth - textX - countArea;
    } else if (centred) {
        textX = indent + x - countArea;
        available = columnWidth - textX - 4 - countArea;
    } else {
        textX = indent - 4;
        available = columnWidth - textX - 4 - countArea;
    }
    const QFontMetrics metrics = g.fontMetrics();
    // Empty text is centred by its ascent alone. Other text uses the height of its word-wrapped
    // bounds in an effectively unlimited box.
    const qint32 textHeight = text.isEmpty()
        ? metrics.ascent()
        : metrics.boundingRect(QRect(0, 0, 1000000, 1000000), Qt::TextWordWrap, text).height();
    const qint32 textY = (rowHeight - textHeight) / 2 + metrics.ascent();

    // The subclass gets the computed position; true skips the default drawing.
    if (CellTextPaint(g, cell, row, column, textX, textY)) {
        return true;
    }
    if (available > 0) {
        // The text is cut with an ellipsis to the space left. Nothing is drawn when that space is
        // zero or less.
        const QString shown = metrics.elidedText(text, Qt::ElideRight, available);
        if (TextShadowEnabled) {
            const QPen pen = g.pen();
            g.setPen(TextShadowColor);
            // The shadow is the same text drawn one pixel lower, before the text itself.
            g.drawText(textX, textY + 1, shown);
            g.setPen(pen);
        }
        g.drawText(textX, textY, shown);
    }
    // Any row in the list reports its text as handled, even when nothing was drawn.
    return true;
}

void SidebarListbox::PaintCell(QPainter& painter, const QRect& rect, qint32 row, qint32 column)
{
    const QSize cell = rect.size();
    painter.save();
    painter.translate(rect.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), cell));
    // The first pass paints the background clipped to the whole cell. The second paints pictures
    // and text in a text area inset from the left.
    const bool backgroundDone = Event_CellBackgroundPaint(painter, cell, row, column);
    // The palette highlight is used only when no background drawing was reported for a selected
    // row.
    if (!backgroundDone && Selected(row)) {
        painter.fillRect(QRect(QPoint(0, 0), cell), palette().brush(QPalette::Highlight));
    }
    painter.restore();

    // Pictures and text are placed from the cell's text area, which starts
    // a few pixels inside the cell as in the platform's own lists; the cell
    // edge itself would put left-aligned text flush against the list.
    const QSize textArea(std::max(0, cell.width() - kCellTextInset), cell.height());
    painter.save();
    painter.translate(rect.topLeft() + QPoint(kCellTextInset, 0));
    painter.setClipRect(QRect(QPoint(0, 0), textArea));
    // The suggested text position of the list control: the left edge, or
    // where a centred or right-aligned text would start.
    const SidebarListboxAlignment alignment = mModel->EffectiveAlignment(row, column);
    const bool centred = alignment == SidebarListboxAlignment::Center || alignment == SidebarListboxAlignment::Decimal;
    // The width is measured with whatever font the painter holds before Event_CellTextPaint sets
    // the cell's style.
    const qint32 textWidth = painter.fontMetrics().horizontalAdvance(mModel->Text(row, column));
    qint32 x = 0;
    if (alignment == SidebarListboxAlignment::Right) {
        // With a text area 96 wide, text 40 wide and indent 4, x = 96-40-4-4 = 48.
        // Event_CellTextPaint then starts the text at 4+48 = 52, so it ends at 92.
        x = textArea.width() - textWidth - (mModel->RowInBounds(row) ? GetRowTextIndent(row, column) : 0) - 4;
    } else if (centred) {
        // With the same numbers, x = (96-40)/2 - 4 = 24. Event_CellTextPaint adds the indent back,
        // so the text starts at 28 minus any count area.
        x = (textArea.width() - textWidth) / 2 - (mModel->RowInBounds(row) ? GetRowTextIndent(row, column) : 0);
    }
    // Event_CellTextPaint ignores y and centres its own baseline.
    const qint32 y = (cell.height() + painter.fontMetrics().ascent()) / 2;
    Event_CellTextPaint(painter, textArea, row, column, x, y);
    painter.restore();
}

void SidebarListbox::paintEvent(QPaintEvent* event)
{
    // Below the last row the row backgrounds carry on to the bottom edge.
    const qint32 rowHeight = RowHeight();
    qint32 top = 0;
    if (ListCount() > 0) {
        // Filler rows start just below the last row.
        top = visualRect(RowIndex(ListCount() - 1)).bottom() + 1;
    }
    // A zero row height would never reach the bottom edge, so no filler is drawn then.
    if (top < viewport()->height() && rowHeight > 0) {
        QPainter painter(viewport());
        // Filler row numbers continue from ListCount, so odd and even colours keep alternating.
        // With 3 rows of 20 in a viewport 100 high, rows 3 and 4 are painted at 60 and 80.
        for (qint32 row = ListCount(); top < viewport()->height(); ++row, top += rowHeight) {
            for (qint32 column = 0; column < ColumnCount(); ++column) {
                const QRect rect(
                    header()->sectionViewportPosition(column), top, header()->sectionSize(column), rowHeight);
                PaintCell(painter, rect, row, column);
            }
        }
    }
    // The tree view paints its rows after the filler, over the top of it.
    QTreeView::paintEvent(event);
}

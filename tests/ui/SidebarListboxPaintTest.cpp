/*
 * Checks how SidebarListbox paints, through SidebarListboxProbe. Some tests grab the shown
 * viewport as an image and read pixels, by row position, to check backgrounds, header bars,
 * selection, count boxes and colour glyphs. Other tests pass a QPainter to the drawing methods and
 * read back its pen and font, or the pixels it painted. A parameterised suite sets text colour,
 * weight and size from the background style, the selection style, whether the row is a header and
 * whether it is selected. The last test works out how cell indents are made up from style,
 * picture, header and column.
 */
#include "SidebarListboxProbe.h"

#include "core/PictureVLX.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// Row colours of background style 1: row 1 and row 3 get kOdd, row 2 and row 4 get kEven.
const QColor kOdd(0xFF, 0xFF, 0xFF);
const QColor kEven(0xED, 0xF3, 0xFE);

QColor PixelOfRow(SidebarListbox& list, qint32 row, int x = 60)
{
    const QImage image = list.viewport()->grab().toImage();
    // The middle of the row, counted from the viewport's top with no scrolling. With a row height
    // of 22, row 2 is sampled at y = 55.
    const int y = row * list.RowHeight() + list.RowHeight() / 2;
    return image.pixelColor(x, y);
}

class Painting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.SetBackgroundStyle(1);
        list.SetRowHeight(22);
        list.resize(240, 200);
        // Row 0 is a header ("Teams") and rows 1 and 2 are plain rows, so the tests can tell a
        // header bar from alternating rows.
        list.Model().AddRowSmartVLX(QStringLiteral("Teams"), true, {}, nullptr, 0);
        list.Model().AddRowSmartVLX(QStringLiteral("Reds"), false, {}, nullptr, 0);
        list.Model().AddRowSmartVLX(QStringLiteral("Blues"), false, {}, nullptr, 0);
        list.show();
    }

    SidebarListboxProbe list;
};

TEST_F(Painting, RowsAlternateBelowTheLastRowAndHeadersAreBars)
{
    EXPECT_EQ(PixelOfRow(list, 1, 200), kOdd);
    EXPECT_EQ(PixelOfRow(list, 2, 200), kEven);
    // Rows 3 and 4 lie below the last row and still get the alternating colours.
    EXPECT_EQ(PixelOfRow(list, 3, 200), kOdd) << "the empty space keeps alternating";
    EXPECT_EQ(PixelOfRow(list, 4, 200), kEven);
    const QColor bar = PixelOfRow(list, 0, 200);
    EXPECT_GT(bar.blue(), 200);
    EXPECT_LT(bar.red(), 0x50);
}

TEST_F(Painting, ASelectedHeaderShowsNoSelection)
{
    const QColor before = PixelOfRow(list, 0, 200);
    list.SetListIndex(0);
    ASSERT_TRUE(list.Selected(0));
    EXPECT_EQ(PixelOfRow(list, 0, 200), before);
}

TEST_F(Painting, UnfocusedSelectionUsesTheInactiveHighlight)
{
    list.SetListIndex(2);
    const QColor selected = PixelOfRow(list, 2, 200);
    EXPECT_NE(selected, kEven);
    // The list has never been made active, so a selected row must not use the active highlight
    // colour.
    EXPECT_NE(selected, list.palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_F(Painting, CountBoxNeedsRoomBesideTheText)
{
    list.Model().SetRowCountBoxValue(1, 12345);
    list.Model().SetRowShowCount(1, true);
    const QImage image = list.viewport()->grab().toImage();
    const int y = list.RowHeight() + list.RowHeight() / 2;
    bool boxSeen = false;
    // Scans the right part of row 1, from x 150 to 236, for any pixel that differs from the row's
    // own background.
    for (int x = 150; x < 236; ++x) {
        boxSeen = boxSeen || image.pixelColor(x, y) != kOdd;
    }
    EXPECT_TRUE(boxSeen);

    // At 40 pixels wide there is no room beside the text, so no box may be drawn.
    list.resize(40, 200);
    const QImage narrow = list.viewport()->grab().toImage();
    bool narrowBox = false;
    // Right of "Reds", which ends 32 pixels in.
    for (int x = 34; x < narrow.width(); ++x) {
        narrowBox = narrowBox || narrow.pixelColor(x, y) != kOdd;
    }
    EXPECT_FALSE(narrowBox);
}

// How far a colour lies from every blend of the two colours (RGB distance).
double DistanceFromBlends(const QColor& c, const QColor& a, const QColor& b)
{
    const double d[3] = {double(b.red() - a.red()), double(b.green() - a.green()), double(b.blue() - a.blue())};
    const double p[3] = {double(c.red() - a.red()), double(c.green() - a.green()), double(c.blue() - a.blue())};
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double t = length > 0 ? std::clamp((p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length, 0.0, 1.0) : 0.0;
    double sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += (p[i] - t * d[i]) * (p[i] - t * d[i]);
    return std::sqrt(sum);
}

TEST_F(Painting, AnEmojiKeepsItsOwnColoursInASelectedRow)
{
    // The colour glyph draws in its own colours, not in the text's colour
    // over the selection, in the selection style of the program's lists.
    list.Model().AddRowSmartVLX(QString::fromUtf8("\u00C9moji \U0001F3B6 Song"), false, {}, nullptr, 0);
    // The emoji row is the fourth row added, so it is row 3.
    const qint32 row = 3;
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused);
        list.SetSelectionStyle(0);
        if (focused) {
            // The second pass makes the list the active window and gives it focus, so both the
            // inactive and the active selection get checked.
            QApplication::setActiveWindow(&list);
            list.setFocus();
        }
        list.SetListIndex(row);
        ASSERT_TRUE(list.Selected(row));
        const QImage image = list.viewport()->grab().toImage();
        const int top = row * list.RowHeight();
        int ownColour = 0;
        for (int y = top + 2; y < top + list.RowHeight() - 2; ++y) {
            // The background is read near the right edge of each pixel row, where no text reaches.
            const QColor background = image.pixelColor(image.width() - 4, y);
            for (int x = 0; x < image.width() - 8; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Neither the text's white nor its black over the row's background.
                if (DistanceFromBlends(c, background, Qt::white) > 20
                    && DistanceFromBlends(c, background, Qt::black) > 20)
                    ++ownColour;
            }
        }
        // At least 8 pixels must be neither the selected background blended toward white nor
        // toward black.
        EXPECT_GE(ownColour, 8) << "the emoji's own colours show";
    }
}

TEST(SidebarListboxDrawing, GradientBlendsChannelsAndEndsInTheLineColour)
{
    SidebarListboxProbe list;
    QImage image(10, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter g(&image);
        list.PaintGradient(
            g, image.size(), QColor(0x11, 0x22, 0x33), QColor(0x00, 0x40, 0xFF), QColor(0xFF, 0x00, 0x01));
    }
    // The top pixel row is exactly the start colour passed as the third argument.
    EXPECT_EQ(image.pixelColor(5, 0), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(image.pixelColor(5, 1), QColor(12, 60, 242)); // 1/20 of the way
    EXPECT_EQ(image.pixelColor(5, 10), QColor(127, 32, 128));
    EXPECT_EQ(image.pixelColor(0, 19), QColor(242, 3, 13));

    // This image is not filled first, so the start colour expected at row 0 must be painted by the
    // call even for a height of 0.
    QImage one(4, 1, QImage::Format_RGB32);
    {
        QPainter g(&one);
        list.PaintGradient(g, QSize(4, 0), QColor(1, 2, 3), QColor(0x40, 0x50, 0x60), QColor(0xFF, 0xFF, 0xFF));
    }
    EXPECT_EQ(one.pixelColor(1, 0), QColor(1, 2, 3)) << "a cell without height paints no division by zero";
}

struct StyleCase
{
    const char* name;
    qint32 backgroundStyle;
    qint32 selectionStyle;
    bool header;
    bool selected;
    QColor colour;
    bool bold;
    bool smallFont;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const StyleCase& c, std::ostream* out)
{
    *out << c.name;
}

class TextStyle : public ::testing::TestWithParam<StyleCase>
{
};

TEST_P(TextStyle, FollowsRowKindStylesAndState)
{
    const StyleCase& c = GetParam();
    // Multiple selection lets row 1 be selected next to row 0, which is selected in every case.
    SidebarListboxProbe list; // never shown: inactive, without the focus
    list.SetMultipleSelection(true);
    list.Model().AddRow({QStringLiteral("above")});
    list.Model().AddRowSmartVLX(QStringLiteral("row"), c.header, {}, nullptr, 0);
    // Row 1 gets its own text colour, 0x123456, and is set to use it. The expected colour shows
    // which cases keep it.
    list.Model().SetRowTextColor(1, QColor(0x12, 0x34, 0x56));
    list.Model().SetUseAltRowTextColor(1, true);
    list.SetBackgroundStyle(c.backgroundStyle);
    list.SetSelectionStyle(c.selectionStyle);
    EXPECT_EQ(list.BackgroundStyle(), c.backgroundStyle);
    EXPECT_EQ(list.SelectionStyle(), c.selectionStyle);
    list.SetListIndex(0);
    if (c.selected) {
        list.SetSelected(1, true);
    }
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter g(&image);
    // Sets the pen and font for row 1, column 0, which the test then reads back.
    list.SetProperListTextStyle(g, 1, 0);
    EXPECT_EQ(g.pen().color(), c.colour);
    EXPECT_EQ(g.font().bold(), c.bold);
    // A small font shows as 11 points.
    EXPECT_EQ(g.font().pointSizeF() == 11.0, c.smallFont);
}

INSTANTIATE_TEST_SUITE_P(SidebarListboxDrawing, TextStyle,
    ::testing::Values(StyleCase{"plain_own_colour", 1, 0, false, false, QColor(0x12, 0x34, 0x56), false, false},
        StyleCase{"header_bar", 1, 0, true, false, QColor(0xFF, 0xFF, 0xFF), true, false},
        StyleCase{"header_flat_inactive", 2, 1, true, false, QColor(0x60, 0x60, 0x60), true, true},
        StyleCase{"selected_unfocused", 1, 0, false, true, QColor(0, 0, 0), false, false},
        StyleCase{"selected_gradient_keeps_colour", 1, 1, false, true, QColor(0x12, 0x34, 0x56), false, false},
        StyleCase{"selected_soft", 1, 2, false, true, QColor(0xFF, 0xFF, 0xFF), true, false},
        StyleCase{"selected_header_soft", 2, 2, true, true, QColor(0x60, 0x60, 0x60), true, true}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

TEST(SidebarListboxDrawing, CellStylesAddToTheRowStyle)
{
    SidebarListboxProbe list;
    list.SetBackgroundStyle(1);
    list.Model().AddRowSmartVLX(QStringLiteral("h"), true, {}, nullptr, 0);
    list.Model().ChangeCell(0, 0, [](SidebarListboxCell& cell) { cell.Italic = true; });
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter g(&image);
    list.SetProperListTextStyle(g, 0, 0);
    // Italic from the cell comes on top of the header's bold.
    EXPECT_TRUE(g.font().italic());
    EXPECT_TRUE(g.font().bold()) << "a header stays bold without a bold cell";
}

TEST(SidebarListboxDrawing, TheListsTextSizeSizesItsCellText)
{
    SidebarListboxProbe list;
    list.Model().AddRow({QStringLiteral("row")});
    // A text size of 0 is the default. Once the size is set, it becomes the cell font's point
    // size.
    EXPECT_EQ(list.TextSize(), 0);
    list.SetTextSize(17);
    EXPECT_EQ(list.TextSize(), 17);
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter g(&image);
    list.SetProperListTextStyle(g, 0, 0);
    EXPECT_EQ(g.font().pointSizeF(), 17.0);
}

TEST(SidebarListboxDrawing, IndentsByBackgroundStylePictureAndColumn)
{
    QImage pic(16, 16, QImage::Format_ARGB32);
    pic.fill(Qt::blue);
    const auto picture = std::make_shared<PictureVLX>(pic, QImage());
    SidebarListboxProbe list;
    list.SetColumnCount(2);
    // Row 0 has a 16-pixel picture and an indent of 10. Row 1 is a header with the same indent and
    // no picture.
    list.Model().AddRowSmartVLX(QStringLiteral("row"), false, {}, picture, 10);
    list.Model().AddRowSmartVLX(QStringLiteral("header"), true, {}, nullptr, 10);

    list.SetBackgroundStyle(2);
    // With style 2 a plain row indents 26 and a header 14. The 12 in between is what
    // SkipDefaultIndent takes away and what style 1 does not add.
    EXPECT_EQ(list.GetRowCellIndent(0, 0), 26);
    EXPECT_EQ(list.GetRowCellIndent(1, 0), 14);
    list.SkipDefaultIndent = true;
    EXPECT_EQ(list.GetRowCellIndent(0, 0), 14);
    list.SetBackgroundStyle(1);
    list.SkipDefaultIndent = false;
    EXPECT_EQ(list.GetRowCellIndent(0, 0), 14);

    // With no picture column set, the picture sits in column 0 and its 20 pixels go into that
    // column's text indent. Column 1 gets 4.
    list.CustomRowPictureColumn = -1;
    EXPECT_EQ(list.GetRowTextIndent(0, 0), 14 + 20);
    EXPECT_EQ(list.GetRowTextIndent(0, 1), 4);
    // Setting the picture column to 1 moves those 20 pixels to column 1, which leaves column 0 at
    // its cell indent of 14.
    list.CustomRowPictureColumn = 1;
    EXPECT_EQ(list.GetRowTextIndent(0, 0), 14);
    EXPECT_EQ(list.GetRowTextIndent(0, 1), 4 + 20);
}

} // namespace

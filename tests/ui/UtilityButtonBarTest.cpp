/*
 * Drives UtilityButtonBar through a probe subclass that exposes its protected mouse handlers,
 * records its Action, MouseUp, DoubleClick and RequestNewPosition signals, and hands it icons
 * through ProvideIcons. Mouse tests call the handlers directly or send real clicks to a shown
 * widget. Timing tests move a FakeClock between presses. Drawing tests grab the widget and compare
 * sampled pixels, or the first column that differs from a caption-free image.
 */
#include "ui/controls/drawn/UtilityButtonBar.h"

#include "core/PictureVLX.h"
#include "support/FakeClock.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A million divided by 60, about 16,666.67; tests move the fake clock in multiples of it, so 30
// ticks come to 500,000 clock units.
constexpr double kFrameTick = 1'000'000.0 / 60.0;

// Records every signal in plain fields so each test can read what the bar emitted; the lambdas are
// bound to this, so they go with the probe.
class StripProbe : public UtilityButtonBar
{
public:
    using UtilityButtonBar::Event_MouseDown;
    using UtilityButtonBar::Event_MouseDrag;
    using UtilityButtonBar::Event_MouseUp;

    StripProbe()
    {
        connect(this, &UtilityButtonBar::Action, this, [this](qint32 x, qint32 y) { actions.append({x, y}); });
        connect(this, &UtilityButtonBar::MouseUp, this, [this] { ++mouseUps; });
        connect(this, &UtilityButtonBar::DoubleClick, this, [this] { ++doubleClicks; });
        connect(this, &UtilityButtonBar::RequestNewPosition, this, [this](qint32 p) { positions.append(p); });
    }

    QList<QPoint> actions;
    int mouseUps = 0;
    int doubleClicks = 0;
    QList<qint32> positions;
    // Counts calls to ProvideIcons, which shows whether a paint asked the provider or used an icon
    // set through SetIcon.
    int iconRequests = 0;
    // What ProvideIcons hands back; null means the provider has no icon.
    std::shared_ptr<const PictureVLX> provided;

protected:
    std::shared_ptr<const PictureVLX> ProvideIcons() override
    {
        ++iconRequests;
        return provided;
    }
};

// A 12x12 opaque red picture paired with a null second image.
std::shared_ptr<const PictureVLX> RedIcon()
{
    QImage pic(12, 12, QImage::Format_ARGB32);
    pic.fill(QColor(0xFF, 0, 0));
    return std::make_shared<PictureVLX>(pic, QImage());
}

// grab() paints the widget, so each call is a fresh paint that asks ProvideIcons again; the middle
// pixel is where a centred icon would land.
QColor Centre(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A release counts as an Action only when it lands inside, and the edges width and height are
// still inside. The first press is dragged out and released at 50, which emits MouseUp but no
// Action. The second is dragged out and back, then released at 32,23, and Action carries those
// release coordinates. The third is released at x = -1 and adds nothing.
TEST(UtilityButtonBar, PressFollowsTheMouseAndOnlyAReleaseInsideActs)
{
    StripProbe bar;
    bar.IsButton = true;
    bar.resize(32, 23);
    EXPECT_TRUE(bar.Event_MouseDown(5, 5));
    bar.Event_MouseDrag(50, 5);
    bar.Event_MouseUp(50, 5);
    EXPECT_EQ(bar.mouseUps, 1);
    EXPECT_TRUE(bar.actions.isEmpty());

    bar.Event_MouseDown(5, 5);
    bar.Event_MouseDrag(50, 5);
    bar.Event_MouseDrag(10, 10);
    bar.Event_MouseUp(32, 23); // the far edges count as inside
    ASSERT_EQ(bar.actions.size(), 1);
    EXPECT_EQ(bar.actions.at(0), QPoint(32, 23));

    bar.Event_MouseDown(5, 5);
    bar.Event_MouseUp(-1, 5);
    EXPECT_EQ(bar.actions.size(), 1);
}

// Real widget clicks go through the same handlers. A bar that is not a button returns false from
// Event_MouseDown, so its press is not taken and no MouseUp follows.
TEST(UtilityButtonBar, ClicksReachTheSegmentThroughTheWidget)
{
    StripProbe bar;
    bar.IsButton = true;
    bar.resize(32, 23);
    bar.show();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(bar.actions.size(), 1);

    StripProbe plain;
    plain.resize(100, 23);
    plain.show();
    EXPECT_FALSE(plain.Event_MouseDown(3, 3)) << "a plain stretch leaves the mouse to its owner";
    QTest::mouseClick(&plain, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(plain.mouseUps, 0);
}

// Push emits Action at 0,0, and only while IsButton is set.
TEST(UtilityButtonBar, PushActsOnlyForButtons)
{
    StripProbe bar;
    bar.Push();
    EXPECT_TRUE(bar.actions.isEmpty());
    bar.IsButton = true;
    bar.Push();
    ASSERT_EQ(bar.actions.size(), 1);
    EXPECT_EQ(bar.actions.at(0), QPoint(0, 0));
}

// Downs 30 ticks apart pair into a double click. A down right after a completed pair starts a new
// pair rather than making a triple. Downs 31 ticks apart do not pair, so the limit lies between 30
// and 31 ticks.
TEST(UtilityButtonBar, DoubleClicksPairQuickMouseDowns)
{
    CantreloTest::FakeClock clock;
    StripProbe bar;
    bar.resize(32, 23);
    bar.Event_MouseDown(1, 1);
    clock.Advance(30 * kFrameTick);
    bar.Event_MouseDown(1, 1);
    EXPECT_EQ(bar.doubleClicks, 1);
    clock.Advance(30 * kFrameTick);
    bar.Event_MouseDown(1, 1); // the third starts a new pair
    EXPECT_EQ(bar.doubleClicks, 1);
    clock.Advance(30 * kFrameTick);
    bar.Event_MouseDown(1, 1);
    EXPECT_EQ(bar.doubleClicks, 2);
    clock.Advance(31 * kFrameTick);
    bar.Event_MouseDown(1, 1);
    clock.Advance(31 * kFrameTick);
    bar.Event_MouseDown(1, 1);
    EXPECT_EQ(bar.doubleClicks, 2);
}

// A handle wider than tall, here 200x5, gets the vertical split cursor and moves along y. Pressing
// at y = 2 and dragging to 12 moves the top by 10, from 100 to 110. Dragging back to y = 2 gives
// the current top of 100 again, so nothing is requested, and the change in x is ignored.
TEST(UtilityButtonBar, ResizerHandlesAskToMoveAlongTheirAxis)
{
    CantreloTest::FakeClock clock;
    QWidget window;
    window.resize(400, 400);
    StripProbe handle;
    handle.setParent(&window);
    handle.IsResizerHandle = true;
    handle.setGeometry(0, 100, 200, 5);
    window.show();
    EXPECT_EQ(handle.cursor().shape(), Qt::SplitVCursor);

    EXPECT_TRUE(handle.Event_MouseDown(50, 2));
    handle.Event_MouseDrag(50, 12);
    handle.Event_MouseDrag(60, 2); // no change of the top
    EXPECT_EQ(handle.positions, QList<qint32>{110});

    // Only 10 ticks after the first press, this down is the second of a double click, and a drag
    // that follows it requests no position.
    clock.Advance(10 * kFrameTick);
    handle.Event_MouseDown(50, 2); // second click of a double click
    handle.Event_MouseDrag(50, 30);
    EXPECT_EQ(handle.positions.size(), 1);

    // A 20x20 handle is not wider than tall, so it moves along x: left 300 plus the drag from 5 to
    // 9 gives 304. The clock moves 100 ticks first so the press is not paired with the earlier
    // one.
    StripProbe square;
    square.setParent(&window);
    square.IsResizerHandle = true;
    square.setGeometry(300, 0, 20, 20);
    square.show();
    EXPECT_EQ(square.cursor().shape(), Qt::SplitHCursor);
    clock.Advance(100 * kFrameTick);
    square.Event_MouseDown(5, 5);
    square.Event_MouseDrag(9, 5);
    EXPECT_EQ(square.positions, QList<qint32>{304});
}

TEST(UtilityButtonBar, PressedLookShowsWhileDrawPressed)
{
    StripProbe bar;
    bar.resize(40, 23);
    const QColor normal = Centre(bar);
    bar.SetDrawPressed(true);
    const QColor pressed = Centre(bar);
    // 0xEB is the plain fill and 0xBA the pressed fill.
    EXPECT_EQ(normal, QColor(0xEB, 0xEB, 0xEB));
    EXPECT_EQ(pressed, QColor(0xBA, 0xBA, 0xBA));
}

// An inactive bar asks its provider on every paint and draws the icon dimmed, so the centre is
// neither the fill nor pure red. With the provider returning null, no disabled icon is left over
// from the last paint. An icon given through SetIcon is drawn without asking the provider, so the
// count stays at 2.
TEST(UtilityButtonBar, IconsComeFromTheProviderEachPaintAndGoWithIt)
{
    StripProbe bar; // never activated: the disabled look
    bar.resize(32, 23);
    bar.provided = RedIcon();
    const QColor dimmed = Centre(bar);
    EXPECT_EQ(bar.iconRequests, 1);
    EXPECT_NE(dimmed, QColor(0xEB, 0xEB, 0xEB));
    EXPECT_NE(dimmed, QColor(0xFF, 0, 0)) << "inactive: the dimmed icon";

    bar.provided = nullptr;
    EXPECT_EQ(Centre(bar), QColor(0xEB, 0xEB, 0xEB)) << "no icon, no leftover disabled icon";

    bar.SetIcon(RedIcon());
    Centre(bar);
    EXPECT_EQ(bar.iconRequests, 2) << "a set icon is not asked for";

    // A PictureVLX that has only its first picture set still draws.
    auto lopsided = std::make_shared<PictureVLX>();
    lopsided->Pic = RedIcon()->Pic;
    bar.SetIcon(lopsided);
    EXPECT_NE(Centre(bar), QColor(0xEB, 0xEB, 0xEB)) << "a pair without its 2x picture still draws";
}

// The first column, from the left, in which the two pictures differ; -1 for none.
int FirstDifferentColumn(const QImage& a, const QImage& b)
{
    // Scans column by column, so the first difference found is in the leftmost differing column; b
    // must be at least as large as a.
    for (int x = 0; x < a.width(); ++x) {
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return x;
        }
    }
    return -1;
}

TEST(UtilityButtonBar, CaptionStylesAndAlignmentShowInTheDrawnCaption)
{
    // Builds a fresh 120x23 bar captioned "Caption", applies the given setting and returns the
    // painted image, so the cases differ only in that setting.
    const auto drawn = [](const std::function<void(UtilityButtonBar&)>& set) {
        StripProbe bar;
        bar.resize(120, 23);
        bar.SetCaption(QStringLiteral("Caption"));
        set(bar);
        return bar.grab().toImage();
    };
    const QImage blank = drawn([](UtilityButtonBar& bar) { bar.SetCaption(QString()); });
    const QImage plain = drawn([](UtilityButtonBar&) {});
    ASSERT_NE(FirstDifferentColumn(plain, blank), -1) << "the caption draws";

    // Pairs each style name with its setter and getter as DrawnButtonVLX member pointers, called
    // through the probe.
    struct Case
    {
        const char* name;
        void (DrawnButtonVLX::*set)(bool);
        bool (DrawnButtonVLX::*get)() const;
    };
    for (const Case& c : {Case{"bold", &DrawnButtonVLX::SetTextBold, &DrawnButtonVLX::TextBold},
             Case{"italic", &DrawnButtonVLX::SetTextItalic, &DrawnButtonVLX::TextItalic},
             Case{"underline", &DrawnButtonVLX::SetTextUnderline, &DrawnButtonVLX::TextUnderline}}) {
        StripProbe bar;
        // Each style starts off, reads back on after its setter, and changes the drawn caption.
        EXPECT_FALSE((bar.*c.get)()) << c.name;
        (bar.*c.set)(true);
        EXPECT_TRUE((bar.*c.get)()) << c.name;
        EXPECT_NE(drawn([&c](UtilityButtonBar& styled) { (styled.*c.set)(true); }), plain) << c.name;
    }

    StripProbe bar;
    // Alignment starts at 0, the centred caption, and 1 moves it to the left.
    EXPECT_EQ(bar.CaptionAlignment(), 0);
    bar.SetCaptionAlignment(1);
    EXPECT_EQ(bar.CaptionAlignment(), 1);
    const QImage left = drawn([](UtilityButtonBar& aligned) { aligned.SetCaptionAlignment(1); });
    // With left alignment, the caption's first differing column comes before the centred
    // caption's.
    EXPECT_LT(FirstDifferentColumn(left, blank), FirstDifferentColumn(plain, blank)) << "left of the centred caption";
}

// Only the chosen sides get the border colour. The top row at 15,0 and the right column at 29,10
// have it; the left column at 0,10 and the bottom row at 15,19 do not.
TEST(UtilityButtonBar, BordersAreDrawnOnTheChosenSides)
{
    StripProbe bar;
    bar.resize(30, 20);
    bar.HasTopBorder = true;
    bar.HasRightBorder = true;
    bar.SetBorderColor(QColor(0xB8, 0xB8, 0xB8));
    EXPECT_EQ(bar.BorderColor(), QColor(0xB8, 0xB8, 0xB8));
    const QImage image = bar.grab().toImage();
    EXPECT_EQ(image.pixelColor(15, 0), QColor(0xB8, 0xB8, 0xB8));
    EXPECT_EQ(image.pixelColor(29, 10), QColor(0xB8, 0xB8, 0xB8));
    EXPECT_NE(image.pixelColor(0, 10), QColor(0xB8, 0xB8, 0xB8));
    EXPECT_NE(image.pixelColor(15, 19), QColor(0xB8, 0xB8, 0xB8));
}

} // namespace

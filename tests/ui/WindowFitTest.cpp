// Windows open wholly inside their screen's available area, and texts fit
// the labels that show them.
#include "ui/windows/FrameExtentsVLX.h"
#include "ui/windows/LabelFitVLX.h"
#include "ui/windows/MsgBoxWindowVLX.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The title bar height assumed for the frame. ExpectInside adds it above the window's geometry,
// which covers only the content.
constexpr int kTitleBar = 24;

class WindowFitTest : public ::testing::Test
{
protected:
    // Every test starts from this assumed frame, and TearDown clears both overrides so later tests
    // see the real screens and frame.
    void SetUp() override { WindowMetricsVLX::SetFrameHeight(kTitleBar); }

    void TearDown() override
    {
        WindowMetricsVLX::SetScreens(std::nullopt);
        WindowMetricsVLX::SetFrameHeight(std::nullopt);
    }

    // One screen with a panel of 30 pixels along its top.
    static QRect UseScreen(const QSize& logical, qreal scale)
    {
        // For a 1920x1080 screen, the available area runs from y = 30 and is 1920x1050.
        const QRect geometry(QPoint(0, 0), logical);
        const QRect available = geometry.adjusted(0, 30, 0, 0);
        WindowMetricsVLX::SetScreens(QList<WindowMetricsVLX::ScreenVLX>{{geometry, available, scale, nullptr}});
        return available;
    }

    // Extends the content geometry upward by the title bar, so the window as shown, frame
    // included, must lie inside the area.
    static void ExpectInside(const WindowVLX& window, const QRect& area)
    {
        const QRect withTitle = window.geometry().adjusted(0, -kTitleBar, 0, 0);
        EXPECT_TRUE(area.contains(withTitle))
            << "window " << withTitle.x() << "," << withTitle.y() << " " << withTitle.width() << "x"
            << withTitle.height() << " in " << area.width() << "x" << area.height();
    }
};

// Each case shows a 600x445 window with a 200x150 minimum on a given screen, either never placed
// or placed at a given rectangle, and requires it to end wholly inside the available area.
TEST_F(WindowFitTest, AWindowOpensWhollyInsideTheAvailableArea)
{
    const struct
    {
        const char* name;
        QSize screen;
        qreal scale;
        QRect geometry; // empty: never placed
        bool resizable;
    } cases[] = {
        {"never placed, larger than a TV at scale 2", QSize(960, 540), 2.0, QRect(), true},
        {"never placed, fits", QSize(1920, 1080), 1.0, QRect(), true},
        {"placed below the bottom edge", QSize(1280, 720), 1.5, QRect(200, 500, 600, 445), true},
        {"placed beyond the right edge", QSize(1920, 1080), 1.0, QRect(1800, 100, 600, 445), false},
        {"placed under the panel", QSize(1920, 1080), 1.0, QRect(100, 0, 600, 445), false},
        {"larger than the screen, fixed at a smaller minimum", QSize(640, 360), 3.0, QRect(0, 0, 600, 445), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect area = UseScreen(c.screen, c.scale);
        WindowVLX window;
        window.SetResizeableVLX(c.resizable);
        window.setMinimumSize(200, 150);
        window.resize(600, 445);
        // An empty rectangle means the window was never placed, so its position is left to the
        // fitting code.
        if (!c.geometry.isEmpty())
            window.setGeometry(c.geometry);
        window.show();
        ExpectInside(window, area);
        // Of the never-placed cases, only the 1920x1080 screen is taller than 600, and there the
        // window keeps its size and is centred horizontally within one pixel.
        if (c.geometry.isEmpty() && c.screen.height() > 600) {
            EXPECT_EQ(window.size(), QSize(600, 445)) << "a window that fits keeps its size";
            EXPECT_NEAR(window.geometry().center().x(), area.center().x(), 1) << "centred";
        }
    }
}

// The window manager reports a window's frame only after the window is
// mapped by the frame assumed before (none here): a taller frame, a resize
// handle along the bottom included, fits the window again.
TEST_F(WindowFitTest, AWindowFitsAgainByTheFrameTheWindowManagerReports)
{
    // With no assumed frame, the window is first fitted by its content alone. The reported margins
    // then add 8 pixels of width and 46 of height.
    WindowMetricsVLX::SetFrameHeight(std::nullopt);
    const QMargins reported(4, 34, 4, 12);
    const struct
    {
        const char* name;
        bool resizable;
        QRect geometry; // empty: never placed
    } cases[] = {
        {"fixed size, as tall as the area", false, QRect()},
        {"resizable, as tall as the area", true, QRect()},
        {"fixed size, placed in the bottom right corner", false, QRect(560, 140, 400, 400)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The area is 960x510 from y = 30. A window 510 tall fits until the report, after which it
        // must shrink below 510. The placed 400x400 window ends at x = 960 and y = 540, so its
        // framed box would reach 964 and 552; it must be moved in while keeping its size.
        const QRect area = UseScreen(QSize(960, 540), 2.0);
        WindowVLX window;
        window.SetResizeableVLX(c.resizable);
        window.setMinimumSize(200, 150);
        window.resize(600, area.height());
        if (!c.geometry.isEmpty())
            window.setGeometry(c.geometry);
        window.show();
        ASSERT_TRUE(area.contains(window.geometry())) << "inside by the frame assumed";
        // Delivers the margins as if the window manager had reported them, which should fit the
        // window again.
        FrameExtentsVLX::SetReportedForTesting(&window, reported);
        const QRect framed = window.geometry().marginsAdded(reported);
        EXPECT_TRUE(area.contains(framed))
            << "framed window " << framed.x() << "," << framed.y() << " " << framed.width() << "x" << framed.height();
        if (c.geometry.isEmpty())
            EXPECT_LT(window.height(), area.height());
        else
            EXPECT_EQ(window.size(), c.geometry.size()) << "one that fits is only moved in";
    }
}

// The window manager may report the frame of a window on its way to full
// screen while it still stands as a normal window: fitting it then would
// move it, and so its full screen, off its own screen.
TEST_F(WindowFitTest, AWindowOnItsWayToFullScreenIsNotFittedByItsReportedFrame)
{
    // Reports that it wants full screen, so the reported frame must not be used to fit it.
    struct FullScreenBound : WindowVLX
    {
        bool WantsFullScreenVLX() const override { return true; }
    };
    WindowMetricsVLX::SetFrameHeight(std::nullopt);
    const QRect area = UseScreen(QSize(1920, 1080), 1.0);
    FullScreenBound window;
    window.show();
    window.setGeometry(area);
    FrameExtentsVLX::SetReportedForTesting(&window, QMargins(1, 22, 1, 1));
    // The 1,22,1,1 frame around a window filling the area would not fit, yet the geometry stays
    // unchanged.
    EXPECT_EQ(window.geometry(), area);
}

// Three windows shown without a position cascade, each 22 pixels right and down from the one
// before, while staying inside the area.
TEST_F(WindowFitTest, UnplacedWindowsOfOneKindStackAndFullScreenIsLeftAlone)
{
    const QRect area = UseScreen(QSize(1920, 1080), 1.0);
    std::vector<std::unique_ptr<WindowVLX>> windows;
    for (int i = 0; i < 3; ++i) {
        windows.push_back(std::make_unique<WindowVLX>());
        windows.back()->resize(600, 445);
        windows.back()->show();
        ExpectInside(*windows.back(), area);
    }
    EXPECT_EQ(windows[1]->geometry().topLeft(), windows[0]->geometry().topLeft() + QPoint(22, 22));
    EXPECT_EQ(windows[2]->geometry().topLeft(), windows[1]->geometry().topLeft() + QPoint(22, 22));

    WindowVLX full;
    full.resize(1024, 768);
    full.setWindowState(Qt::WindowFullScreen);
    // The screen shrinks to 960x540 at scale 2 before showing, and a full-screen window still
    // comes up full screen rather than being fitted.
    UseScreen(QSize(960, 540), 2.0);
    full.show();
    EXPECT_TRUE(full.isFullScreen());
}

// The width is that of a heading of about thirty letters. The path holds a run of 120 x
// characters, far wider than that. Only space-separated runs wider than the width may change; they
// gain an ellipsis, U+2026, and keep their end. Text without such a run, including the empty text,
// comes back unchanged.
TEST(LabelFitTest, OnlyRunsWiderThanTheLabelAreElidedInTheMiddle)
{
    QLabel label;
    const QFontMetrics metrics = label.fontMetrics();
    const int width = metrics.horizontalAdvance(QStringLiteral("A heading of some thirty letters"));
    const QString longName = QStringLiteral("/home/host/Music/") + QString(120, QLatin1Char('x'))
        + QStringLiteral("/The very last folder/setup.xml");
    const struct
    {
        const char* name;
        QString text;
        bool changed;
    } cases[] = {
        {"short words", QStringLiteral("The trivia set could not be saved because the disk is full."), false},
        {"a long file name", QStringLiteral("The file \"") + longName + QStringLiteral("\" could not be read."), true},
        {"only a long name", longName, true},
        {"empty", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = LabelFitVLX::ElideLongWords(c.text, metrics, width);
        EXPECT_EQ(shown != c.text, c.changed);
        // After eliding, every space-separated piece must fit the width, including the pieces of a
        // path that contains spaces.
        for (const QString& word : shown.split(QLatin1Char(' ')))
            EXPECT_LE(metrics.horizontalAdvance(word), width) << word.toStdString();
        if (c.changed) {
            EXPECT_TRUE(shown.contains(QChar(0x2026)));
            EXPECT_TRUE(shown.endsWith(QStringLiteral("could not be read.")) || shown.endsWith(QStringLiteral(".xml")))
                << "the end of the name stays";
        }
    }
}

// A one-line label shrinks its font until its text fits both the width and the height of its
// contents, keeping the bold setting.
TEST(LabelFitTest, AOneLineLabelShrinksItsFontUntilTheTextFitsItsWidthAndHeight)
{
    // 24 pt bold in a 34 px label: one too wide, one whose letters are taller
    // than the label (their bottoms would be cut off).
    const struct
    {
        const char* text;
        int width;
    } cases[] = {
        {"Report submitted. Thank you!", 300},
        {"Submitting report...", 483},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QLabel label(QString::fromLatin1(c.text));
        QFont font = label.font();
        font.setPointSize(24);
        font.setBold(true);
        label.setFont(font);
        label.setGeometry(20, 254, c.width, 34);
        ASSERT_FALSE(LabelFitVLX::TextFits(&label)) << "the fixture must not fit at first";
        LabelFitVLX::ShrinkFontToFit(&label, 8);
        EXPECT_TRUE(LabelFitVLX::TextFits(&label));
        EXPECT_LE(label.fontMetrics().height(), label.contentsRect().height());
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.contentsRect().width());
        EXPECT_LT(label.font().pointSizeF(), 24);
        EXPECT_TRUE(label.font().bold());
    }

    // Four hundred W's never fit 300 pixels, so shrinking stops at the minimum of 10 points.
    QLabel label(QString(400, QLatin1Char('W')));
    QFont font = label.font();
    font.setPointSize(24);
    label.setFont(font);
    label.setGeometry(20, 254, 300, 34);
    LabelFitVLX::ShrinkFontToFit(&label, 10);
    EXPECT_EQ(label.font().pointSizeF(), 10) << "never below the minimum";
}

// Two lines need one font height plus one line spacing. The label fits at exactly that height and
// fails when 2 pixels shorter.
TEST(LabelFitTest, EveryLineOfAOneLineLabelMustFitItsHeight)
{
    QLabel label(QStringLiteral("First line\nSecond line"));
    const QFontMetrics metrics = label.fontMetrics();
    label.resize(300, metrics.height() + metrics.lineSpacing());
    EXPECT_TRUE(LabelFitVLX::TextFits(&label));
    label.resize(300, metrics.height() + metrics.lineSpacing() - 2);
    EXPECT_FALSE(LabelFitVLX::TextFits(&label));
}

} // namespace

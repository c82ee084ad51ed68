/*
 * Tests three drawn controls by rendering them with grab and reading pixels: CanvasVLX with its
 * backdrop picture and Paint signal, ApplicationIconCanvas's fixed size, and TexturedButtonVLX's
 * size variant, clicks and pressed look. The double-resolution test needs two screens, one of them
 * at device pixel ratio 2; these come from the offscreen screen configuration that TestMain passes
 * when CANTRELO_TEST_SCREENS is defined.
 */
#include "ui/controls/drawn/ApplicationIconCanvas.h"
#include "ui/controls/drawn/CanvasVLX.h"
#include "ui/controls/drawn/TexturedButtonVLX.h"

#include "core/PictureVLX.h"

#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

QImage Filled(int width, int height, const QColor& colour)
{
    // ARGB32 keeps each colour exact, so pixelColor compares equal to the fill colour.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(CanvasVLX, BackdropIsDrawnFirstUnscaledAndCanBeRemoved)
{
    CanvasVLX canvas;
    canvas.resize(50, 50);
    int paints = 0;
    QObject::connect(&canvas, &CanvasVLX::Paint, &canvas, [&](QPainter& g) {
        ++paints;
        g.fillRect(QRect(45, 45, 5, 5), Qt::green); // the owner paints over the backdrop
    });
    // The left half of the 100×100 backdrop is red and the right half blue; drawn unscaled on a
    // 50×50 canvas only red shows, while scaled to fit, pixel 40 would come from source x 80,
    // which is blue.
    QImage backdrop = Filled(100, 100, Qt::red);
    {
        QPainter p(&backdrop);
        p.fillRect(QRect(50, 0, 50, 100), Qt::blue);
    }
    canvas.SetBackdropVLX(std::make_shared<PictureVLX>(backdrop, QImage()));
    QImage shown = canvas.grab().toImage();
    EXPECT_EQ(shown.pixelColor(40, 10), QColor(Qt::red)) << "clipped, not scaled to fit";
    // The owner's Paint handler runs after the backdrop is drawn, so its green square stays on
    // top.
    EXPECT_EQ(shown.pixelColor(47, 47), QColor(Qt::green));
    EXPECT_GE(paints, 1);

    canvas.SetBackdropVLX(nullptr);
    shown = canvas.grab().toImage();
    // With the backdrop removed, the red must be gone.
    EXPECT_NE(shown.pixelColor(40, 10), QColor(Qt::red));
}

TEST(CanvasVLX, DoubleResolutionWindowsDrawThe2xPicture)
{
    ASSERT_GE(QGuiApplication::screens().size(), 2);
    QScreen* host = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        // The last screen with ratio 2 wins when there are several.
        if (screen->devicePixelRatio() == 2) {
            host = screen;
        }
    }
    ASSERT_NE(host, nullptr);
    CanvasVLX canvas;
    // The canvas is placed inside the host screen's area so that it belongs to that screen.
    canvas.setGeometry(host->geometry().x() + 10, 10, 20, 20);
    // The 1× picture is red 20×20 and the 2× picture blue 40×40, so blue proves the 2× picture was
    // chosen.
    canvas.SetBackdropVLX(std::make_shared<PictureVLX>(Filled(20, 20, Qt::red), Filled(40, 40, Qt::blue)));
    canvas.show();
    canvas.windowHandle()->setScreen(host);
    ASSERT_EQ(canvas.devicePixelRatio(), 2);
    const QImage shown = canvas.grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::blue));
}

TEST(ApplicationIconCanvas, IsSixtyFourSquareOnceOpenAndStillRaisesPaint)
{
    QWidget window;
    ApplicationIconCanvas icon(&window);
    icon.setGeometry(0, 0, 100, 30);
    int paints = 0;
    QObject::connect(&icon, &CanvasVLX::Paint, &icon, [&](QPainter&) { ++paints; });
    window.show();
    // The icon is 64×64 once shown, although 100×30 was set before.
    EXPECT_EQ(icon.size(), QSize(64, 64));
    icon.grab();
    EXPECT_GE(paints, 1);
}

TEST(TexturedButtonVLX, SizeVariantIsFixedAtTheFirstPaint)
{
    TexturedButtonVLX small;
    // The first paint happens at a height of 22, so this button stays small even after it grows to
    // 40; at a height of 23 it is normal.
    small.resize(80, 22);
    small.grab();
    small.resize(80, 40);
    small.grab();
    EXPECT_TRUE(small.IsSmall());

    TexturedButtonVLX normal;
    normal.resize(80, 23);
    normal.grab();
    EXPECT_FALSE(normal.IsSmall());
}

TEST(TexturedButtonVLX, ActsOnAReleaseInsideAndOnPush)
{
    TexturedButtonVLX button;
    button.resize(80, 23);
    button.SetCaption(QStringLiteral("Begin"));
    button.show();
    QList<QPoint> actions;
    QObject::connect(
        &button, &TexturedButtonVLX::Action, &button, [&](qint32 x, qint32 y) { actions.append(QPoint(x, y)); });
    // A click at (80, 23) on an 80×23 button lies on the far edges, counts as inside, and its
    // coordinates are passed on.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(80, 23));
    ASSERT_EQ(actions.size(), 1) << "the far edges count as inside";
    EXPECT_EQ(actions.at(0), QPoint(80, 23));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    // A release outside the button produces no Action.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(120, 10));
    EXPECT_EQ(actions.size(), 1);
    // Push reports (0, 0), since there is no mouse position.
    button.Push();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.at(1), QPoint(0, 0));
}

TEST(TexturedButtonVLX, DrawPressedDarkensTheFace)
{
    TexturedButtonVLX button;
    button.resize(80, 23);
    const QColor normal = button.grab().toImage().pixelColor(4, 4);
    button.SetDrawPressed(true);
    const QColor pressed = button.grab().toImage().pixelColor(4, 4);
    // value() is the HSV brightness, so a pressed face must be darker at the same pixel.
    EXPECT_LT(pressed.value(), normal.value());
}

} // namespace

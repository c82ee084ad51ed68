/*
 * Checks image scaling, the paired 1x/2x PictureVLX and scale-aware drawing in GlobalImages.
 * Solid() makes flat test images, and OpaqueArea() measures where visible pixels landed.
 * PictureVLX fills a missing member by scaling the other one by two. DrawPictureVLX chooses a
 * member from the backing scale and draws it at the same logical size. A last test checks the
 * brightened disabled copy.
 */
#include "core/GlobalImages.h"
#include "core/PictureVLX.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

// Fills the whole image with one colour. ARGB32 is the default format, so colours can carry alpha.
QImage Solid(int width, int height, QColor color, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

// The bounding box of the pixels that are not fully transparent.
QRect OpaqueArea(const QImage& image)
{
    // QRect().united() ignores the null start, so the first pixel found sets the box. An image
    // with no visible pixel gives a null rect.
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                area = area.united(QRect(x, y, 1, 1));
        }
    }
    return area;
}

} // namespace

TEST(GlobalImages, ScalingToTheOwnSizeReturnsThePictureItself)
{
    const QImage picture = Solid(30, 20, Qt::red);
    // Asking for the image's own size returns the same image, which the identical cacheKey shows.
    EXPECT_EQ(GlobalImages::ScaleVLX(picture, 30, 20, true, true, true, true).cacheKey(), picture.cacheKey());
    EXPECT_TRUE(GlobalImages::ScaleVLX(QImage(), 10, 10, true, true, true, true).isNull());
}

TEST(GlobalImages, FitsPadsAndCentresThePictureKeepingItsTransparency)
{
    struct Case
    {
        QSize source;
        bool allowEnlarge;
        bool centerImage;
        bool padToSize;
        QSize result;
        QRect image; // where the picture's pixels land
    };
    // Every case asks for 40x40. 100x50 shrinks to 40x20 (factor 0.4). Padding makes the result
    // 40x40, and centring moves the picture to y=10. 20x10 is only enlarged when allowed, and when
    // padded and centred it lands at (10,15). 50x10 shrinks to 40x8 with or without enlarging.
    const Case cases[] = {
        {{100, 50}, false, false, false, {40, 20}, {0, 0, 40, 20}},
        {{100, 50}, false, false, true, {40, 40}, {0, 0, 40, 20}},
        {{100, 50}, false, true, true, {40, 40}, {0, 10, 40, 20}},
        {{20, 10}, false, false, false, {20, 10}, {0, 0, 20, 10}},
        {{20, 10}, false, true, true, {40, 40}, {10, 15, 20, 10}},
        {{20, 10}, true, false, false, {40, 20}, {0, 0, 40, 20}},
        {{50, 10}, false, false, false, {40, 8}, {0, 0, 40, 8}},
        {{50, 10}, true, false, false, {40, 8}, {0, 0, 40, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.width() << "x" << c.source.height() << " enlarge " << c.allowEnlarge
                                        << " centre " << c.centerImage << " pad " << c.padToSize);
        const QImage source = Solid(c.source.width(), c.source.height(), QColor(255, 0, 0, 128));
        const QImage result = GlobalImages::ScaleVLX(source, 40, 40, c.allowEnlarge, c.centerImage, c.padToSize, true);
        ASSERT_FALSE(result.isNull());
        // A changed size always gives a new image.
        EXPECT_NE(result.cacheKey(), source.cacheKey());
        EXPECT_EQ(result.size(), c.result);
        EXPECT_EQ(OpaqueArea(result), c.image);
        const QColor inside = result.pixelColor(c.image.center());
        EXPECT_EQ(inside.red(), 255);
        // The half-transparent red keeps its alpha within rounding.
        EXPECT_NEAR(inside.alpha(), 128, 2);
    }
}

TEST(GlobalImages, OpaquePicturesArePaddedWithWhite)
{
    const QImage source = Solid(20, 10, Qt::blue, QImage::Format_RGB32);
    // An opaque RGB32 source is padded with white, and the centred picture covers (20,20).
    const QImage result = GlobalImages::ScaleVLX(source, 40, 40, false, true, true, false);
    EXPECT_EQ(result.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(result.pixelColor(20, 20), QColor(Qt::blue));
}

TEST(PictureVLX, MakesTheMissingResolutionByScaling)
{
    const QImage pic = Solid(16, 16, Qt::green);
    const QImage pic2x = Solid(64, 64, Qt::green);

    // When both members are given, they are kept as they are.
    const PictureVLX both(pic, pic2x);
    EXPECT_EQ(both.Pic.cacheKey(), pic.cacheKey());
    EXPECT_EQ(both.Pic2x.cacheKey(), pic2x.cacheKey());

    const PictureVLX fromLarge(QImage(), pic2x);
    // A missing 1x member is the 2x one halved, so 64x64 gives 32x32.
    EXPECT_EQ(fromLarge.Pic.size(), QSize(32, 32));
    EXPECT_EQ(fromLarge.Pic2x.cacheKey(), pic2x.cacheKey());

    EXPECT_EQ(PictureVLX(pic, QImage()).Pic2x.size(), QSize(32, 32));
    // A missing 2x member is the 1x one doubled, keeping the aspect: 20x10 gives 40x20.
    EXPECT_EQ(PictureVLX(Solid(20, 10, Qt::green), QImage()).Pic2x.size(), QSize(40, 20));

    const PictureVLX none{QImage(), QImage()};
    EXPECT_TRUE(none.Pic.isNull());
    EXPECT_TRUE(none.Pic2x.isNull());
}

TEST(PictureVLX, TheEnlargedPictureKeepsTheTransparency)
{
    QImage pic = Solid(10, 10, Qt::transparent);
    QPainter(&pic).fillRect(0, 0, 5, 10, Qt::red); // left half opaque
    const PictureVLX pair(pic, QImage());
    ASSERT_EQ(pair.Pic2x.size(), QSize(20, 20));
    // Doubling keeps alpha: x=3 comes from the opaque left half and x=16 from the transparent
    // right half.
    EXPECT_EQ(qAlpha(pair.Pic2x.pixel(3, 10)), 255);
    EXPECT_EQ(qAlpha(pair.Pic2x.pixel(16, 10)), 0);
}

TEST(GlobalImages, DrawsTheMemberOfTheBackingScale)
{
    const auto draw = [](const PictureVLX& picture, int scale) {
        QImage target(100, 100, QImage::Format_ARGB32);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        GlobalImages::DrawPictureVLX(painter, picture, 5, 7, scale);
        painter.end();
        return OpaqueArea(target);
    };
    const QImage pic = Solid(20, 20, Qt::red);
    const QImage pic2x = Solid(64, 64, Qt::red);
    PictureVLX only1x(pic, QImage());
    // Clears the 2x member that the constructor made, so only the 1x member is left.
    only1x.Pic2x = QImage();

    // At scale 2 with no 2x member, nothing is drawn.
    EXPECT_TRUE(draw(only1x, 2).isNull());
    EXPECT_EQ(draw(only1x, 1), QRect(5, 7, 20, 20));
    // At scale 2 the 64x64 member is drawn at half size, 32x32.
    EXPECT_EQ(draw(PictureVLX(pic, pic2x), 2), QRect(5, 7, 32, 32));
    EXPECT_TRUE(draw(PictureVLX(), 1).isNull());
}

// On a screen of any scale the picture takes the same logical room; from
// above 1 on, the finer member is drawn.
TEST(GlobalImages, DrawsTheBestMemberAtTheLogicalSizeForEveryScale)
{
    struct Case
    {
        double scale;
        QColor expected;
    };
    // Scale 1 draws the red 1x member. Every scale above 1 draws the blue 2x member.
    const Case cases[] = {
        {1.0, Qt::red},
        {1.25, Qt::blue},
        {1.5, Qt::blue},
        {2.0, Qt::blue},
        {2.5, Qt::blue},
        {3.0, Qt::blue},
    };
    const PictureVLX picture(Solid(20, 10, Qt::red), Solid(40, 20, Qt::blue));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        QImage target(200, 200, QImage::Format_ARGB32);
        target.fill(Qt::transparent);
        // With the ratio equal to the scale, OpaqueArea counts device pixels. At 2.0 the logical
        // 20x10 at (4,8) covers 40x20 at (8,16).
        target.setDevicePixelRatio(c.scale);
        QPainter painter(&target);
        GlobalImages::DrawPictureVLX(painter, picture, 4, 8, c.scale);
        painter.end();
        const QRect drawn = OpaqueArea(target);
        EXPECT_NEAR(drawn.left(), 4 * c.scale, 1);
        EXPECT_NEAR(drawn.top(), 8 * c.scale, 1);
        EXPECT_NEAR(drawn.width(), 20 * c.scale, 1);
        EXPECT_NEAR(drawn.height(), 10 * c.scale, 1);
        EXPECT_EQ(target.pixelColor(drawn.center()), c.expected);
    }
}

TEST(GlobalImages, DisabledCopyAddsTheBrightnessValueAndKeepsTransparency)
{
    QImage pic = Solid(4, 1, Qt::transparent);
    pic.setPixelColor(0, 0, QColor(0, 0, 0));
    pic.setPixelColor(1, 0, QColor(10, 40, 100));
    pic.setPixelColor(2, 0, QColor(120, 30, 200, 128));
    // The light copy adds 220 to each channel and the dark copy adds 150, both clamped at 255.
    const QImage light = GlobalImages::MakeDisabledVLX(pic, true);
    const QImage dark = GlobalImages::MakeDisabledVLX(pic, false);
    EXPECT_EQ(pic.pixelColor(0, 0), QColor(0, 0, 0)); // the original stays
    EXPECT_EQ(light.pixelColor(0, 0), QColor(220, 220, 220));
    EXPECT_EQ(dark.pixelColor(0, 0), QColor(150, 150, 150));
    EXPECT_EQ(light.pixelColor(1, 0), QColor(230, 255, 255)); // clamped at 255
    // (10,40,100) plus 150 gives (160,190,250). Plus 220 gives (230,260,320), which clamps to
    // (230,255,255).
    EXPECT_EQ(dark.pixelColor(1, 0), QColor(160, 190, 250));
    // Alpha passes through unchanged, so the half-transparent pixel keeps 128.
    EXPECT_EQ(dark.pixelColor(2, 0), QColor(255, 180, 255, 128));
    EXPECT_EQ(light.pixelColor(3, 0).alpha(), 0);
}

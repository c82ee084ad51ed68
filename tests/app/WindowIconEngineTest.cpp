#include "app/WindowIcon.h"
#include "app/WindowIconEngine.h"
#include "ui/images/ProjectImages.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

namespace {

QImage Pixels(const QIcon& icon, int side)
{
    return icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The picture as a pixmap of its own gives it (premultiplied, as pixmaps keep
// their pixels).
QImage AsPixmap(const QImage& picture)
{
    return QPixmap::fromImage(picture).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(WindowIconEngineTest, UnpacksEachPictureAsGivenAndScalesTheOneThatCoversOtherSizes)
{
    const QList<QImage> pictures = WindowIcon::Images(ProjectImages::ResourcesFolder());
    ASSERT_FALSE(pictures.isEmpty());
    const QIcon icon(new WindowIconEngine(pictures));
    // A copy, as each window keeps one, unpacks the same pictures.
    const QIcon copy = icon;

    ASSERT_FALSE(icon.isNull());
    QList<QSize> sizes;
    for (const QImage& picture : pictures) {
        const int side = picture.width();
        SCOPED_TRACE(side);
        sizes.append(QSize(side, side));
        const QImage expected = AsPixmap(picture);
        EXPECT_EQ(Pixels(icon, side), expected);
        EXPECT_EQ(Pixels(copy, side), expected);
    }
    EXPECT_EQ(icon.availableSizes(), sizes);

    struct Case
    {
        int side;
        qsizetype from; // the picture it is scaled from
    };
    const Case cases[] = {
        {8, 0},
        {40, 2},
        {200, pictures.size() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const QImage expected =
            AsPixmap(pictures.at(c.from).scaled(c.side, c.side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        EXPECT_EQ(Pixels(icon, c.side), expected);
    }
    // Never scaled up: a window at twice the scale asks for twice the sides,
    // and the X server takes each picture it is handed.
    EXPECT_EQ(Pixels(icon, 2 * pictures.constLast().width()), AsPixmap(pictures.constLast()));
    EXPECT_EQ(icon.actualSize(QSize(1000, 1000)), pictures.constLast().size());
}

TEST(WindowIconEngineTest, WithoutPicturesTheIconIsNull)
{
    const QIcon icon(new WindowIconEngine({}));
    EXPECT_TRUE(icon.isNull());
    EXPECT_TRUE(icon.pixmap(QSize(32, 32)).isNull());
}

} // namespace

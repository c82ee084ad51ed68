/*
 * Stores each picture as its side plus its ARGB32 bytes, compressed, and rebuilds a QImage on each
 * request. pixmap chooses a picture through Covering, unpacks it, and scales it to actualSize
 * unless it already has that size. paint draws that pixmap, and availableSizes lists the stored
 * sides. Mode and state are ignored everywhere, and clone copies the compressed list.
 */
#include "app/WindowIconEngine.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <algorithm>
#include <cstring>

WindowIconEngine::WindowIconEngine(const QList<QImage>& pictures)
{
    for (const QImage& picture : pictures) {
        // Converting to one fixed format means Unpack can rebuild the image from the side alone.
        // All rows are compressed together as one block.
        const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
        mPictures.append({pixels.width(),
            qCompress(reinterpret_cast<const uchar*>(pixels.constBits()), qsizetype(pixels.sizeInBytes()))});
    }
}

void WindowIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

QSize WindowIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const Picture* picture = Covering(size);
    if (picture == nullptr)
        return {};
    // With pictures of 16 to 256, a 40x40 request is covered by the 48 picture and reports 40x40.
    // A 512x512 request falls to the 256 picture and reports 256x256, so it is never scaled up.
    const int side = std::min({size.width(), size.height(), picture->side});
    return QSize(side, side);
}

QPixmap WindowIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    const Picture* picture = Covering(size);
    if (picture == nullptr)
        return {};
    const QImage image = Unpack(*picture);
    const QSize actual = actualSize(size, mode, state);
    // When the picture already has the reported size, no scaling pass is made.
    if (image.size() == actual)
        return QPixmap::fromImage(image);
    return QPixmap::fromImage(image.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QList<QSize> WindowIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const Picture& picture : mPictures)
        sizes.append(QSize(picture.side, picture.side));
    return sizes;
}

bool WindowIconEngine::isNull()
{
    return mPictures.isEmpty();
}

QString WindowIconEngine::key() const
{
    return QStringLiteral("WindowIconEngine");
}

QIconEngine* WindowIconEngine::clone() const
{
    return new WindowIconEngine(*this);
}

const WindowIconEngine::Picture* WindowIconEngine::Covering(const QSize& size) const
{
    const int side = std::min(size.width(), size.height());
    if (mPictures.isEmpty() || side <= 0)
        return nullptr;
    const auto covering = std::find_if(
        mPictures.cbegin(), mPictures.cend(), [side](const Picture& picture) { return picture.side >= side; });
    // The search relies on the pictures being in smallest-first order: the first picture at least
    // as large as the request wins.
    return covering != mPictures.cend() ? &*covering : &mPictures.constLast();
}

QImage WindowIconEngine::Unpack(const Picture& picture) const
{
    const QByteArray pixels = qUncompress(picture.pixels);
    QImage image(picture.side, picture.side, QImage::Format_ARGB32);
    // A failed allocation, or an uncompressed byte count that differs from side*side*4, gives a
    // null image, which becomes a null pixmap.
    if (image.isNull() || pixels.size() != image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), pixels.constData(), std::size_t(pixels.size()));
    return image;
}

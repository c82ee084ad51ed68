#include "game/PreparedPictures.h"

#include "core/GlobalImages.h"
#include "core/PictureVLX.h"

#include <QtGui/QPainter>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>

void PreparedPictures::Draw(QPainter& g, const PictureVLX& picture, int x, int y, double backingScale)
{
    const QTransform& world = g.worldTransform();
    const double designFactor = world.m11();
    if (world.type() > QTransform::TxScale || designFactor != world.m22() || designFactor <= 0 || designFactor == 1.0) {
        GlobalImages::DrawPictureVLX(g, picture, x, y, backingScale);
        return;
    }
    const QImage& image = Prepared(picture, designFactor, backingScale);
    if (image.isNull())
        return;
    // Unscaled, at the device pixel nearest to the design point.
    const double ratio = image.devicePixelRatio();
    const QPointF at(std::round(x * designFactor * ratio) / ratio, std::round(y * designFactor * ratio) / ratio);
    g.save();
    g.setWorldTransform(QTransform::fromScale(1 / designFactor, 1 / designFactor), true);
    g.drawImage(at, image);
    g.restore();
}

const QImage& PreparedPictures::Prepared(const PictureVLX& picture, double designFactor, double backingScale)
{
    if (designFactor != mFactor || backingScale != mBackingScale) {
        mImages.clear();
        mFactor = designFactor;
        mBackingScale = backingScale;
    }
    const QImage& chosen = GlobalImages::PictureForScaleVLX(picture, backingScale);
    const qint64 key = chosen.cacheKey();
    auto found = mImages.find(key);
    if (found != mImages.end())
        return found->prepared;
    // A picture that only this cache still holds is drawn no more (an old
    // rendering of the ticker).
    mImages.removeIf([](const QHash<qint64, Entry>::iterator& entry) { return entry->source.isDetached(); });
    QImage prepared;
    if (!chosen.isNull()) {
        // The design size, as the unscaled drawing would take it.
        const double ratio = GlobalImages::PixelRatioForScaleVLX(backingScale);
        const double devicePixels = designFactor * backingScale;
        // Rounded up, so that tiles drawn side by side leave no gap.
        const auto deviceLength = [&](int length) {
            return std::max(1, static_cast<int>(std::ceil(static_cast<int>(length / ratio) * devicePixels - 1e-6)));
        };
        const QSize size(deviceLength(chosen.width()), deviceLength(chosen.height()));
        prepared = chosen.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        prepared.setDevicePixelRatio(backingScale);
    }
    return mImages.insert(key, Entry{chosen, prepared})->prepared;
}

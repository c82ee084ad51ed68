#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtGui/QIconEngine>
#include <QtGui/QImage>

// The engine of the program's window icon. A window hands its icon's pictures
// to the X server once, when it is made, so between windows the program need
// not hold their pixels: the engine keeps each square picture compressed and
// unpacks it when it is asked for. The same picture stands for every mode and
// state. Made on any thread; used on the thread of the icon.
class WindowIconEngine final : public QIconEngine
{
public:
    // Square pictures, smallest first.
    explicit WindowIconEngine(const QList<QImage>& pictures);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // The smallest picture that covers the size, scaled down to it; the
    // largest as it is for a larger size (as Qt's own icons do: a window at
    // twice the scale asks for twice the sides, and the X server is handed
    // pictures of at most the largest side).
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    struct Picture
    {
        int side = 0;
        QByteArray pixels; // ARGB32 rows, compressed
    };

    // The smallest picture at least as large as the size, else the largest;
    // none for an empty size or engine.
    const Picture* Covering(const QSize& size) const;
    QImage Unpack(const Picture& picture) const;

    QList<Picture> mPictures;
};

#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class PictureVLX;
class QPainter;

// The base of the drawn controls: a canvas that draws its two-resolution
// backdrop at its window's backing scale, then lets its subclass or owner
// paint the rest. A backdrop larger than the canvas is clipped, never scaled.
class CanvasVLX : public QWidget
{
    Q_OBJECT

public:
    explicit CanvasVLX(QWidget* parent = nullptr);
    ~CanvasVLX() override;

    std::shared_ptr<const PictureVLX> BackdropVLX() const { return mBackdropVLX; }
    // Null removes the backdrop; the canvas repaints either way.
    void SetBackdropVLX(std::shared_ptr<const PictureVLX> backdrop);

Q_SIGNALS:
    // Raised on every paint after the backdrop, with the canvas's painter.
    void Paint(QPainter& g);
    // Raised once, when the canvas is first shown.
    void Open();

protected:
    // The canvas's own painting after the backdrop; raises Paint by default.
    virtual void Event_Paint(QPainter& g);
    // The canvas's own opening; raises Open by default.
    virtual void Event_Open();

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<const PictureVLX> mBackdropVLX;
    bool mOpened = false;
};

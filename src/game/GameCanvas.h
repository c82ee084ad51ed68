#pragma once

#include <QtCore/QObject>
#include <QtWidgets/QWidget>

class QPainter;

// A control that its owner paints: each repaint raises Paint with a painter
// on the control. Without erasing its background first (the default) the
// owner's drawing lands on what the window drew beneath; erasing fills the
// control black first.
class GameCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit GameCanvas(QWidget* parent = nullptr);

    bool EraseBackground() const;
    void SetEraseBackground(bool erase);

    // Repaints at once.
    void RefreshVLX();

Q_SIGNALS:
    void Paint(QPainter& g);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool mEraseBackground = false;
};

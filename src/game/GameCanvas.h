#pragma once

#include "ui/controls/drawn/CanvasVLX.h"

class QPainter;

// A canvas of the game screen that its owner paints through Paint. Without
// erasing its background first (the default) the owner's drawing lands on
// what the window drew beneath; erasing fills the control black first.
class GameCanvas : public CanvasVLX
{
    Q_OBJECT

public:
    explicit GameCanvas(QWidget* parent = nullptr);

    bool EraseBackground() const;
    void SetEraseBackground(bool erase);

    // Repaints at once.
    void RefreshVLX();

protected:
    void Event_Paint(QPainter& g) override;

private:
    bool mEraseBackground = false;
};

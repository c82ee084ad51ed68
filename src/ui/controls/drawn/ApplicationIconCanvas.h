#pragma once

#include "ui/controls/drawn/CanvasVLX.h"

// A 64 by 64 canvas with the application's icon at its top left corner: the
// project's icon picture, or else the icon the desktop shows for the
// application's folder. Raises Paint after the icon.
class ApplicationIconCanvas : public CanvasVLX
{
    Q_OBJECT

public:
    explicit ApplicationIconCanvas(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void Event_Paint(QPainter& g) override;
    void Event_Open() override;
};

/*
 * Creates the icon canvas under the parent, fixed at 64 by 64 pixels.
 */
#include "ui/windows/ApplicationIconCanvasFactory.h"

#include "ui/controls/drawn/ApplicationIconCanvas.h"

QWidget* CreateApplicationIconCanvasVLX(QWidget* parent)
{
    auto* canvas = new ApplicationIconCanvas(parent);
    canvas->setFixedSize(64, 64);
    return canvas;
}

#pragma once

class QWidget;

// Makes the 64 x 64 control that shows the program's icon in the message
// boxes and questions; the one place that chooses its class.
QWidget* CreateApplicationIconCanvasVLX(QWidget* parent);

#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

class QPushButton;
class QWidget;

// A push button at fixed bounds, named for lookup and never the automatic default:
// the windows choose their default button themselves.
QPushButton* PlacedPushButtonVLX(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds);

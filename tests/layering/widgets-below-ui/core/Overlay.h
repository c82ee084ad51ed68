// A core header that draws with Qt Widgets, which only ui and above may use.
#pragma once

#include <QAction>
#include <QPushButton>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
// Qt Gui's, though Qt Widgets holds a header of the same name.
#include <qaction.h>

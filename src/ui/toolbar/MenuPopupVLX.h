#pragma once

#include <functional>

class QAction;
class QMenu;
class QPoint;

// Runs the toolbars' pop-up menus (a drop-down item's menu, the context menu
// of a toolbar): the installed runner, or without one the menu waiting for
// the user at the point.
namespace MenuPopupVLX {

// Shows the filled menu at a global position and returns the chosen item;
// nullptr when nothing was chosen.
using Runner = std::function<QAction*(QMenu& menu, const QPoint& at)>;

QAction* Run(QMenu& menu, const QPoint& at);

// The menu as a modal pop-up.
QAction* RunModally(QMenu& menu, const QPoint& at);

// An empty runner restores RunModally.
void SetRunner(Runner runner);

} // namespace MenuPopupVLX

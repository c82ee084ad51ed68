#pragma once

#include <QtCore/QList>

class WindowVLX;

// The program's windows in activation order, the frontmost first. Qt keeps no
// z-order of its own, so a window moves to the front when it is shown or
// activated, joins at the back when it is created, and leaves when it closes.
namespace WindowListVLX {

QList<WindowVLX*> Windows();

// The window with the given id; nullptr when no open window has it.
WindowVLX* FindByHandle(int handle);

void Add(WindowVLX* window);
void Remove(WindowVLX* window);
void BringToFront(WindowVLX* window);

} // namespace WindowListVLX

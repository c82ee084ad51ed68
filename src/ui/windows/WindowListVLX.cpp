/*
 * Holds every window in one function-local static list. Add appends at the back without
 * duplicates, BringToFront moves a window to the front, and Remove drops it.
 */
#include "ui/windows/WindowListVLX.h"

#include "ui/windows/WindowVLX.h"

namespace {

QList<WindowVLX*>& List()
{
    static QList<WindowVLX*> windows;
    return windows;
}

} // namespace

namespace WindowListVLX {

QList<WindowVLX*> Windows()
{
    // A copy, so callers may add or remove windows while walking it.
    return List();
}

WindowVLX* FindByHandle(int handle)
{
    // Searches front to back; the first window with the id wins.
    for (WindowVLX* window : List()) {
        if (window->Handle() == handle)
            return window;
    }
    return nullptr;
}

void Add(WindowVLX* window)
{
    if (window != nullptr && !List().contains(window))
        List().append(window);
}

void Remove(WindowVLX* window)
{
    List().removeAll(window);
}

void BringToFront(WindowVLX* window)
{
    if (window == nullptr)
        return;
    List().removeAll(window);
    List().prepend(window);
}

} // namespace WindowListVLX

#pragma once

#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace CantreloTest {

// Which windows CloseAllWindows deletes: the program's windows (those of the
// window list), or every top-level widget, panes and boxes that a test made
// on their own included. The application object's own menus are top-level
// widgets too, so tests with one close the program's windows only.
enum class WindowsToClose { ProgramWindows, EveryTopLevelWidget };

// Deletes the open windows and then whatever waits for a deferred delete, so
// the next test starts with no window of this one. A window that deletes
// others with it is held weakly.
inline void CloseAllWindows(WindowsToClose which = WindowsToClose::ProgramWindows)
{
    QList<QPointer<QWidget>> open;
    if (which == WindowsToClose::ProgramWindows) {
        for (WindowVLX* window : WindowListVLX::Windows())
            open.append(window);
    } else {
        for (QWidget* window : QApplication::topLevelWidgets())
            open.append(window);
    }
    for (const QPointer<QWidget>& window : open)
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace CantreloTest

#pragma once

#include "ui/windows/MenuCommandVLX.h"

#include <QtCore/QObject>

class App;
class menuMain;
class WindowVLX;

// Joins the menu bar to the program's windows: gives every base window its
// menu bar when it is first shown (visible on listed document windows,
// hidden but with working shortcuts elsewhere), runs the enabling pass before
// a menu opens and before a key press that matches an item's shortcut is
// tried (the application's, then the front window's, then the focused
// control's Edit items, which are off unless a text control takes them), and
// offers a chosen item to the focused control, then the front window, then
// the application. While an application-modal window is shown, the
// application's commands but Quit and the Help pages are off: each would
// open or raise another window that the modal one blocks. It also quits through the normal path
// when the user has closed the last window.
class MenuCommandRouter : public QObject
{
    Q_OBJECT

public:
    MenuCommandRouter(menuMain& bar, App& app);
    ~MenuCommandRouter() override;

    void RunEnablingPass();
    // True when someone handled the command.
    bool Route(MenuCommandVLX command, int index);

    // The window the menus act on: the active base window, else the front one.
    static WindowVLX* FrontWindow();

    static bool ApplicationModalWindowShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool IsBlockedUnderModalWindow(MenuCommandVLX command);
    void DisableApplicationCommands();
    void LastWindowClosed();

    menuMain& mBar;
    App& mApp;
    bool mInPass = false;
};

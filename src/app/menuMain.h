#pragma once

#include "ui/windows/MenuCommandVLX.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <array>

class QAction;
class QKeyCombination;
class QMainWindow;
class QMenu;
class QMenuBar;

// The program's menu bar: six menus (File, Edit, View, Game, Window, Help)
// built from the menu command table, whose items are one shared set of
// actions, each named after its item. Every window gets its own QMenuBar
// holding the same menus, and the window itself carries the actions that
// have shortcuts, so a hidden bar keeps its shortcuts working. Items are
// found by command id; choosing one emits ItemChosen with the command (and,
// for the window list, the element's index).
class menuMain : public QObject
{
    Q_OBJECT

public:
    using Kind = MenuItemKindVLX;

    menuMain();
    ~menuMain() override;

    // The one bar of the running program; nullptr while none exists.
    static menuMain* Get();

    // The item of the command (a menu's id gives its menu action, a
    // submenu's its action); nullptr when the bar holds none. WindowArray
    // takes the index of the element.
    QAction* Item(MenuCommandVLX command, int index = 0) const;
    // The menu or submenu of that id; nullptr for any other.
    QMenu* Menu(MenuCommandVLX command) const;
    // The six menus in bar order.
    QList<QMenu*> Menus() const;
    // Every item of the bar, menus first-to-last, items in menu order
    // (submenu items follow their submenu), window-list elements included.
    QList<QAction*> Items() const;
    bool AutoEnable(const QAction* item) const;
    Kind KindOf(const QAction* item) const;

    // True when a key press of these keys may trigger an item's shortcut.
    bool MatchesShortcut(QKeyCombination keys) const;

    // Gives the window a menu bar holding the six menus and adds the actions
    // with shortcuts to the window. With visible false the bar is hidden.
    QMenuBar* InstallOn(QMainWindow* window, bool visible);

    // The window list of the Window menu: the template (index 0) and the
    // elements added after it.
    int WindowArrayCount() const;
    // Adds an element after the last one with the template's settings.
    QAction* AppendWindowArray();
    void RemoveWindowArray(QAction* element);

    // The first step of every enabling pass: items with automatic enabling
    // on are enabled, the others disabled.
    void ResetEnabling();
    // The last step: a submenu opens when one of its items is enabled.
    void FinishEnabling();

Q_SIGNALS:
    void ItemChosen(MenuCommandVLX command, int index);
    // Emitted before any of the six menus opens.
    void AboutToShowMenu();

private:
    void AddRow(const MenuCommandRowVLX& row);
    QAction* NewWindowArrayElement(QMenu* menu);

    // The action of each command; nullptr for an item left out of the bar.
    std::array<QAction*, kMenuCommandCountVLX> mActions{};
    std::array<QMenu*, kMenuCommandCountVLX> mContainers{};
    QList<QMenu*> mMenus;
    QList<QAction*> mWindowArray;
};

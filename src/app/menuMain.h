#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

// The program's menu bar: six menus (File, Edit, View, Game, Window, Help)
// whose items are one shared set of actions, each named after its item. Every
// window gets its own QMenuBar holding the same menus, and the window itself
// carries the actions that have shortcuts, so a hidden bar keeps its
// shortcuts working. Items are found by name; choosing one emits ItemChosen
// with the item's name (and, for the window list, its index).
class menuMain : public QObject
{
    Q_OBJECT

public:
    // What an item is on the Mac; here every kind shows where it is placed.
    enum class Kind { MenuItem, QuitMenuItem, PrefsMenuItem, AppleMenuItem };

    menuMain();
    ~menuMain() override;

    // The one bar of the running program; nullptr while none exists.
    static menuMain* Get();

    // The item of that name (a menu's own name gives its menu action; a
    // submenu's name its action); nullptr when the bar holds none. WindowArray
    // takes the index of the element.
    QAction* Item(const QString& name, int index = 0) const;
    QMenu* Menu(const QString& name) const;
    // The six menus in bar order.
    QList<QMenu*> Menus() const;
    // Every item of the bar, menus first-to-last, items in menu order
    // (submenu items follow their submenu), window-list elements included.
    QList<QAction*> Items() const;
    bool AutoEnable(const QAction* item) const;
    Kind KindOf(const QAction* item) const;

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
    void ItemChosen(const QString& name, int index);
    // Emitted before any of the six menus opens.
    void AboutToShowMenu();

private:
    struct Entry
    {
        QAction* action = nullptr;
        Kind kind = Kind::MenuItem;
        bool autoEnable = true;
    };

    void BuildFileMenu();
    void BuildEditMenu();
    void BuildViewMenu();
    void BuildGameMenu();
    void BuildWindowMenu();
    void BuildHelpMenu();
    QMenu* AddMenu(const char* name, const char* text);
    QAction* AddItem(QMenu* menu, const char* name, Kind kind, const char* text, const char* shortcut,
        bool autoEnable);
    void Register(QAction* action, Kind kind, bool autoEnable);
    const Entry* Find(const QAction* action) const;

    QList<QMenu*> mMenus;
    QList<Entry> mEntries;
    QList<QAction*> mWindowArray;
    QList<QPointer<QMenu>> mSubmenus;
};

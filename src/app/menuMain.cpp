/*
 * Builds the menu bar from MenuCommandTableVLX::kRows, making one AddRow call per row. Two arrays
 * indexed by command id are filled: mActions with each row's action, and mContainers with each
 * menu's or submenu's QMenu. Each row is placed in its parent's container, so a parent row must
 * come before its children in the table. mWindowArray holds the window list, with the template at
 * index 0 made by the WindowArray row. The constructor registers the one instance for Get, and
 * ResetEnabling and FinishEnabling bracket each enabling pass.
 */
#include "app/menuMain.h"

#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace {

// Set by the constructor and cleared only by the destructor of that same instance.
menuMain* gInstance = nullptr;

const MenuCommandRowVLX& RowOf(MenuCommandVLX command)
{
    return MenuCommandRowOfVLX(command);
}

} // namespace

menuMain::menuMain()
{
    Q_ASSERT(gInstance == nullptr);
    gInstance = this;
    // Table order matters: a child row reads its parent's slot in mContainers, which must already
    // be filled.
    for (const MenuCommandRowVLX& row : MenuCommandTableVLX::kRows)
        AddRow(row);
}

menuMain::~menuMain()
{
    if (gInstance == this)
        gInstance = nullptr;
    // Submenus belong to their menus; the menus are ours.
    qDeleteAll(mMenus);
}

menuMain* menuMain::Get()
{
    return gInstance;
}

void menuMain::AddRow(const MenuCommandRowVLX& row)
{
    // A row that is not present leaves both of its slots null, so Item and Menu return nullptr for
    // it.
    if (!row.present)
        return;
    const QString name = row.name;
    const QString text = QString::fromUtf8(row.text);
    const auto index = static_cast<std::size_t>(row.id);
    QMenu* parent = mContainers.at(static_cast<std::size_t>(row.parent));
    QAction* action = nullptr;
    switch (row.shape) {
    case MenuRowShapeVLX::Menu: {
        auto* menu = new QMenu(text);
        // Only top-level menus are connected, so opening a submenu does not emit AboutToShowMenu.
        connect(menu, &QMenu::aboutToShow, this, &menuMain::AboutToShowMenu);
        mMenus.append(menu);
        mContainers.at(index) = menu;
        action = menu->menuAction();
        break;
    }
    case MenuRowShapeVLX::Submenu: {
        QMenu* submenu = parent->addMenu(text);
        mContainers.at(index) = submenu;
        action = submenu->menuAction();
        break;
    }
    case MenuRowShapeVLX::Item:
        // A row whose text is "-" becomes a separator and gets no ItemChosen connection.
        action = text == QLatin1String("-") ? parent->addSeparator() : parent->addAction(text);
        if (!action->isSeparator()) {
            const MenuCommandVLX command = row.id;
            connect(action, &QAction::triggered, this, [this, command] { Q_EMIT ItemChosen(command, 0); });
        }
        break;
    case MenuRowShapeVLX::ItemArray:
        action = NewWindowArrayElement(parent);
        break;
    }
    // Only menu and submenu rows fill a container slot; item rows leave it null.
    if (QMenu* container = mContainers.at(index))
        container->setObjectName(name);
    action->setObjectName(name);
    // NoRole stops Qt from moving items such as About or Preferences to another place because of
    // their text.
    action->setMenuRole(QAction::NoRole);
    if (*row.shortcut != '\0')
        action->setShortcut(QKeySequence(QString::fromUtf8(row.shortcut)));
    // Each item starts in the state its row's autoEnable gives, which is the same state
    // ResetEnabling restores.
    action->setEnabled(row.autoEnable);
    mActions.at(index) = action;
}

QAction* menuMain::NewWindowArrayElement(QMenu* menu)
{
    const MenuCommandRowVLX& row = RowOf(MenuCommandVLX::WindowArray);
    auto* element = new QAction(menu);
    element->setObjectName(row.name);
    element->setMenuRole(QAction::NoRole);
    element->setEnabled(row.autoEnable);
    menu->addAction(element);
    mWindowArray.append(element);
    connect(element, &QAction::triggered, this,
        [this, element] { Q_EMIT ItemChosen(MenuCommandVLX::WindowArray, int(mWindowArray.indexOf(element))); });
    return element;
}

QAction* menuMain::Item(MenuCommandVLX command, int index) const
{
    if (command == MenuCommandVLX::WindowArray)
        return index >= 0 && index < mWindowArray.size() ? mWindowArray.at(index) : nullptr;
    return mActions.at(static_cast<std::size_t>(command));
}

QMenu* menuMain::Menu(MenuCommandVLX command) const
{
    return mContainers.at(static_cast<std::size_t>(command));
}

QList<QMenu*> menuMain::Menus() const
{
    return mMenus;
}

QList<QAction*> menuMain::Items() const
{
    QList<QAction*> items;
    for (QAction* action : mActions) {
        if (action != nullptr)
            items.append(action);
    }
    // Starts at 1, leaving out the hidden template, which mActions already holds.
    for (qsizetype i = 1; i < mWindowArray.size(); ++i)
        items.append(mWindowArray.at(i));
    return items;
}

bool menuMain::AutoEnable(const QAction* item) const
{
    // Window-list elements take the template's setting: off.
    for (const MenuCommandRowVLX& row : MenuCommandTableVLX::kRows) {
        if (item != nullptr && mActions.at(static_cast<std::size_t>(row.id)) == item)
            return row.autoEnable;
    }
    return false;
}

menuMain::Kind menuMain::KindOf(const QAction* item) const
{
    for (const MenuCommandRowVLX& row : MenuCommandTableVLX::kRows) {
        if (item != nullptr && mActions.at(static_cast<std::size_t>(row.id)) == item)
            return row.kind;
    }
    // Items not found in mActions, such as appended window elements, count as MenuItem.
    return Kind::MenuItem;
}

bool menuMain::MatchesShortcut(QKeyCombination keys) const
{
    // A shifted symbol ("?", "|") arrives with Shift held; the shortcut map
    // matches it with and without Shift, and so does this.
    const Qt::KeyboardModifiers modifiers = keys.keyboardModifiers() & ~Qt::KeypadModifier;
    // For example, a press of '?' with Ctrl+Shift is tested as Ctrl+Shift+? and as Ctrl+?, so a
    // shortcut written Ctrl+? matches. Removing the keypad flag lets keypad keys match the main
    // keys.
    const QKeySequence exact(QKeyCombination(modifiers, keys.key()));
    const QKeySequence unshifted(QKeyCombination(modifiers & ~Qt::ShiftModifier, keys.key()));
    for (const QAction* action : mActions) {
        if (action == nullptr || action->shortcut().isEmpty())
            continue;
        const QKeySequence shortcut = action->shortcut();
        if (shortcut.matches(exact) == QKeySequence::ExactMatch
            || shortcut.matches(unshifted) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

QMenuBar* menuMain::InstallOn(QMainWindow* window, bool visible)
{
    // Each call makes a new bar owned by the window. The menus are shared between bars, not
    // copied.
    auto* bar = new QMenuBar(window);
    bar->setNativeMenuBar(false);
    for (QMenu* menu : mMenus)
        bar->addMenu(menu);
    window->setMenuBar(bar);
    bar->setVisible(visible);
    for (QAction* action : mActions) {
        if (action != nullptr && !action->shortcut().isEmpty() && action->menu() == nullptr)
            window->addAction(action);
    }
    return bar;
}

int menuMain::WindowArrayCount() const
{
    return int(mWindowArray.size());
}

QAction* menuMain::AppendWindowArray()
{
    // The new element is appended at the end of the menu that is the WindowArray row's parent.
    QMenu* menu = Menu(RowOf(MenuCommandVLX::WindowArray).parent);
    return menu != nullptr ? NewWindowArrayElement(menu) : nullptr;
}

void menuMain::RemoveWindowArray(QAction* element)
{
    // The template is never removed. If removeOne fails, the action is not an element, and it is
    // not deleted.
    if (element == nullptr || element == mWindowArray.value(0))
        return;
    if (mWindowArray.removeOne(element))
        delete element;
}

void menuMain::ResetEnabling()
{
    for (const MenuCommandRowVLX& row : MenuCommandTableVLX::kRows) {
        if (QAction* action = mActions.at(static_cast<std::size_t>(row.id)))
            action->setEnabled(row.autoEnable);
    }
    // Appended elements start every pass disabled. The template gets its row's state from the
    // first loop.
    for (qsizetype i = 1; i < mWindowArray.size(); ++i)
        mWindowArray.at(i)->setEnabled(false);
}

void menuMain::FinishEnabling()
{
    for (const MenuCommandRowVLX& row : MenuCommandTableVLX::kRows) {
        QMenu* submenu = mContainers.at(static_cast<std::size_t>(row.id));
        if (row.shape != MenuRowShapeVLX::Submenu || submenu == nullptr)
            continue;
        bool anyEnabled = false;
        for (QAction* action : submenu->actions())
            anyEnabled = anyEnabled || (action->isEnabled() && !action->isSeparator());
        submenu->menuAction()->setEnabled(anyEnabled);
    }
}

#include "app/menuMain.h"

#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace {

menuMain* gInstance = nullptr;

const QString kWindowArray = QStringLiteral("WindowArray");

} // namespace

menuMain::menuMain()
{
    Q_ASSERT(gInstance == nullptr);
    gInstance = this;
    BuildFileMenu();
    BuildEditMenu();
    BuildViewMenu();
    BuildGameMenu();
    BuildWindowMenu();
    BuildHelpMenu();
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

QMenu* menuMain::AddMenu(const char* name, const char* text)
{
    auto* menu = new QMenu(QString::fromUtf8(text));
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    connect(menu, &QMenu::aboutToShow, this, &menuMain::AboutToShowMenu);
    mMenus.append(menu);
    Register(menu->menuAction(), Kind::MenuItem, true);
    return menu;
}

QAction* menuMain::AddItem(QMenu* menu, const char* name, Kind kind, const char* text, const char* shortcut,
    bool autoEnable)
{
    const QString itemText = QString::fromUtf8(text);
    QAction* action = itemText == QLatin1String("-") ? menu->addSeparator() : menu->addAction(itemText);
    action->setObjectName(QString::fromUtf8(name));
    action->setMenuRole(QAction::NoRole);
    if (shortcut != nullptr && *shortcut != '\0')
        action->setShortcut(QKeySequence(QString::fromUtf8(shortcut)));
    Register(action, kind, autoEnable);
    if (!action->isSeparator()) {
        const QString itemName = action->objectName();
        connect(action, &QAction::triggered, this, [this, itemName] { Q_EMIT ItemChosen(itemName, 0); });
    }
    return action;
}

void menuMain::Register(QAction* action, Kind kind, bool autoEnable)
{
    mEntries.append(Entry{action, kind, autoEnable});
    action->setEnabled(autoEnable);
}

void menuMain::BuildFileMenu()
{
    QMenu* menu = AddMenu("FileMenu", "&File");
    AddItem(menu, "FileClose", Kind::MenuItem, "Close", "Ctrl+W", false);
    AddItem(menu, "UntitledSeparator5", Kind::MenuItem, "-", nullptr, true);
    AddItem(menu, "FileSave", Kind::MenuItem, "Save", "Ctrl+S", false);
    AddItem(menu, "UntitledSeparator", Kind::MenuItem, "-", nullptr, true);
    AddItem(menu, "FileQuit", Kind::QuitMenuItem, "&Quit", "Ctrl+Q", true);
}

void menuMain::BuildEditMenu()
{
    QMenu* menu = AddMenu("EditMenu", "&Edit");
    AddItem(menu, "EditUndo", Kind::MenuItem, "&Undo", "Ctrl+Z", true);
    AddItem(menu, "UntitledMenu1", Kind::MenuItem, "-", nullptr, true);
    AddItem(menu, "EditCut", Kind::MenuItem, "Cu&t", "Ctrl+X", true);
    AddItem(menu, "EditCopy", Kind::MenuItem, "&Copy", "Ctrl+C", true);
    AddItem(menu, "EditPaste", Kind::MenuItem, "&Paste", "Ctrl+V", true);
    AddItem(menu, "EditClear", Kind::MenuItem, "&Delete", nullptr, true);
    AddItem(menu, "EditSelectAll", Kind::MenuItem, "Select &All", "Ctrl+A", true);
    AddItem(menu, "UntitledSeparator2", Kind::MenuItem, "-", nullptr, true);

    QMenu* speech = menu->addMenu(QStringLiteral("Speech"));
    speech->setObjectName(QStringLiteral("EditSpeech"));
    speech->menuAction()->setObjectName(QStringLiteral("EditSpeech"));
    Register(speech->menuAction(), Kind::MenuItem, false);
    mSubmenus.append(speech);
    AddItem(speech, "SpeechStartSpeaking", Kind::MenuItem, "Start Speaking", nullptr, false);
    AddItem(speech, "SpeechStopSpeaking", Kind::MenuItem, "Stop Speaking", nullptr, false);

    AddItem(menu, "UntitledMenu0", Kind::MenuItem, "-", nullptr, true);
    AddItem(menu, "EditPreferences", Kind::PrefsMenuItem, "Preferences...", "Ctrl+,", false);
    // "Special Characters..." opens the Mac's character palette, which has no
    // counterpart here: the item is left out.
}

void menuMain::BuildViewMenu()
{
    QMenu* menu = AddMenu("ViewMenu", "View");
    AddItem(menu, "ViewCustomizeToolbar", Kind::MenuItem, "Customize Toolbar...", nullptr, false);
    AddItem(menu, "ViewHideShowToolbar", Kind::MenuItem, "Show Toolbar", "Ctrl+|", false);
}

void menuMain::BuildGameMenu()
{
    QMenu* menu = AddMenu("GameMenu", "Game");
    AddItem(menu, "FileNewGame", Kind::MenuItem, "New Game", "Ctrl+N", false);
    AddItem(menu, "UntitledSeparator3", Kind::MenuItem, "-", nullptr, true);
    AddItem(menu, "GameNewTriviaSet", Kind::MenuItem, "New Trivia Set...", "Ctrl+Shift+N", false);
    AddItem(menu, "GameOpenTriviaSet", Kind::MenuItem, "Open Trivia Set...", "Ctrl+Shift+O", false);
    AddItem(menu, "GameRevealSetsonDisk", Kind::MenuItem, "Reveal Sets on Disk", nullptr, false);
}

void menuMain::BuildWindowMenu()
{
    QMenu* menu = AddMenu("WindowMenu", "Window");
    AddItem(menu, "WindowMinimize", Kind::MenuItem, "Minimize", "Ctrl+M", false);
    AddItem(menu, "WindowZoom", Kind::MenuItem, "Zoom", nullptr, false);
    AddItem(menu, "UntitledSeparator0", Kind::MenuItem, "-", nullptr, false);
    AddItem(menu, "WindowBringAlltoFront", Kind::MenuItem, "Bring All to Front", nullptr, false);
    AddItem(menu, "UntitledSeparator1", Kind::MenuItem, "-", nullptr, false);
    // The window list's template: element 0, empty, hidden once the list is built.
    auto* element = new QAction(menu);
    element->setObjectName(kWindowArray);
    element->setMenuRole(QAction::NoRole);
    menu->addAction(element);
    Register(element, Kind::MenuItem, false);
    mWindowArray.append(element);
    connect(element, &QAction::triggered, this, [this, element] {
        Q_EMIT ItemChosen(kWindowArray, int(mWindowArray.indexOf(element)));
    });
}

void menuMain::BuildHelpMenu()
{
    QMenu* menu = AddMenu("HelpMenu", "Help");
    AddItem(menu, "HelpHelp", Kind::MenuItem, "Cantrelo Help", "Ctrl+?", false);
    AddItem(menu, "UntitledSeparator4", Kind::MenuItem, "-", nullptr, true);
    AddItem(menu, "HelpReleaseNotes", Kind::MenuItem, "Release Notes", nullptr, false);
    AddItem(menu, "HelpReportaBug", Kind::MenuItem, "Report a Bug...", nullptr, false);
    AddItem(menu, "OfficialHelpDivider", Kind::MenuItem, "-", nullptr, true);
    AddItem(menu, "HelpAbout", Kind::AppleMenuItem, "About Cantrelo", nullptr, false);
    AddItem(menu, "HelpDivider", Kind::AppleMenuItem, "-", nullptr, true);
    AddItem(menu, "HelpCheckforUpdates", Kind::AppleMenuItem, "Check for Updates", nullptr, false);
    AddItem(menu, "OfficialEndHelpDivider", Kind::AppleMenuItem, "-", nullptr, false);
}

QAction* menuMain::Item(const QString& name, int index) const
{
    if (name == kWindowArray)
        return index >= 0 && index < mWindowArray.size() ? mWindowArray.at(index) : nullptr;
    for (const Entry& entry : mEntries) {
        if (entry.action->objectName() == name)
            return entry.action;
    }
    return nullptr;
}

QMenu* menuMain::Menu(const QString& name) const
{
    for (QMenu* menu : mMenus) {
        if (menu->objectName() == name)
            return menu;
    }
    for (const QPointer<QMenu>& submenu : mSubmenus) {
        if (submenu && submenu->objectName() == name)
            return submenu;
    }
    return nullptr;
}

QList<QMenu*> menuMain::Menus() const
{
    return mMenus;
}

QList<QAction*> menuMain::Items() const
{
    QList<QAction*> items;
    for (const Entry& entry : mEntries)
        items.append(entry.action);
    for (qsizetype i = 1; i < mWindowArray.size(); ++i)
        items.append(mWindowArray.at(i));
    return items;
}

const menuMain::Entry* menuMain::Find(const QAction* action) const
{
    for (const Entry& entry : mEntries) {
        if (entry.action == action)
            return &entry;
    }
    return nullptr;
}

bool menuMain::AutoEnable(const QAction* item) const
{
    const Entry* entry = Find(item);
    // Window-list elements take the template's setting: off.
    return entry != nullptr && entry->autoEnable;
}

menuMain::Kind menuMain::KindOf(const QAction* item) const
{
    const Entry* entry = Find(item);
    return entry != nullptr ? entry->kind : Kind::MenuItem;
}

QMenuBar* menuMain::InstallOn(QMainWindow* window, bool visible)
{
    auto* bar = new QMenuBar(window);
    bar->setNativeMenuBar(false);
    for (QMenu* menu : mMenus)
        bar->addMenu(menu);
    window->setMenuBar(bar);
    bar->setVisible(visible);
    for (const Entry& entry : mEntries) {
        if (!entry.action->shortcut().isEmpty() && entry.action->menu() == nullptr)
            window->addAction(entry.action);
    }
    return bar;
}

int menuMain::WindowArrayCount() const
{
    return int(mWindowArray.size());
}

QAction* menuMain::AppendWindowArray()
{
    QMenu* menu = Menu(QStringLiteral("WindowMenu"));
    if (menu == nullptr)
        return nullptr;
    auto* element = new QAction(menu);
    element->setObjectName(kWindowArray);
    element->setMenuRole(QAction::NoRole);
    element->setEnabled(false);
    menu->addAction(element);
    mWindowArray.append(element);
    connect(element, &QAction::triggered, this, [this, element] {
        Q_EMIT ItemChosen(kWindowArray, int(mWindowArray.indexOf(element)));
    });
    return element;
}

void menuMain::RemoveWindowArray(QAction* element)
{
    if (element == nullptr || element == mWindowArray.value(0))
        return;
    if (mWindowArray.removeOne(element))
        delete element;
}

void menuMain::ResetEnabling()
{
    for (const Entry& entry : mEntries)
        entry.action->setEnabled(entry.autoEnable);
    for (qsizetype i = 1; i < mWindowArray.size(); ++i)
        mWindowArray.at(i)->setEnabled(false);
}

void menuMain::FinishEnabling()
{
    for (const QPointer<QMenu>& submenu : mSubmenus) {
        if (!submenu)
            continue;
        bool anyEnabled = false;
        for (QAction* action : submenu->actions())
            anyEnabled = anyEnabled || (action->isEnabled() && !action->isSeparator());
        submenu->menuAction()->setEnabled(anyEnabled);
    }
}

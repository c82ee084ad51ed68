/*
 * Routes the shared menu bar's commands and keeps its items enabled. The constructor links chosen
 * items to Route and menu opening to RunEnablingPass. It also filters all application events to
 * install the bar on each new window and to run the enabling pass before shortcut keys, and it
 * takes over quitting after the last window closes. Route tries the focused edit control, then the
 * front window, then the application. The enabling pass asks the application, then the front
 * window, then the focused control, so later steps override earlier ones.
 */
#include "app/MenuCommandRouter.h"

#include "app/App.h"
#include "app/ProgramEntry.h"
#include "app/Startup.h"
#include "app/menuMain.h"
#include "ui/controls/edit/EditCommandTargetVLX.h"
#include "ui/controls/edit/TextWidgetEditVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>

namespace {

// The edit and speech items, set from the focused control at the end of each pass, over whatever
// the application and window set.
constexpr EditCommandVLX kEditCommands[] = {EditCommandVLX::EditUndo, EditCommandVLX::EditCut, EditCommandVLX::EditCopy,
    EditCommandVLX::EditPaste, EditCommandVLX::EditClear, EditCommandVLX::EditSelectAll,
    EditCommandVLX::SpeechStartSpeaking, EditCommandVLX::SpeechStopSpeaking};

// What the focused control offers: one of ours, else one of Qt's own text
// controls; with neither, nothing.
EditAvailabilityVLX FocusedEditAvailability()
{
    QWidget* focus = QApplication::focusWidget();
    // Our own edit targets take precedence over Qt's text controls.
    if (EditCommandTargetVLX* target = EditCommandTargetVLX::ForWidget(focus))
        return target->CurrentEditAvailability();
    if (const std::optional<EditAvailabilityVLX> available = TextWidgetEditVLX::Availability(focus))
        return *available;
    EditAvailabilityVLX none;
    // With no editable control, stopSpeaking is set false explicitly along with the defaults.
    none.stopSpeaking = false;
    return none;
}

bool WantsVisibleMenuBar(const WindowVLX& window)
{
    // Only windows listed in the Window menu with a Document or Metal frame ask for a visible bar;
    // every other window gets the bar installed with false.
    const WindowVLX::FrameTypeVLX frame = window.FrameType();
    return window.IncludeInWindowMenu
        && (frame == WindowVLX::FrameTypeVLX::Document || frame == WindowVLX::FrameTypeVLX::Metal);
}

} // namespace

MenuCommandRouter::MenuCommandRouter(menuMain& bar, App& app)
    : mBar(bar)
    , mApp(app)
{
    connect(&mBar, &menuMain::ItemChosen, this, [this](MenuCommandVLX command, int index) { Route(command, index); });
    connect(&mBar, &menuMain::AboutToShowMenu, this, &MenuCommandRouter::RunEnablingPass);
    qApp->installEventFilter(this);
    // Qt's own quit-on-last-window is turned off, so LastWindowClosed alone decides.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        // A window that hands over to another (the game screen to the New
        // Game window) opens the next one within the same turn.
        QTimer::singleShot(0, this, &MenuCommandRouter::LastWindowClosed);
    });
}

MenuCommandRouter::~MenuCommandRouter()
{
    // qApp may already be gone when the router is destroyed.
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

WindowVLX* MenuCommandRouter::FrontWindow()
{
    // The active window wins; otherwise the first visible one in WindowListVLX's order.
    if (auto* active = qobject_cast<WindowVLX*>(QApplication::activeWindow()))
        return active;
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (WindowVLX* window : windows) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

void MenuCommandRouter::RunEnablingPass()
{
    // A nested call while a pass runs returns at once.
    if (mInPass)
        return;
    mInPass = true;
    mBar.ResetEnabling();
    mApp.Event_EnableMenuItems();
    // Runs after the application enabled its items and before the front window, which can still
    // enable its own.
    if (ApplicationModalWindowShown())
        DisableApplicationCommands();
    if (WindowVLX* window = FrontWindow())
        window->Event_EnableMenuItems();
    const EditAvailabilityVLX available = FocusedEditAvailability();
    for (EditCommandVLX command : kEditCommands) {
        if (QAction* item = mBar.Item(MenuCommandOfEditVLX(command)))
            item->setEnabled(available.Enabled(command));
    }
    mBar.FinishEnabling();
    mInPass = false;
}

bool MenuCommandRouter::Route(MenuCommandVLX command, int index)
{
    // An edit command that the focused control declines falls through to the window and then the
    // application.
    if (const std::optional<EditCommandVLX> edit = EditCommandOfMenuVLX(command)) {
        QWidget* focus = QApplication::focusWidget();
        if (EditCommandTargetVLX* target = EditCommandTargetVLX::ForWidget(focus)) {
            if (target->RunEditCommand(*edit))
                return true;
        } else if (TextWidgetEditVLX::Run(focus, *edit)) {
            return true;
        }
    }
    if (WindowVLX* window = FrontWindow()) {
        if (window->HandleMenuCommandVLX(command))
            return true;
    }
    // Under an application-modal window, commands that reach the application are refused unless
    // they are exempt.
    if (ApplicationModalWindowShown() && IsBlockedUnderModalWindow(command))
        return false;
    return mApp.HandleMenuCommand(command, index);
}

bool MenuCommandRouter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // Each top-level WindowVLX without a menu widget gets the bar when polished; the
        // menuWidget check keeps a window from getting it twice.
        if (auto* window = qobject_cast<WindowVLX*>(watched);
            window != nullptr && window->isWindow() && window->menuWidget() == nullptr)
            mBar.InstallOn(window, WantsVisibleMenuBar(*window));
        break;
    case QEvent::ShortcutOverride:
        // Shortcuts of disabled items do not fire: enable first, but only
        // for keys that may be one, so typing and menu navigation stay cheap.
        if (mBar.MatchesShortcut(static_cast<QKeyEvent*>(event)->keyCombination()))
            RunEnablingPass();
        break;
    default:
        break;
    }
    // The filter never consumes an event.
    return QObject::eventFilter(watched, event);
}

bool MenuCommandRouter::ApplicationModalWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* widget : windows) {
        if (widget->isVisible() && widget->windowModality() == Qt::ApplicationModal)
            return true;
    }
    return false;
}

// Quit and the Help items that open a page in the browser open no window of
// ours, so a modal window (the setup assistant, which points to the Help
// menu) leaves them on.
bool MenuCommandRouter::IsBlockedUnderModalWindow(MenuCommandVLX command)
{
    switch (command) {
    case MenuCommandVLX::FileQuit:
    case MenuCommandVLX::HelpHelp:
    case MenuCommandVLX::HelpReleaseNotes:
        return false;
    default:
        return ProgramEntry::ApplicationMenuCommands().contains(command);
    }
}

void MenuCommandRouter::DisableApplicationCommands()
{
    for (MenuCommandVLX command : ProgramEntry::ApplicationMenuCommands()) {
        if (!IsBlockedUnderModalWindow(command))
            continue;
        if (command == MenuCommandVLX::WindowArray) {
            // The Window menu's list is disabled element by element, from index 0 to
            // WindowArrayCount() - 1.
            for (int index = 0; index < mBar.WindowArrayCount(); ++index) {
                if (QAction* element = mBar.Item(command, index))
                    element->setEnabled(false);
            }
        } else if (QAction* item = mBar.Item(command)) {
            item->setEnabled(false);
        }
    }
}

void MenuCommandRouter::LastWindowClosed()
{
    // Windows closed before startup is handled never quit the program.
    if (!Startup::ApplicationStartupHandled())
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* widget : windows) {
        // Popup menus are top-level widgets in Qt, so an open menu is not counted as a window;
        // hidden windows do not count either.
        if (widget->isVisible() && widget->isWindow() && qobject_cast<QMenu*>(widget) == nullptr)
            return;
    }
    mApp.Quit(0);
}

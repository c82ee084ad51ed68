#include "app/MenuCommandRouter.h"

#include "app/App.h"
#include "app/Startup.h"
#include "app/menuMain.h"
#include "ui/windows/MenuCommandTargetVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>

namespace {

// The focused widget and the widgets around it up to its window, innermost first.
QList<MenuCommandTargetVLX*> FocusedTargets()
{
    QList<MenuCommandTargetVLX*> targets;
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr && !widget->isWindow();
         widget = widget->parentWidget()) {
        if (auto* target = dynamic_cast<MenuCommandTargetVLX*>(widget))
            targets.append(target);
    }
    return targets;
}

bool WantsVisibleMenuBar(const WindowVLX& window)
{
    const WindowVLX::FrameTypeVLX frame = window.FrameType();
    return window.IncludeInWindowMenu
        && (frame == WindowVLX::FrameTypeVLX::Document || frame == WindowVLX::FrameTypeVLX::Metal);
}

} // namespace

MenuCommandRouter::MenuCommandRouter(menuMain& bar, App& app)
    : mBar(bar)
    , mApp(app)
{
    connect(&mBar, &menuMain::ItemChosen, this, [this](const QString& name, int index) { Route(name, index); });
    connect(&mBar, &menuMain::AboutToShowMenu, this, &MenuCommandRouter::RunEnablingPass);
    qApp->installEventFilter(this);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        // A window that hands over to another (the game screen to the New
        // Game window) opens the next one within the same turn.
        QTimer::singleShot(0, this, &MenuCommandRouter::LastWindowClosed);
    });
}

MenuCommandRouter::~MenuCommandRouter()
{
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

WindowVLX* MenuCommandRouter::FrontWindow()
{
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
    if (mInPass)
        return;
    mInPass = true;
    mBar.ResetEnabling();
    mApp.Event_EnableMenuItems();
    if (WindowVLX* window = FrontWindow())
        window->Event_EnableMenuItems();
    const QList<MenuCommandTargetVLX*> targets = FocusedTargets();
    for (MenuCommandTargetVLX* target : targets)
        target->EnableMenuItemsVLX();
    mBar.FinishEnabling();
    mInPass = false;
}

bool MenuCommandRouter::Route(const QString& itemName, int index)
{
    const QList<MenuCommandTargetVLX*> targets = FocusedTargets();
    for (MenuCommandTargetVLX* target : targets) {
        if (target->HandleMenuCommandVLX(itemName))
            return true;
    }
    if (WindowVLX* window = FrontWindow()) {
        if (window->HandleMenuCommandVLX(itemName))
            return true;
    }
    return mApp.HandleMenuCommand(itemName, index);
}

bool MenuCommandRouter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (auto* window = qobject_cast<WindowVLX*>(watched); window != nullptr && window->isWindow()
            && window->menuWidget() == nullptr)
            mBar.InstallOn(window, WantsVisibleMenuBar(*window));
        break;
    case QEvent::ShortcutOverride:
        // Shortcuts of disabled items do not fire: enable first.
        RunEnablingPass();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MenuCommandRouter::LastWindowClosed()
{
    if (!Startup::ApplicationStartupHandled())
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* widget : windows) {
        if (widget->isVisible() && widget->isWindow() && qobject_cast<QMenu*>(widget) == nullptr)
            return;
    }
    mApp.Quit(0);
}

#include "app/MenuCommandRouter.h"

#include "app/App.h"
#include "app/Startup.h"
#include "app/menuMain.h"
#include "ui/controls/edit/EditCommandTargetVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QMetaObject>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace {

constexpr EditCommandVLX kEditCommands[] = {EditCommandVLX::EditUndo, EditCommandVLX::EditCut,
    EditCommandVLX::EditCopy, EditCommandVLX::EditPaste, EditCommandVLX::EditClear, EditCommandVLX::EditSelectAll,
    EditCommandVLX::SpeechStartSpeaking, EditCommandVLX::SpeechStopSpeaking};

// Qt's own text controls answer the clipboard items by their slots.
const char* TextWidgetSlot(EditCommandVLX command)
{
    switch (command) {
    case EditCommandVLX::EditCut:
        return "cut";
    case EditCommandVLX::EditCopy:
        return "copy";
    case EditCommandVLX::EditPaste:
        return "paste";
    case EditCommandVLX::EditSelectAll:
        return "selectAll";
    default:
        return nullptr;
    }
}

bool IsTextWidget(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QTextEdit*>(widget) != nullptr
        || qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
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
    connect(&mBar, &menuMain::ItemChosen, this, [this](MenuCommandVLX command, int index) { Route(command, index); });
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
    if (EditCommandTargetVLX* target = EditCommandTargetVLX::ForWidget(QApplication::focusWidget())) {
        const EditAvailabilityVLX available = target->CurrentEditAvailability();
        for (EditCommandVLX command : kEditCommands) {
            if (QAction* item = mBar.Item(MenuCommandOfEditVLX(command)))
                item->setEnabled(available.Enabled(command));
        }
    }
    mBar.FinishEnabling();
    mInPass = false;
}

bool MenuCommandRouter::Route(MenuCommandVLX command, int index)
{
    if (const std::optional<EditCommandVLX> edit = EditCommandOfMenuVLX(command)) {
        QWidget* focus = QApplication::focusWidget();
        if (EditCommandTargetVLX* target = EditCommandTargetVLX::ForWidget(focus)) {
            if (target->RunEditCommand(*edit))
                return true;
        } else if (const char* slot = TextWidgetSlot(*edit); slot != nullptr && IsTextWidget(focus)) {
            return QMetaObject::invokeMethod(focus, slot);
        }
    }
    if (WindowVLX* window = FrontWindow()) {
        if (window->HandleMenuCommandVLX(command))
            return true;
    }
    return mApp.HandleMenuCommand(command, index);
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
        // Shortcuts of disabled items do not fire: enable first, but only
        // for keys that may be one, so typing and menu navigation stay cheap.
        if (mBar.MatchesShortcut(static_cast<QKeyEvent*>(event)->keyCombination()))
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

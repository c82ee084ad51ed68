// What a window asks of the window system around its content: the room for
// a menu bar, the boxes in its title bar, and the debug check of its controls.
#include "UiTestPrinters.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "platform/DebugLog.h"
#include "ui/windows/ContainerVLX.h"
#include "ui/windows/WindowManagerHintsVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>

#include <gtest/gtest.h>

namespace {

using namespace WindowManagerHintsVLX;

// A window that cannot be resized grows by the menu bar's height, so its content keeps the 500x377
// it was given. SetHeight then sets the content's height, and hiding the bar brings the window
// back to the content's height. A resizable window keeps its own 480 instead.
TEST(WindowFrame, AFixedWindowKeepsItsContentSizeUnderAMenuBar)
{
    WindowVLX window;
    window.resize(500, 377);
    window.SetResizeableVLX(false);
    auto* content = new QWidget(&window);
    window.setCentralWidget(content);
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("File"));
    // Keeps the bar inside the window, so its sizeHint height is what the window must add.
    bar->setNativeMenuBar(false);
    window.setMenuBar(bar);
    bar->setVisible(true);
    window.show();
    const int barHeight = bar->sizeHint().height();
    ASSERT_GT(barHeight, 0);
    EXPECT_EQ(content->size(), QSize(500, 377));
    EXPECT_EQ(window.height(), 377 + barHeight);

    window.SetHeight(300);
    EXPECT_EQ(content->height(), 300) << "SetHeight sets the content's height";

    bar->hide();
    EXPECT_EQ(window.height(), 300);
    EXPECT_EQ(content->height(), 300);

    WindowVLX resizable;
    resizable.resize(640, 480);
    auto* barOfResizable = new QMenuBar(&resizable);
    resizable.setMenuBar(barOfResizable);
    barOfResizable->setVisible(true);
    resizable.show();
    EXPECT_EQ(resizable.height(), 480) << "a resizable window keeps its own size";
}

// ForWindow sets both the functions and the decorations flags, always with border and title
// decorations and the move function. Close adds the menu decoration. Maximize is granted only
// together with resizing, so a maximize box on a window that cannot be resized is dropped.
TEST(WindowFrame, TheWindowManagerIsAskedForExactlyTheGivenBoxes)
{
    struct Case
    {
        const char* name;
        bool close, minimize, maximize, resizeable;
        quint32 functions, decorations;
    };
    const quint32 base = kDecorBorder | kDecorTitle;
    const Case cases[] = {
        {"dialog without boxes", false, false, false, false, kFunctionMove, base},
        {"panel with a close box", true, false, false, false, kFunctionMove | kFunctionClose, base | kDecorMenu},
        {"fixed window with minimise", true, true, false, false, kFunctionMove | kFunctionClose | kFunctionMinimize,
            base | kDecorMenu | kDecorMinimize},
        {"zoom needs a resizable window", false, false, true, false, kFunctionMove, base},
        {"document window", true, true, true, true,
            kFunctionMove | kFunctionResize | kFunctionClose | kFunctionMinimize | kFunctionMaximize,
            base | kDecorResizeHandle | kDecorMenu | kDecorMinimize | kDecorMaximize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MotifHints hints = ForWindow(c.close, c.minimize, c.maximize, c.resizeable);
        EXPECT_EQ(hints.Flags, kFlagFunctions | kFlagDecorations);
        EXPECT_EQ(hints.Functions, c.functions);
        EXPECT_EQ(hints.Decorations, c.decorations);
    }
    // Off X11 nothing is written and nothing breaks.
    WindowVLX window;
    window.show();
    Apply(window.windowHandle(), ForWindow(false, false, false, false));
    Apply(nullptr, ForWindow(false, false, false, false));
}

// With the debug menu preference on, showing a window checks its controls. A label 5 pixels tall
// is reported, whether it sits directly in the content or inside a ContainerVLX panel. Each must
// appear in exactly one logged line, so the check runs once per label.
TEST(WindowFrame, APanelsControlsAreCheckedOnceInDebuggingMode)
{
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowDebugMenu, true, false);
    QStringList logged;
    DebugLog::SetObserverForTesting([&logged](const QString& line) { logged << line; });
    {
        WindowVLX window;
        window.setWindowTitle(QStringLiteral("Checked"));
        auto* content = new QWidget(&window);
        window.setCentralWidget(content);
        // Labels of a height no font gives, so that each is reported.
        auto* own = new QLabel(QStringLiteral("Own"), content);
        own->setObjectName(QStringLiteral("lblOwn"));
        own->setGeometry(0, 0, 80, 5);
        auto* panel = new ContainerVLX(content);
        panel->setObjectName(QStringLiteral("ccPanel"));
        auto* inner = new QLabel(QStringLiteral("Inner"), panel);
        inner->setObjectName(QStringLiteral("lblInner"));
        inner->setGeometry(0, 0, 80, 5);
        window.show();
    }
    // Removes the observer and turns the preference off again, so later tests neither log here nor
    // run the check.
    DebugLog::SetObserverForTesting({});
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowDebugMenu, false, false);
    EXPECT_EQ(logged.filter(QStringLiteral("lblOwn")).size(), 1);
    EXPECT_EQ(logged.filter(QStringLiteral("lblInner")).size(), 1) << logged.join(u'\n').toStdString();
}

} // namespace

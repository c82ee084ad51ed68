// "Report a Bug..." as the start routine wires it: each choice opens a new
// interactive Report a Bug window, which the Close command closes.
#include "StartedShellFixture.h"

#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/menuMain.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporterInteractive.h"
#include "support/WaitFor.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QMargins>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {

// Keeps only reporters that are listed, not marked closing and visible, so a window that is
// closing or hidden is left out even while it is still listed.
QList<wndBugReporterInteractive*> OpenReporters()
{
    QList<wndBugReporterInteractive*> found;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* typed = qobject_cast<wndBugReporterInteractive*>(window);
            typed != nullptr && !typed->bClosedForSure && typed->isVisible())
            found.append(typed);
    }
    return found;
}

class ReportABugWiringTest : public StartedShellFixture
{
protected:
    // Runs the enabling pass first, then returns the item only if it exists and is enabled, so
    // null covers both a missing and a disabled command.
    static QAction* EnabledItem(MenuCommandVLX command)
    {
        ProgramEntry::Router()->RunEnablingPass();
        QAction* item = menuMain::Get()->Item(command);
        return item != nullptr && item->isEnabled() ? item : nullptr;
    }
};

TEST_F(ReportABugWiringTest, TheHelpItemOpensAnInteractiveReporterEachTime)
{
    for (int i = 0; i < 2; ++i) {
        QAction* item = EnabledItem(MenuCommandVLX::HelpReportaBug);
        ASSERT_NE(item, nullptr);
        item->trigger();
    }
    const QList<wndBugReporterInteractive*> reporters = OpenReporters();
    ASSERT_EQ(reporters.size(), 2);
    EXPECT_EQ(WindowListVLX::Windows().first(), reporters.first()) << "the newest comes to the front";
    // The interactive reporter hides the feature-ID field, and opening it shows no message.
    EXPECT_TRUE(reporters.first()->myBugReporter()->txtFeatureID()->isHidden());
    EXPECT_TRUE(messages.isEmpty());

    reporters.first()->activateWindow();
    // Both calls make the newest reporter the active window, so the enabling pass judges Close and
    // Minimize against it.
    QApplication::setActiveWindow(reporters.first());
    QAction* close = EnabledItem(MenuCommandVLX::FileClose);
    ASSERT_NE(close, nullptr) << "the interactive window has a close box";
    // Minimize is disabled for this window, so EnabledItem returns null.
    EXPECT_EQ(EnabledItem(MenuCommandVLX::WindowMinimize), nullptr);
    close->trigger();
    // Close removes only the active reporter and leaves the other open.
    EXPECT_EQ(OpenReporters().size(), 1);
}

// On a TV at scale 2 the window, title bar and menu bar included, opens
// wholly inside the available area, though its design is taller: without a
// panel it gives up only its bottom margin, under a panel some of its form.
TEST_F(ReportABugWiringTest, TheWindowOpensWhollyInsideTheAvailableAreaAtScale2)
{
    constexpr int titleBar = 22;
    // A 22-pixel title bar above each window; geometry() covers only the client area below it.
    services.System.Window.Frame = QMargins(0, titleBar, 0, 0);
    const QRect screen(0, 0, 960, 540);
    const struct
    {
        const char* name;
        int panel;
        bool buttonsShow;
    } cases[] = {{"no panel", 0, true}, {"a panel along the top", 27, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A panel takes its height off the top of the available area: 960x540 with a 27-pixel
        // panel leaves 960x513 starting at y=27.
        const QRect area = screen.adjusted(0, c.panel, 0, 0);
        services.System.Window.Screens = QList<WindowMetricsVLX::ScreenVLX>{{screen, area, 2.0, nullptr}};
        Composition::Install(services);
        QAction* item = EnabledItem(MenuCommandVLX::HelpReportaBug);
        ASSERT_NE(item, nullptr);
        item->trigger();
        const QList<wndBugReporterInteractive*> reporters = OpenReporters();
        ASSERT_EQ(reporters.size(), 1);
        wndBugReporterInteractive* reporter = reporters.first();
        // Adds the title bar back above the client area, so the whole frame is checked against the
        // area.
        const QRect frame = reporter->geometry().adjusted(0, -titleBar, 0, 0);
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        ASSERT_NE(reporter->menuWidget(), nullptr);
        EXPECT_TRUE(reporter->menuWidget()->isVisible()) << "the menu bar is counted";
        // The close button's bottom edge must lie inside the window; this is checked only in the
        // case without a panel, where the form is not cut.
        if (c.buttonsShow) {
            const QWidget* close = reporter->myBugReporter()->btnCloseQuitLeft();
            EXPECT_LE(close->mapTo(reporter, QPoint(0, close->height())).y(), reporter->height());
        }
        reporter->close();
        // Waits until the reporter is gone, so the next case again finds exactly one.
        CANTRELO_WAIT_TRUE(OpenReporters().isEmpty());
    }
}

} // namespace

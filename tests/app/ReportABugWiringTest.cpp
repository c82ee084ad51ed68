// "Report a Bug..." as the start routine wires it: each choice opens a new
// interactive Report a Bug window, which the Close command closes.
#include "ShellFixture.h"

#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/Startup.h"
#include "app/menuMain.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporterInteractive.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/WindowListVLX.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>

namespace {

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

class ReportABugWiringTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        InstallProgramServices();
        ASSERT_TRUE(Startup::LoadEssentials());
        ASSERT_TRUE(Startup::StandardInitialize(true, true));
        messages.clear();
    }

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
    EXPECT_TRUE(reporters.first()->myBugReporter()->txtFeatureID()->isHidden());
    EXPECT_TRUE(messages.isEmpty());

    reporters.first()->activateWindow();
    QApplication::setActiveWindow(reporters.first());
    QAction* close = EnabledItem(MenuCommandVLX::FileClose);
    ASSERT_NE(close, nullptr) << "the interactive window has a close box";
    EXPECT_EQ(EnabledItem(MenuCommandVLX::WindowMinimize), nullptr);
    close->trigger();
    EXPECT_EQ(OpenReporters().size(), 1);
}

} // namespace

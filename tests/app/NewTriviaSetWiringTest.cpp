// "New Trivia Set..." as the start routine wires it: the menu item opens a
// Create Trivia Set window, each time a new one, and the set it creates
// appears in the open New Game window.
#include "ShellWindows.h"
#include "StartedShellFixture.h"

#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/menuMain.h"
#include "game/wndGameSetup.h"
#include "sets/wndNewTriviaSet.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/WindowListVLX.h"

#include <QtGui/QAction>
#include <QtWidgets/QPushButton>

namespace {

using ShellWindows::Rows;

class NewTriviaSetWiringTest : public StartedShellFixture
{
protected:
    void SetUp() override
    {
        StartedShellFixture::SetUp();
        ASSERT_EQ(ShellWindows::Open<wndGameSetup>().size(), 1) << "start-up shows the real New Game window";
    }

    static void ChooseNewTriviaSet()
    {
        ProgramEntry::Router()->RunEnablingPass();
        QAction* item = menuMain::Get()->Item(MenuCommandVLX::GameNewTriviaSet);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }
};

TEST_F(NewTriviaSetWiringTest, TheMenuItemOpensANewWindowEachTimeAndTheCreatedSetIsListed)
{
    ChooseNewTriviaSet();
    ChooseNewTriviaSet();
    const QList<wndNewTriviaSet*> windows = ShellWindows::Open<wndNewTriviaSet>();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(WindowListVLX::Windows().first(), windows.first()) << "the newest comes to the front";

    wndGameSetup* wizard = ShellWindows::Open<wndGameSetup>().first();
    const QStringList before = Rows(*wizard->lstTriviaSet());
    windows.first()->txtName()->setText(QStringLiteral("Quiz Night"));
    windows.first()->btnCreate()->click();
    EXPECT_EQ(ShellWindows::Open<wndNewTriviaSet>().size(), 1);
    EXPECT_EQ(Rows(*wizard->lstTriviaSet()), QStringList(before) << QStringLiteral("Quiz Night"));
}

} // namespace

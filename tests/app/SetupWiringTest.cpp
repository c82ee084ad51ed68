// The first-run setup as the start routine wires it: on a fresh profile the
// assistant comes first; Done stores the completion and the New Game window
// follows; Quit ends the program without a message and the next launch asks
// again. The unsupported-system warning follows on an old system.
#include "ShellFixture.h"
#include "support/FakeOnlineClients.h"

#include "app/App.h"
#include "app/MenuCommandRouter.h"
#include "app/OnlineRequestURLs.h"
#include "app/ProgramEntry.h"
#include "app/ShellServices.h"
#include "app/Startup.h"
#include "app/menuMain.h"
#include "core/CorePreferences.h"
#include "core/GlobalMethodsSystem.h"
#include "core/PreferenceKeys.h"
#include "game/wndGameSetup.h"
#include "setup/wndAgreementConfirm.h"
#include "setup/wndInitialSetup.h"
#include "setup/wndSuggestUpgrade.h"
#include "support/WaitFor.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

namespace {

using CantreloTest::FakeUpdateChecker;
using CantreloTest::FakeWebNoticeChecker;

int OpenNewGameWindows()
{
    int count = 0;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (qobject_cast<wndGameSetup*>(window) != nullptr && window->isVisible())
            ++count;
    }
    return count;
}

class SetupWiringTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        InstallProgramServices();
        ShellServices::OnlineHooks& online = services.Shell.Online;
        online.CreateUpdateChecker = [] { return std::make_unique<FakeUpdateChecker>(); };
        online.CreateWebNoticeChecker = [] { return std::make_unique<FakeWebNoticeChecker>(); };
        // Installed again because the online hooks were changed after InstallProgramServices had
        // installed its copy.
        Composition::Install(services);
        CorePreferences::SetPrefsValue(PreferenceKeys::CompletedInitialSetup, false, true); // a fresh profile
        // Runs once for each modal window. It records the class name first, so tests can compare
        // the exact order of windows. It also checks that the assistant opens on its first pane,
        // not agreed, with no New Game window yet, before answerSetup acts on it.
        AnswerModalWindows([this](WindowVLX& shown) {
            shownModally.append(QString::fromLatin1(shown.metaObject()->className()));
            if (auto* setup = qobject_cast<wndInitialSetup*>(&shown)) {
                EXPECT_EQ(OpenNewGameWindows(), 0) << "the assistant comes first";
                EXPECT_EQ(setup->CurrentPane(), 0);
                EXPECT_FALSE(setup->HasAgreed);
                if (answerSetup)
                    answerSetup(*setup);
            } else if (auto* sheet = qobject_cast<wndAgreementConfirm*>(&shown)) {
                (disagree ? sheet->btnDisagree() : sheet->btnAgree())->click();
            } else if (auto* warning = qobject_cast<wndSuggestUpgrade*>(&shown)) {
                // Ticking the box keeps ShowUnsupportedWarning true for later launches; leaving it
                // unticked stores false, as the old-system test shows.
                if (tickWarning)
                    warning->chkTigerWarning()->click();
                warning->btnSubmitReport()->click();
            }
        });
        // Every question start-up asks is answered Quit; the Quit test counts exactly one such
        // question per unfinished start.
        whileAsked = [this](const Question&) { answers = QStringList{QStringLiteral("Quit")}; };
    }
    void TearDown() override
    {
        // Cleared before the base TearDown so the installed services no longer hold a callback
        // that captures this fixture.
        AnswerModalWindows({});
        ShellFixture::TearDown();
    }

    // The program's Open event inside its event loop; the loop's exit status,
    // or -1 when start-up went on (the loop is then left by the test).
    int RunStart()
    {
        // Queued with a zero delay so Event_Open runs inside exec's loop, where the modal windows
        // can run. A handled start-up leaves with -1; otherwise the loop ends with start-up's own
        // status, which the Quit test expects to be 1.
        QTimer::singleShot(0, qApp, [] {
            App::Instance()->Event_Open();
            if (Startup::ApplicationStartupHandled())
                QCoreApplication::exit(-1);
        });
        return QApplication::exec();
    }

    // A later launch: the windows gone, the start-up state and the loaded
    // preferences forgotten; the preference files stay.
    void NextLaunch()
    {
        // Only in-memory state is reset. Preferences stored by the previous run, such as
        // CompletedInitialSetup, are read back as a real relaunch would read them. The recorded
        // windows and questions are cleared so each launch's checks start empty.
        CloseAllWindows();
        Startup::ResetForTesting();
        CorePreferences::ResetForTesting();
        shownModally.clear();
        questions.clear();
    }

    // Four Forward presses take the assistant to Done. The agreement sheet the fixture answers
    // appears along the way: Agree, unless disagree is set.
    static void PressDone(wndInitialSetup& setup)
    {
        for (int press = 0; press < 4; ++press)
            setup.btnForward()->click();
    }

    // Applied to the assistant when it is shown modally; if left empty, nothing is pressed.
    std::function<void(wndInitialSetup&)> answerSetup;
    bool disagree = false;
    bool tickWarning = false;
    // Class names of the modal windows in the order they were shown, since the last NextLaunch.
    QStringList shownModally;
};

} // namespace

TEST_F(SetupWiringTest, DoneCompletesTheSetupAndTheNewGameWindowFollows)
{
    answerSetup = [](wndInitialSetup& setup) {
        // The menus cannot open windows that the assistant would block.
        ProgramEntry::Router()->RunEnablingPass();
        QApplication::setActiveWindow(&setup);
        for (MenuCommandVLX command : {MenuCommandVLX::HelpCheckforUpdates, MenuCommandVLX::FileNewGame,
                 MenuCommandVLX::EditPreferences, MenuCommandVLX::HelpReportaBug, MenuCommandVLX::FileClose})
            EXPECT_FALSE(menuMain::Get()->Item(command)->isEnabled()) << MenuCommandNameVLX(command).data();
        EXPECT_TRUE(menuMain::Get()->Item(MenuCommandVLX::FileQuit)->isEnabled());
        PressDone(setup);
    };
    // -1 means start-up reached ApplicationStartupHandled rather than quitting.
    EXPECT_EQ(RunStart(), -1);
    EXPECT_EQ(shownModally, (QStringList{QStringLiteral("wndInitialSetup"), QStringLiteral("wndAgreementConfirm")}));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CompletedInitialSetup));
    EXPECT_EQ(OpenNewGameWindows(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    // A fresh enabling pass after the assistant closes turns Check for Updates back on.
    ProgramEntry::Router()->RunEnablingPass();
    EXPECT_TRUE(menuMain::Get()->Item(MenuCommandVLX::HelpCheckforUpdates)->isEnabled());

    // The second launch finds the stored completion and goes straight to the New Game window.
    NextLaunch();
    EXPECT_EQ(RunStart(), -1);
    EXPECT_TRUE(shownModally.isEmpty()) << "the assistant is not shown again";
    EXPECT_EQ(OpenNewGameWindows(), 1);
}

TEST_F(SetupWiringTest, TheHelpMenuOpensItsPagesWhileTheAssistantIsUp)
{
    QStringList opened;
    // Records each URL instead of opening it. Install makes the replaced hook active.
    services.OpenURL = [&opened](const QString& url) {
        opened.append(url);
        return true;
    };
    Composition::Install(services);
    // The release notes file must exist for that item to open something whose URL ends in
    // releasenotes.html.
    WriteResource(QStringLiteral("HTML/releasenotes.html"), "<html><body>Notes</body></html>");
    answerSetup = [&opened](wndInitialSetup& setup) {
        QApplication::setActiveWindow(&setup);
        ASSERT_NE(setup.menuBar(), nullptr);
        ASSERT_TRUE(setup.menuBar()->isVisible()) << "the assistant's own menu bar holds the Help menu";
        QMenu* help = menuMain::Get()->Menu(MenuCommandVLX::HelpMenu);
        // For each Help item: whether it is enabled while the assistant is up, and the suffix of
        // the URL it opens. Disabled items have no page and are only checked.
        const struct
        {
            MenuCommandVLX command;
            bool enabled;
            QString page; // what choosing it opens
        } items[] = {
            {MenuCommandVLX::HelpHelp, true, OnlineRequestURLs::SupportPageURL()},
            {MenuCommandVLX::HelpReleaseNotes, true, QStringLiteral("releasenotes.html")},
            {MenuCommandVLX::HelpReportaBug, false, {}},
            {MenuCommandVLX::HelpAbout, false, {}},
            {MenuCommandVLX::HelpCheckforUpdates, false, {}},
        };
        for (const auto& item : items) {
            SCOPED_TRACE(MenuCommandNameVLX(item.command).data());
            // Opened from the assistant's menu bar, as a click would, and
            // the item chosen by keyboard.
            setup.menuBar()->setActiveAction(help->menuAction());
            CANTRELO_WAIT_TRUE(help->isVisible());
            QAction* action = menuMain::Get()->Item(item.command);
            EXPECT_EQ(action->isEnabled(), item.enabled);
            // A disabled item cannot be chosen, so the menu is closed instead. The wait makes sure
            // it is shut before the next round opens it again.
            if (!item.enabled) {
                help->hide();
                CANTRELO_WAIT_TRUE(!help->isVisible());
                continue;
            }
            opened.clear();
            // Chosen by keyboard. The waits then poll until the menu has closed and exactly one
            // URL has been recorded, so a stray second open fails the check.
            help->setActiveAction(action);
            QTest::keyClick(help, Qt::Key_Return);
            CANTRELO_WAIT_TRUE(!help->isVisible());
            CANTRELO_WAIT_EQ(opened.size(), 1);
            EXPECT_TRUE(opened.first().endsWith(item.page)) << opened.first().toStdString();
        }
        EXPECT_EQ(OpenNewGameWindows(), 0);
        EXPECT_TRUE(setup.isVisible()) << "the assistant stays up";
        PressDone(setup);
    };
    EXPECT_EQ(RunStart(), -1);
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CompletedInitialSetup));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(SetupWiringTest, QuitEndsTheProgramWithoutAMessageAndTheNextLaunchAsksAgain)
{
    struct Case
    {
        const char* label;
        bool disagree;
        std::function<void(wndInitialSetup&)> leave;
    };
    // Two ways to leave without finishing: the close box, or three Forward presses with disagree
    // set so the agreement sheet is refused. Both must end in the same Quit outcome.
    const Case cases[] = {
        {"the close box", false, [](wndInitialSetup& setup) { setup.close(); }},
        {"Disagree", true,
            [](wndInitialSetup& setup) {
                for (int press = 0; press < 3; ++press)
                    setup.btnForward()->click();
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Called first in each case, so the previous case's unfinished start-up state and
        // recordings are gone before this run.
        NextLaunch();
        disagree = c.disagree;
        answerSetup = c.leave;
        // Status 1 comes from the Quit answer to the single question; the completion preference
        // must stay false so the next launch asks again.
        EXPECT_EQ(RunStart(), 1) << "a start-up that did not finish";
        EXPECT_EQ(shownModally.value(0), QStringLiteral("wndInitialSetup"));
        EXPECT_EQ(questions.size(), 1);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(OpenNewGameWindows(), 0);
        EXPECT_FALSE(Startup::ApplicationStartupHandled());
        EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CompletedInitialSetup));
    }

    // The next launch shows the assistant again, from its first pane.
    NextLaunch();
    disagree = false;
    // A static member, so its address converts directly to the std::function.
    answerSetup = &SetupWiringTest::PressDone;
    EXPECT_EQ(RunStart(), -1);
    EXPECT_EQ(shownModally.value(0), QStringLiteral("wndInitialSetup"));
    EXPECT_EQ(OpenNewGameWindows(), 1);
}

TEST_F(SetupWiringTest, AnOldSystemIsWarnedAboutAfterTheSetupUntilTheBoxIsLeftUnticked)
{
    // A system version the start-up treats as unsupported; the warning window follows the
    // assistant and agreement sheet.
    services.System.SystemVersion = [] { return QStringLiteral("5.15.2"); };
    Composition::Install(services);
    answerSetup = &SetupWiringTest::PressDone;
    tickWarning = true;
    EXPECT_EQ(RunStart(), -1);
    EXPECT_EQ(shownModally,
        (QStringList{QStringLiteral("wndInitialSetup"), QStringLiteral("wndAgreementConfirm"),
            QStringLiteral("wndSuggestUpgrade")}));
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowUnsupportedWarning));
    EXPECT_EQ(OpenNewGameWindows(), 1);

    // Ticked: it comes again; left unticked: never more.
    NextLaunch();
    tickWarning = false;
    EXPECT_EQ(RunStart(), -1);
    EXPECT_EQ(shownModally, QStringList{QStringLiteral("wndSuggestUpgrade")});
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowUnsupportedWarning));
    NextLaunch();
    EXPECT_EQ(RunStart(), -1);
    EXPECT_TRUE(shownModally.isEmpty());

    // A supported system is not warned about, whatever the preference says.
    NextLaunch();
    // Forces the preference on. It also empties the version hook, so the system counts as
    // supported and no warning may appear despite the preference.
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowUnsupportedWarning, true, false);
    services.System.SystemVersion = {};
    Composition::Install(services);
    EXPECT_EQ(RunStart(), -1);
    EXPECT_TRUE(shownModally.isEmpty());
    EXPECT_EQ(OpenNewGameWindows(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
}

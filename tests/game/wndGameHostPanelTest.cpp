#include "GameScreenFixture.h"
#include "support/QtTestPrinters.h"
#include "support/WaitFor.h"

#include "game/wndGameHostPanel.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowScreenVLX.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

QStringList Texts(const wndGameHostPanel& panel)
{
    return {panel.lblCorrectAnswer()->text(), panel.lblFirstHint()->text(), panel.lblSecondHint()->text(),
        panel.lblThirdHint()->text(), panel.lblNotes()->text()};
}

QList<bool> Enabled(const wndGameHostPanel& panel)
{
    return {panel.btnEndGame()->isEnabled(), panel.btnAddTeam()->isEnabled(), panel.btnPause()->isEnabled(),
        panel.btnSkipSong()->isEnabled(), panel.btnAward()->isEnabled()};
}

const QList<bool> kOn{true, true, true, true, true};
const QList<bool> kOff{false, false, false, false, false};

QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// What a look at the panel shows: the answer with the hints and notes, or
// only the line that asks for the host's own screen.
QString Showing(const wndGameHostPanel& panel)
{
    const QList<const QWidget*> secrets = {
        panel.lblCorrectAnswer(), panel.lblFirstHint(), panel.lblSecondHint(), panel.lblThirdHint(), panel.lblNotes()};
    const auto shown = [](const QWidget* label) { return !label->isHidden(); };
    const bool all = std::all_of(secrets.cbegin(), secrets.cend(), shown);
    const bool none = std::none_of(secrets.cbegin(), secrets.cend(), shown);
    if (all && panel.lblOwnScreen()->isHidden())
        return QStringLiteral("answer");
    if (none && !panel.lblOwnScreen()->isHidden())
        return QStringLiteral("drag line");
    return QStringLiteral("mixed");
}

} // namespace

class wndGameHostPanelTest : public GameScreenFixture
{
protected:
    // A game of one song, its screen shown on the TV ("main"); the laptop
    // is "host".
    void StartOnTheTV()
    {
        tv = ScreenNamed(QStringLiteral("main"));
        laptop = ScreenNamed(QStringLiteral("host"));
        ASSERT_TRUE(tv != nullptr && laptop != nullptr);
        StartGame({Song("One")});
        screen->SetScreenVLX(tv);
        screen->show();
        ASSERT_EQ(screen->windowHandle()->screen(), tv);
    }

    QScreen* tv = nullptr;
    QScreen* laptop = nullptr;
};

TEST_F(wndGameHostPanelTest, ANewPanelReadsDashes)
{
    wndGameHostPanel panel;
    EXPECT_EQ(Texts(panel), QStringList(5, "--"));
    EXPECT_EQ(panel.windowTitle(), "Game Host Control Panel");
    EXPECT_EQ(panel.size(), QSize(500, 364));
    EXPECT_EQ(panel.FrameType(), WindowVLX::FrameTypeVLX::Floating);
    wndGame screenWithoutSong;
    screenWithoutSong.UpdateAdminPanel(&panel);
    EXPECT_EQ(Texts(panel), QStringList(5, "--"));
}

TEST_F(wndGameHostPanelTest, ThePanelFollowsEveryEngineEventButShowHint)
{
    CNLSong second = Song("Two");
    second.Hint3.clear();
    StartGame({Song("One"), second});
    screen->show();
    wndGameHostPanel* panel = OpenPanel();
    EXPECT_EQ(Texts(*panel), (QStringList{"One", "One hint 1", "One hint 2", "One hint 3", "One notes"}));
    EXPECT_EQ(Enabled(*panel), kOn);
    EXPECT_EQ(panel->btnPause()->text(), "Pause");

    // A hint pushes nothing: the panel shows all hints from the start.
    panel->btnPause()->setText(QStringLiteral("probe"));
    TickSeconds(10);
    ASSERT_EQ(screen->Hint1()->text(), "One hint 1");
    EXPECT_EQ(panel->btnPause()->text(), "probe");

    panel->btnPause()->click();
    EXPECT_TRUE(screen->Game()->IsPaused());
    EXPECT_EQ(panel->btnPause()->text(), "Resume");
    screen->TogglePause();
    EXPECT_EQ(panel->btnPause()->text(), "Pause");

    panel->btnSkipSong()->click();
    EXPECT_EQ(screen->Hint2()->text(), "One");
    EXPECT_EQ(Enabled(*panel), kOff);
    EXPECT_EQ(Texts(*panel).first(), "One");

    FireDelay();
    EXPECT_EQ(Texts(*panel), (QStringList{"Two", "Two hint 1", "Two hint 2", "", "Two notes"}));
    EXPECT_EQ(Enabled(*panel), kOn);

    panel->btnEndGame()->click();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Congratulations teams: "));
    EXPECT_EQ(Enabled(*panel), kOff);
    EXPECT_EQ(panel->btnPause()->text(), "Resume");
    EXPECT_EQ(Texts(*panel).first(), "Two");
}

TEST_F(wndGameHostPanelTest, EachScreenUpdatesOnlyItsOwnPanelAndAClosedPanelStaysClosed)
{
    StartGame({Song("One"), Song("Two")});
    wndGame other;
    auto* foreign = new wndGameHostPanel();
    foreign->wParent = &other;
    foreign->show();
    wndGameHostPanel* mine = OpenPanel();
    screen->Game()->SkipSong();
    EXPECT_EQ(Enabled(*mine), kOff);
    EXPECT_EQ(Texts(*foreign), QStringList(5, "--"));

    mine->close();
    FireDelay();
    EXPECT_EQ(screen->Game()->CurrentSong()->SongName, "Two");
    EXPECT_FALSE(screen->Game()->GameIsOver());
}

TEST_F(wndGameHostPanelTest, SongTextsArePlainText)
{
    CNLSong song = Song("<b>Rock & Roll");
    StartGame({song});
    wndGameHostPanel* panel = OpenPanel();
    for (QLabel* label : {panel->lblCorrectAnswer(), panel->lblNotes()})
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(screen->Hint1()->textFormat(), Qt::PlainText);
    EXPECT_EQ(panel->lblCorrectAnswer()->text(), "<b>Rock & Roll");
}

// The panel shows the answer only while it stands on another screen than the
// game, as the window system reports it, after every show and every move.
TEST_F(wndGameHostPanelTest, ThePanelShowsTheAnswerOnlyAwayFromTheGameScreen)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheTV());

    struct Step
    {
        const char* what;
        QScreen* panelOn;
        const char* shows;
    };
    const Step steps[] = {
        {"opened on the laptop", laptop, "answer"},
        {"moved to the TV", tv, "drag line"},
        {"dragged back", laptop, "answer"},
    };
    auto* panel = new wndGameHostPanel();
    panel->wParent = screen.data();
    screen->UpdateAdminPanel(panel);
    EXPECT_EQ(Showing(*panel), "drag line") << "nothing shows before the panel's screen is known";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (!panel->isVisible()) {
            panel->SetScreenVLX(step.panelOn);
            panel->show();
        } else {
            panel->windowHandle()->setScreen(step.panelOn);
        }
        ASSERT_EQ(panel->windowHandle()->screen(), step.panelOn);
        EXPECT_EQ(Showing(*panel), step.shows);
        EXPECT_EQ(panel->lblCorrectAnswer()->text(), "One") << "the text waits in the hidden label";
    }

    // Shown again after a hide, it looks again.
    panel->hide();
    panel->SetScreenVLX(tv);
    panel->show();
    EXPECT_EQ(Showing(*panel), "drag line");
    delete panel;

    // The game moving onto the panel's screen hides the answer too.
    panel = OpenPanel();
    panel->windowHandle()->setScreen(laptop);
    ASSERT_EQ(Showing(*panel), "answer");
    screen->windowHandle()->setScreen(laptop);
    EXPECT_EQ(Showing(*panel), "drag line");
}

// Qt may hold the game on a screen it is not on (an X window manager's
// synthetic report of its place): the panel goes by where the window system
// has each window, and looks again whenever either window moves.
TEST_F(wndGameHostPanelTest, ThePanelJudgesByWhereTheWindowSystemHasTheGame)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheTV());
    wndGameHostPanel* panel = OpenPanel();
    panel->windowHandle()->setScreen(laptop);
    ASSERT_EQ(Showing(*panel), "answer");

    // Qt is told the game stands on the laptop; the X server still has it on the TV.
    WindowScreenVLX::SetShowingForTesting(screen->windowHandle(), tv);
    screen->windowHandle()->setScreen(laptop);
    EXPECT_EQ(Showing(*panel), "answer");

    // The game really comes over, and goes back, as Qt sees it only move.
    WindowScreenVLX::SetShowingForTesting(screen->windowHandle(), laptop);
    screen->windowHandle()->setPosition(screen->windowHandle()->position() + QPoint(0, 10));
    CANTRELO_WAIT_EQ(Showing(*panel), QStringLiteral("drag line"));
    WindowScreenVLX::SetShowingForTesting(screen->windowHandle(), tv);
    screen->windowHandle()->setPosition(screen->windowHandle()->position() + QPoint(10, 0));
    CANTRELO_WAIT_EQ(Showing(*panel), QStringLiteral("answer"));
    WindowScreenVLX::SetShowingForTesting(screen->windowHandle(), nullptr);
}

// Where the compositor places windows, Qt learns the panel's output only
// from the compositor: the answer waits a moment after every show.
TEST_F(wndGameHostPanelTest, WhereTheCompositorPlacesThePanelTheAnswerWaitsForItsReport)
{
    WindowMetricsVLX::SetCompositorPlacesWindows(true);
    ASSERT_NO_FATAL_FAILURE(StartOnTheTV());
    auto* panel = new wndGameHostPanel();
    panel->wParent = screen.data();
    panel->SetScreenVLX(laptop);
    panel->show();
    EXPECT_EQ(Showing(*panel), "drag line");
    CANTRELO_WAIT_EQ(Showing(*panel), QStringLiteral("answer"));
    delete panel;
}

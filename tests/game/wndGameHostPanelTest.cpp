#include "GameScreenFixture.h"

#include "game/wndGameHostPanel.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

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

} // namespace

using wndGameHostPanelTest = GameScreenFixture;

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

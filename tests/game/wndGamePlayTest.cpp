/*
 * Drives the game screen through GameScreenFixture: each test starts a game from a song list with
 * StartGame, moves the question clock with TickSeconds and the answer delay with FireDelay, and
 * then checks the hint labels, command buttons, fake player fields, queued messages, opened
 * dialogs and New Game window requests. Screen, Player() and DelayTimer() are only used after
 * StartGame. Tests that loop over cases delete the screen at the end of each pass so that the next
 * StartGame builds a fresh one. The message and dialog hooks (onMessage, SetModalAnswer,
 * SetDialogMaker) run while the box or dialog is open, which lets a test observe state at that
 * moment.
 */
#include "GameScreenFixture.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "engine/CNLTimer.h"
#include "game/ButtonCanvas.h"
#include "game/wndGameHostPanel.h"
#include "ui/windows/MsgBoxWindowVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// Answer colours are read from the WindowText palette role: the tests expect red after a skip or a
// load error, blue for a credited answer and white for a plain hint line.
QColor TextColor(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// The five flags come in the order Pause, Award, Skip Song, Add Team, End Game, so a fresh screen
// reads {false, false, false, false, true}; reordering this list means rewriting every expected
// list below.
QList<bool> CommandButtonsEnabled(const wndGame& screen)
{
    return {screen.btnPause()->isEnabled(), screen.btnAward()->isEnabled(), screen.btnSkipSongPush()->isEnabled(),
        screen.btnAddTeamPush()->isEnabled(), screen.btnEndGamePush()->isEnabled()};
}

// One entry per button returned by CommandButtonsEnabled, for the whole bar on or off.
const QList<bool> kAllOn{true, true, true, true, true};
const QList<bool> kAllOff{false, false, false, false, false};

} // namespace

using wndGamePlayTest = GameScreenFixture;

TEST_F(wndGamePlayTest, ANewScreenOnlyOffersEndGame)
{
    // Built without StartGame: no game is running, yet the 250 ms Timer1 is already active while
    // the animation and auto-close timers stay idle.
    wndGame fresh;
    EXPECT_EQ(CommandButtonsEnabled(fresh), (QList<bool>{false, false, false, false, true}));
    EXPECT_TRUE(fresh.Timer1()->isActive());
    EXPECT_EQ(fresh.Timer1()->interval(), 250);
    EXPECT_FALSE(fresh.AnimTimer()->isActive());
    EXPECT_FALSE(fresh.tmrAutoCloseWindow()->isActive());
    EXPECT_EQ(fresh.Offset(), 0);
    EXPECT_EQ(fresh.ScorePic(), nullptr);
}

TEST_F(wndGamePlayTest, ASongPlaysItsFileWhileTheHintsArriveOneByOne)
{
    // With three songs the count excludes the one playing, hence "2 songs remaining".
    StartGame({Song("One"), Song("Two"), Song("Three")});
    EXPECT_EQ(screen->RemainingText()->text(), "2 songs remaining");
    EXPECT_EQ(CommandButtonsEnabled(*screen), kAllOn);
    EXPECT_TRUE(screen->Game()->ButtonsEnabled);
    ASSERT_TRUE(Player()->HasMovie());
    EXPECT_TRUE(Player()->playing);
    EXPECT_TRUE(Player()->looping);
    EXPECT_TRUE(Player()->current.endsWith("One.mp3"));
    for (QLabel* hint : {screen->Hint1(), screen->Hint2(), screen->Hint3()})
        EXPECT_TRUE(hint->text().isEmpty());

    // After 10 ticked seconds hint 1 shows, 3 points remain and 30 seconds are left; after 30
    // seconds all three hints are up and 1 point remains. So each hint costs one point from a
    // start of 4, which matches the 4-point win in the End Game test.
    TickSeconds(10);
    EXPECT_EQ(screen->Hint1()->text(), "One hint 1");
    EXPECT_TRUE(screen->Hint2()->text().isEmpty());
    EXPECT_EQ(screen->Game()->CurrentPoints(), 3);
    EXPECT_EQ(screen->Game()->SecondsRemaining(), 30);
    TickSeconds(20);
    EXPECT_EQ(screen->Hint1()->text(), "One hint 1");
    EXPECT_EQ(screen->Hint2()->text(), "One hint 2");
    EXPECT_EQ(screen->Hint3()->text(), "One hint 3");
    EXPECT_EQ(TextColor(screen->Hint2()), QColor(Qt::white));
    EXPECT_EQ(screen->Game()->CurrentPoints(), 1);
}

TEST_F(wndGamePlayTest, HintsFillTheLinesFromTheTopUntilTheNextSongAndOneTooManyIsDropped)
{
    StartGame({Song("One"), Song("Two")});
    // Reads the three lines top to bottom, so order and blank lines both count in the comparisons.
    const auto lines = [this] {
        return QStringList{screen->Hint1()->text(), screen->Hint2()->text(), screen->Hint3()->text()};
    };
    // ShowHint is emitted directly, bypassing the clock. Only three lines exist, so the fourth
    // hint is dropped instead of scrolling the others.
    for (const QString hint : {"first", "second", "third", "fourth"})
        Q_EMIT screen->Game()->ShowHint(hint);
    EXPECT_EQ(lines(), (QStringList{"first", "second", "third"}));

    // A skip clears all lines and puts the answer in the middle one; after the delay the next
    // song's first hint starts again at the top line.
    screen->Game()->SkipSong();
    EXPECT_EQ(lines(), (QStringList{"", "One", ""}));
    FireDelay();
    Q_EMIT screen->Game()->ShowHint(QStringLiteral("next"));
    EXPECT_EQ(lines(), (QStringList{"next", "", ""}));
}

TEST_F(wndGamePlayTest, RemainingTextCountsTheSongsStillToCome)
{
    QList<CNLSong> songs;
    // Six songs walk the label down from 5 to "1 song remaining", then "Final Song" for the sixth.
    // Skipping that last one and firing the delay gives "Game Over".
    for (int i = 1; i <= 6; ++i)
        songs.append(Song(QStringLiteral("Song %1").arg(i)));
    StartGame(songs);
    const QStringList expected{"5 songs remaining", "4 songs remaining", "3 songs remaining", "2 songs remaining",
        "1 song remaining", "Final Song"};
    for (const QString& text : expected) {
        EXPECT_EQ(screen->RemainingText()->text(), text);
        screen->Game()->SkipSong();
        FireDelay();
    }
    EXPECT_EQ(screen->RemainingText()->text(), "Game Over");
}

TEST_F(wndGamePlayTest, SkipRevealsTheAnswerInRedThenTheNextSongStartsClean)
{
    StartGame({Song("One"), Song("Two")});
    TickSeconds(20);
    // A press and release on the canvas button stands for a click; both halves are needed for the
    // action to run.
    screen->btnSkipSongPush()->Event_MouseDown(5, 5);
    screen->btnSkipSongPush()->Event_MouseUp(5, 5);

    EXPECT_TRUE(screen->Hint1()->text().isEmpty());
    EXPECT_EQ(screen->Hint2()->text(), "One");
    EXPECT_TRUE(screen->Hint3()->text().isEmpty());
    EXPECT_EQ(TextColor(screen->Hint2()), QColor(0xFF, 0x00, 0x00));
    // While the answer is shown every command is off and the music stops. The 3000 ms delay timer
    // then brings the next song, re-enabling the bar and whitening the line.
    EXPECT_EQ(CommandButtonsEnabled(*screen), kAllOff);
    EXPECT_FALSE(screen->Game()->ButtonsEnabled);
    EXPECT_FALSE(Player()->playing);
    EXPECT_EQ(DelayTimer()->Period(), 3000);

    FireDelay();
    EXPECT_TRUE(screen->Hint2()->text().isEmpty());
    EXPECT_EQ(TextColor(screen->Hint2()), QColor(Qt::white));
    EXPECT_EQ(CommandButtonsEnabled(*screen), kAllOn);
    EXPECT_TRUE(Player()->current.endsWith("Two.mp3"));
    EXPECT_TRUE(Player()->playing);
    EXPECT_EQ(screen->RemainingText()->text(), "Final Song");
}

TEST_F(wndGamePlayTest, ACreditedAnswerShownInBlue)
{
    StartGame({Song("One"), Song("Two")});
    // The preference is set only around the NextSong call that credits Reds and is turned back off
    // afterwards, so it cannot leak into later tests.
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowAnswerIfCorrect, true, false);
    screen->Game()->NextSong(CNLTeam{QStringLiteral("Reds"), 0});
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowAnswerIfCorrect, false, true);
    EXPECT_EQ(screen->Hint2()->text(), "One");
    EXPECT_EQ(TextColor(screen->Hint2()), QColor(0x00, 0x00, 0xFF));
}

// Pausing stops the question clock; the music follows only with the
// preference.
TEST_F(wndGamePlayTest, PauseAndResumeFreezeTheClockAndTheMusicOnlyWithThePreference)
{
    for (const bool pauseTheme : {false, true}) {
        SCOPED_TRACE(pauseTheme ? "music pauses too" : "music plays on");
        SetPref(QStringLiteral("PauseThemeWhenPausingTimer"), pauseTheme);
        StartGame({Song("One"), Song("Two")});
        // The clock is stopped at 35 of 40 seconds. Thirty paused seconds leave it at 35 with no
        // hint, and 5 running seconds after the resume reach the 10-second mark where hint 1
        // appears.
        TickSeconds(5);
        screen->TogglePause();
        EXPECT_TRUE(screen->Game()->IsPaused());
        EXPECT_EQ(Player()->playing, !pauseTheme);
        TickSeconds(30);
        EXPECT_EQ(screen->Game()->SecondsRemaining(), 35);
        EXPECT_TRUE(screen->Hint1()->text().isEmpty());
        screen->TogglePause();
        EXPECT_FALSE(screen->Game()->IsPaused());
        EXPECT_TRUE(Player()->playing);
        TickSeconds(5);
        EXPECT_EQ(screen->Hint1()->text(), "One hint 1");
        delete screen.data();
    }
}

TEST_F(wndGamePlayTest, AMissingSongFileIsReportedWithTheClockStoppedAndSkippedOnce)
{
    // The true flag on "Lost" gives it a missing file, so the error appears during StartGame
    // itself and the song is counted off once: 2 remain.
    StartGame({Song("Lost", true), Song("Two"), Song("Three")});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(),
        "Error loading song file \"Lost\".\n\nPlease remove this song from the song list next time you play.");
    EXPECT_EQ(screen->Hint2()->text(), "Lost");
    EXPECT_EQ(TextColor(screen->Hint2()), QColor(0xFF, 0x00, 0x00));
    EXPECT_FALSE(screen->Game()->IsPaused());
    EXPECT_EQ(screen->Game()->RemainingSongs(), 2);
    FireDelay();
    EXPECT_EQ(screen->Game()->CurrentSong()->SongName, "Two");
}

TEST_F(wndGamePlayTest, WhileTheSongErrorIsOpenTheSongCannotTimeOut)
{
    StartGame({Song("One"), Song("Two"), Song("Three")});
    bool pausedWhileOpen = false;
    // The hook runs while the error box is open. It records whether the game is paused and lets 60
    // seconds pass inside it, well beyond the 5 seconds left after TickSeconds(35).
    onMessage = [&](const QString&) {
        pausedWhileOpen = screen->Game()->IsPaused();
        // The room waits a minute before the host dismisses the message.
        TickSeconds(60);
    };
    TickSeconds(35);
    Player()->FailLater();
    EXPECT_TRUE(pausedWhileOpen);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Error loading song file \"One\"."));
    EXPECT_EQ(screen->Game()->RemainingSongs(), 2);
    EXPECT_EQ(screen->Hint2()->text(), "One");

    // A late failure of a song that is over already changes nothing.
    onMessage = {};
    FireDelay();
    // The first path the player opened is One's; a failure reported for it after Two has started
    // must add no message and must not move the game.
    const QString stale = Player()->opened.first();
    Q_EMIT Player()->MovieFailed(stale);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(screen->Game()->CurrentSong()->SongName, "Two");
}

TEST_F(wndGamePlayTest, EndGameShowsTheResultsThenClosesAndAsksForTheNewGameWindow)
{
    // Blues is credited before any hint, worth 4 points, and then the delay moves to the last
    // song. Reds and Greens keep 0, which the result text lists in team order.
    StartGame({Song("One"), Song("Two")}, {"Reds", "Blues", "Greens"});
    screen->Game()->NextSong(CNLTeam{QStringLiteral("Blues"), 0});
    FireDelay();
    bool timerArmedWhileOpen = true;
    // Captures the auto-close timer state while the results box is open: it must not yet be armed,
    // so the screen cannot close under the box.
    onMessage = [&](const QString&) { timerArmedWhileOpen = screen->tmrAutoCloseWindow()->isActive(); };
    screen->show();
    wndGameHostPanel* panel = OpenPanel();
    QPointer<wndGameHostPanel> watch(panel);
    screen->btnEndGamePush()->Event_MouseDown(1, 1);
    screen->btnEndGamePush()->Event_MouseUp(1, 1);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(),
        "Congratulations team \"Blues\", you have won with 4 points!\n\nOther Players:\nReds: 0 points\n"
        "Greens: 0 points\n\nThanks for playing!");
    EXPECT_FALSE(timerArmedWhileOpen);
    EXPECT_EQ(screen->RemainingText()->text(), "Game Over");
    EXPECT_EQ(CommandButtonsEnabled(*screen), kAllOff);
    EXPECT_TRUE(screen->tmrAutoCloseWindow()->isActive());
    EXPECT_EQ(screen->tmrAutoCloseWindow()->interval(), 100);
    EXPECT_TRUE(screen->tmrAutoCloseWindow()->isSingleShot());

    // The single-shot 100 ms timer is fired by calling its action directly. The QPointer check
    // accepts either a deleted panel or one marked closed.
    screen->tmrAutoCloseWindow_Action();
    EXPECT_TRUE(screen->bClosedForSure);
    EXPECT_TRUE(!watch || watch->bClosedForSure);
    EXPECT_EQ(newGameWindowRequests, 1);
}

TEST_F(wndGamePlayTest, TheClosingTimerLeavesTheNewGameWindowAloneWhileAnotherGameRuns)
{
    // A second visible wndGame counts as another running game, so closing this one requests no New
    // Game window; StopGame(true) shows no results here.
    StartGame({Song("One")});
    wndGame other;
    other.show();
    screen->show();
    screen->Game()->StopGame(true);
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_TRUE(screen->tmrAutoCloseWindow()->isActive());
    screen->tmrAutoCloseWindow_Action();
    EXPECT_EQ(newGameWindowRequests, 0);
}

TEST_F(wndGamePlayTest, ClosingMidGameEndsItWithoutResultsAndClosesThePanel)
{
    StartGame({Song("One"), Song("Two")});
    screen->show();
    QPointer<wndGameHostPanel> panel = OpenPanel();
    screen->close();
    EXPECT_TRUE(screen->Game()->GameIsOver());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(!panel || panel->bClosedForSure);
    EXPECT_FALSE(screen->tmrAutoCloseWindow()->isActive());
    // Closing mid-game releases the player's movie as well as ending the game and closing the
    // panel.
    EXPECT_FALSE(Player()->HasMovie());
    EXPECT_EQ(newGameWindowRequests, 1) << "no other window is left: back to the New Game window";
}

TEST_F(wndGamePlayTest, ClosingTheScreenBringsBackTheNewGameWindowOnlyWhenNothingElseIsOpen)
{
    struct Case
    {
        const char* name;
        bool otherWindow;
        bool gameOver;
        int requests;
    };
    // Only a visible non-game window suppresses the request; a finished game closed before its
    // timer still asks once.
    const Case cases[] = {
        {"mid-game, alone", false, false, 1},
        {"mid-game, another window open", true, false, 0},
        {"after the results, before the closing timer", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is reset per pass because the fixture's value carries over between loop
        // iterations.
        newGameWindowRequests = 0;
        StartGame({Song("One"), Song("Two")});
        screen->show();
        OpenPanel();
        WindowVLX other;
        if (c.otherWindow)
            other.show();
        if (c.gameOver)
            screen->Game()->StopGame(false);
        screen->close();
        EXPECT_EQ(newGameWindowRequests, c.requests);
        delete screen.data();
    }
}

// The TV shows the game, the host's own screen the panel: what belongs to
// the game stands on the TV, what the host asked for on the panel's screen.
TEST_F(wndGamePlayTest, ResultsStandOverTheGameAndPanelDialogsOverThePanel)
{
    // The panel's desk screen sits to the right of the TV, spanning x 1920 to 3200, and the panel
    // is placed at x 2310 inside it.
    const QRect tv(0, 0, 1920, 1080);
    const QRect desk(1920, 0, 1280, 800);
    WindowMetricsVLX::SetScreens(QList<WindowMetricsVLX::ScreenVLX>{{desk, desk}, {tv, tv}});
    StartGame({Song("One"), Song("Two", true), Song("Three")});
    screen->setGeometry(tv);
    screen->show();
    wndGameHostPanel* panel = OpenPanel();
    panel->setGeometry(2310, 218, 500, 364);
    QList<QRect> boxes;
    // Builds and sizes a real message box for each message only to record the geometry it would
    // take.
    onMessage = [&boxes](const QString& text) {
        wndMsgBoxModal box;
        box.FillAndSizeVLX(text, QString());
        boxes.append(box.geometry());
    };

    QRect addTeamAt;
    QWidget* addTeamOwner = nullptr;
    // Answers the modal Add Team dialog at once while recording where it was placed and what owns
    // it.
    WindowVLX::SetModalAnswer([&](WindowVLX& shown) {
        addTeamAt = shown.geometry();
        addTeamOwner = shown.parentWidget();
    });
    panel->btnAddTeam()->click();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs.last().source, panel);
    EXPECT_TRUE(desk.contains(addTeamAt)) << "Add Team over the panel";
    EXPECT_EQ(addTeamOwner, panel) << "and kept above it";
    panel->btnAward()->click();
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_TRUE(desk.contains(dialogs.last().dialog->geometry())) << "Award Team over the panel";
    dialogs.last().dialog->close();

    panel->btnSkipSong()->click(); // the second song's file is missing
    FireDelay();
    ASSERT_EQ(messages.size(), 1);
    FireDelay(); // the song goes to nobody; the third one starts
    panel->btnEndGame()->click();
    // The screen list is reset before the ASSERT so that a failing check cannot leave the fake
    // screens for later tests.
    WindowMetricsVLX::SetScreens(std::nullopt);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(messages.at(0).startsWith("Error loading song file"));
    EXPECT_TRUE(messages.at(1).startsWith("Congratulations"));
    for (const QRect& box : boxes)
        EXPECT_TRUE(tv.contains(box)) << box.x() << "," << box.y();
}

TEST_F(wndGamePlayTest, AwardAsksForTheAnswerOnTheScreenAndForTheTeamOnThePanel)
{
    struct Case
    {
        bool mustType;
        bool fromPanel;
        wndGame::DialogKind expected;
    };
    // Only typing the song name from the screen itself asks for EnterSongName; from the panel, or
    // with the preference off, Award Team is asked.
    const Case cases[] = {
        {true, false, wndGame::DialogKind::EnterSongName},
        {true, true, wndGame::DialogKind::AwardTeam},
        {false, false, wndGame::DialogKind::AwardTeam},
        {false, true, wndGame::DialogKind::AwardTeam},
    };
    // One game serves all four cases, so each pass clears the dialog list and closes its dialog,
    // which restores the panel and its Award button for the next case.
    StartGame({Song("One")});
    screen->show();
    wndGameHostPanel* panel = OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mustType " << c.mustType << " fromPanel " << c.fromPanel);
        SetPref(QStringLiteral("MustTypeSongNameToAward"), c.mustType);
        dialogs.clear();
        if (c.fromPanel)
            panel->btnAward()->click();
        else
            screen->btnAward_Action();
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs.first().kind, c.expected);
        // The cast gives both branches of the conditional the common WindowVLX* type.
        WindowVLX* source = c.fromPanel ? static_cast<WindowVLX*>(panel) : screen.data();
        EXPECT_EQ(dialogs.first().source, source);
        ASSERT_TRUE(dialogs.first().dialog);
        const WindowVLX* dialog = dialogs.first().dialog;
        EXPECT_TRUE(dialog->isVisible());
        if (c.fromPanel) {
            EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(dialog->parentWidget(), source);
        } else {
            // A sheet inside the screen, with the panel's commands off.
            EXPECT_FALSE(dialog->isWindow());
            EXPECT_EQ(dialog->window(), source);
            EXPECT_FALSE(panel->btnAward()->isEnabled());
        }
        // Floating windows hide while a dialog is within the screen; a panel
        // that is itself the source stays with its dialog.
        EXPECT_EQ(panel->isVisible(), c.fromPanel);
        dialogs.first().dialog->close();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(panel->btnAward()->isEnabled());
    }
}

TEST_F(wndGamePlayTest, AddTeamShowsTheDialogModallyThenTheTickerGainsALine)
{
    StartGame({Song("One")});
    const int before = screen->ScorePic()->Pic.height();
    // The maker replaces the real Add Team dialog: it checks the request, adds Greens itself and
    // returns a bare window.
    wndGame::SetDialogMaker([this](wndGame::DialogKind kind, CNLGame& game, WindowVLX* source) -> WindowVLX* {
        EXPECT_EQ(kind, wndGame::DialogKind::AddTeam);
        EXPECT_EQ(source, screen.data());
        game.AddTeam(QStringLiteral("Greens"));
        return new WindowVLX();
    });
    screen->btnAddTeamPush()->Event_MouseDown(1, 1);
    screen->btnAddTeamPush()->Event_MouseUp(1, 1);
    // The ticker grows by one line for the new team: a picture with two team lines, for example 80
    // pixels high, becomes 80 / 2 * 3 = 120.
    EXPECT_EQ(screen->ScorePic()->Pic.height(), before / 2 * 3);
}

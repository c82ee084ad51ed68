// Whole games played through the windows: the New Game window creates the
// game screen and its host panel, and every command goes through their
// buttons and the real in-game dialogs, on the fake clock and song player.
#include "GameScreenFixture.h"
#include "GameSetFixture.h"
#include "support/WaitFor.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "engine/CNLTimer.h"
#include "files/FolderItemPaths.h"
#include "game/ButtonCanvas.h"
#include "game/GameDialogMaker.h"
#include "game/wndGameAddTeam.h"
#include "game/wndGameAwardTeam.h"
#include "game/wndGameEnterSongName.h"
#include "game/wndGameHostPanel.h"
#include "game/wndGameSetup.h"
#include "platform/ApplicationInfo.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <cmath>

namespace {

using GameSetFixture::MakeSet;
using GameSetFixture::SetupXml;

// Walks WindowListVLX::Windows() in its order and returns the first window of type T that is
// visible and not yet marked bClosedForSure. It returns null when there is none, which is how the
// tests check that a dialog has gone.
template <typename T> T* OpenWindow()
{
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* found = qobject_cast<T*>(window); found != nullptr && found->isVisible() && !found->bClosedForSure)
            return found;
    }
    return nullptr;
}

// Sends the press and the release straight to the canvas's own handlers at the same point, so they
// pair up as one click without going through Qt's mouse events.
void Click(ButtonCanvas* button)
{
    button->Event_MouseDown(2, 2);
    button->Event_MouseUp(2, 2);
}

// Returns the three hint lines in order. An empty string is a hint not yet revealed, so {"x hint
// 1", "", ""} means only the first is up.
QStringList HintLines(const wndGame& screen)
{
    return {screen.Hint1()->text(), screen.Hint2()->text(), screen.Hint3()->text()};
}

// Reads the second hint line's text colour, because a skipped song's answer is written in that
// line (see the skip step below).
QColor AnswerColor(const wndGame& screen)
{
    return screen.Hint2()->palette().color(QPalette::WindowText);
}

// Folds a list of flags into one word: "enabled" when none is false, "disabled" when none is true,
// and "mixed" otherwise. For example, {true, false} gives "mixed". An empty list gives "enabled",
// because it contains no false.
QString EnabledState(const QList<bool>& states)
{
    if (!states.contains(false))
        return QStringLiteral("enabled");
    return states.contains(true) ? QStringLiteral("mixed") : QStringLiteral("disabled");
}

// Inside the screen, without a window of its own that a window system could
// stack below it.
bool IsSheetOf(const QWidget& dialog, const QWidget& window)
{
    // All three conditions must hold. The dialog is not a top-level widget, it has no QWindow of
    // its own, and its top-level ancestor is exactly the given window.
    return !dialog.isWindow() && dialog.windowHandle() == nullptr && dialog.window() == &window;
}

// Folds the enabled states of the screen's five command buttons (Pause, Award, Skip, Add Team, End
// Game) into a single word with EnabledState.
QString CommandButtons(const wndGame& screen)
{
    return EnabledState(
        {screen.btnPause()->isEnabled(), screen.btnAward()->isEnabled(), screen.btnSkipSongPush()->isEnabled(),
            screen.btnAddTeamPush()->isEnabled(), screen.btnEndGamePush()->isEnabled()});
}

// What the host panel shows: the five texts, the pause caption and whether
// its buttons are enabled.
QStringList PanelShows(const wndGameHostPanel& panel)
{
    // Returns seven strings: the five label texts, the Pause button's caption, and the folded
    // enabled state of the panel's five buttons. Tests compare the whole list against PanelFor.
    return {panel.lblCorrectAnswer()->text(), panel.lblFirstHint()->text(), panel.lblSecondHint()->text(),
        panel.lblThirdHint()->text(), panel.lblNotes()->text(), panel.btnPause()->text(),
        EnabledState({panel.btnEndGame()->isEnabled(), panel.btnAddTeam()->isEnabled(), panel.btnPause()->isEnabled(),
            panel.btnSkipSong()->isEnabled(), panel.btnAward()->isEnabled()})};
}

// The panel for a song of the fixture sets.
QStringList PanelFor(const QString& song, const QString& pauseCaption, bool enabled)
{
    // Builds the expected panel from the naming rule of the song sets made here: hints are "<song>
    // hint 1..3" and notes are "<song> notes". For example, PanelFor("Moon Base", "Resume", false)
    // expects "Moon Base hint 2" in the third slot and "disabled" last.
    return {song, song + " hint 1", song + " hint 2", song + " hint 3", song + " notes", pauseCaption,
        enabled ? QStringLiteral("enabled") : QStringLiteral("disabled")};
}

// Notes whether each game screen was already full screen when it was shown.
class ShowStateWatch final : public QObject
{
public:
    // One entry for each Show event of a wndGame, in the order they arrive. It is true if the
    // window was already full screen at that moment.
    QList<bool> shownFullScreen;

protected:
    // Returns false so the Show event still reaches the window. The filter only records what
    // happened and changes nothing.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<wndGame*>(watched) != nullptr)
            shownFullScreen.append(static_cast<QWidget*>(watched)->isFullScreen());
        return false;
    }
};

// Gives each window a visible menu bar as it is polished, as the program's
// menu router does.
class MenuBarAtPolish final : public QObject
{
protected:
    // Adds the bar only when the window has no menu widget yet, so a window polished twice gets
    // one bar. It returns false so polishing goes on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QMainWindow*>(watched);
        if (event->type() == QEvent::Polish && window != nullptr && window->menuWidget() == nullptr) {
            auto* bar = new QMenuBar(window);
            bar->addMenu(QStringLiteral("File"));
            window->setMenuBar(bar);
            bar->setVisible(true);
        }
        return false;
    }
};

// Lists "Name=Points" in the order Leaderboard() returns. The expectations show that order ranked
// by points: after Blues scores, the list is {"Blues=2", "Reds=0"} even though Reds joined first.
QStringList Board(const CNLGame& game)
{
    QStringList board;
    for (const CNLTeam& team : game.Leaderboard())
        board.append(team.Name + QLatin1Char('=') + QString::number(team.Points));
    return board;
}

// Drives the game through its windows on top of GameScreenFixture, which supplies the screen
// pointer, the recorded messages and questions, the fake clock and the fake song player. Each test
// builds its own song sets in an emptied user folder.
class GameEndToEndTest : public GameScreenFixture
{
protected:
    // The order matters. The base fixture is set up first, then the bundle folder is pointed at
    // the temporary directory before any window reads it. The user's set folder is emptied and
    // recreated, so only the sets a test makes appear in the New Game list.
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        ASSERT_TRUE(bundle.isValid());
        ApplicationInfo::SetBundleFolder(bundle.path());
        QDir(UserSets()).removeRecursively();
        QDir().mkpath(UserSets());
        // Installs the real dialog factory, so Award, Enter Answer and Add Team open the actual
        // in-game dialogs.
        wndGame::SetDialogMaker(&GameDialogMaker::MakeGameDialog);
        // Each modal window is handed to this hook when it opens. A test sets onModal before the
        // action that opens a modal dialog, answers it inside the callback, and clears onModal
        // afterwards. While onModal is empty, the hook does nothing.
        WindowVLX::SetModalAnswer([this](WindowVLX& shown) {
            if (onModal)
                onModal(shown);
        });
        // Defaults for every test: the host panel is on, the game is windowed, and songs are
        // played in set order. Because songs are not picked at random, the expected song sequence
        // follows the order in MakeSongSet.
        SetPref(QStringLiteral("HostPanelEnabled"), true);
        SetPref(QStringLiteral("FullScreen"), false);
        SetPref(QStringLiteral("PickSongsAtRandom"), false);
    }

    // Undoes every override a test may have made: the screen list, the XWayland and compositor
    // flags, the bundle folder, and the flags and screen indexes in the preferences. This way the
    // next test starts from the same state. The base fixture is torn down last.
    void TearDown() override
    {
        WindowMetricsVLX::SetScreens(std::nullopt);
        WindowMetricsVLX::SetRunsOnXWayland(std::nullopt);
        WindowMetricsVLX::SetCompositorPlacesWindows(std::nullopt);
        WindowMetricsVLX::SetCompositorMonitors(std::nullopt);
        ApplicationInfo::SetBundleFolder(QString());
        for (const char* key : {"HostPanelEnabled", "FullScreen", "PickSongsAtRandom"})
            CorePreferences::SetPrefsValue(QString::fromLatin1(key), false, true);
        for (const char* key : {"GameScreen", "HostPanelScreen"})
            CorePreferences::SetPrefsValue(QString::fromLatin1(key), qint32(0), true);
        GameScreenFixture::TearDown();
    }

    // The "Trivia Sets" folder inside the local support folder that GetLocalSupportFile(true)
    // returns. The New Game window lists the sets found here.
    static QString UserSets()
    {
        return QDir(FolderItemExtension::GetLocalSupportFile(true)).filePath(QStringLiteral("Trivia Sets"));
    }

    // A set whose songs are named by names, one media file each.
    static void MakeSongSet(const QString& setName, const QStringList& names)
    {
        // Each media file name is the song name with spaces and '&' removed, plus ".wav". For
        // example, "Cops & Robbers" becomes "CopsRobbers.wav" and "The Night Shift" becomes
        // "TheNightShift.wav", which is what the player checks look for.
        QList<GameSetFixture::SongSpec> songs;
        QStringList files;
        for (const QString& name : names) {
            files.append(QString(name).remove(QLatin1Char(' ')).remove(QLatin1Char('&')) + QStringLiteral(".wav"));
            songs.append({files.last(), name});
        }
        MakeSet(UserSets(), setName, SetupXml(songs), true, files);
    }

    // Opens a New Game window and, as a host would, presses "+" and types
    // each team's name, Return after the last, clicks Next, picks the set
    // and clicks Begin. The new game screen, or null.
    wndGame* BeginGame(const QStringList& teams, const QString& setName)
    {
        // The wizard is kept in a QPointer, so it reads as null once the window is deleted. That
        // is why tests write "!wizard || wizard->bClosedForSure".
        wizard = new wndGameSetup();
        wizard->ConfigureControls();
        wizard->Show(true);
        SidebarListbox* list = wizard->lstTeams();
        for (const QString& name : teams) {
            // Each "+" press is expected to open an edit cell in the team list. The visible
            // QLineEdit among the list's children is taken as that cell.
            wizard->btnAddTeam()->Push();
            QLineEdit* editor = OpenEditor(*list);
            EXPECT_NE(editor, nullptr) << "no name cell open for " << name.toStdString();
            // Returns null at once when no cell opened, so the caller's ASSERT stops the test
            // instead of typing into nothing.
            if (editor == nullptr)
                return nullptr;
            QTest::keyClicks(editor, name);
            // Only the last name gets a Return. The later comparison of the list's rows with the
            // names checks that every name, not just the last, was stored.
            if (name == teams.last()) {
                QTest::keyClick(editor, Qt::Key_Return);
                // The list stores the text from a posted event.
                QCoreApplication::sendPostedEvents();
            }
        }
        // The first Next leaves the teams page for the set page. The rows are read back only after
        // this click.
        QTest::mouseClick(wizard->btnNext(), Qt::LeftButton);
        QStringList typed;
        for (qint32 row = 0; row < list->ListCount(); ++row)
            typed.append(list->Model().Text(row, 0));
        EXPECT_EQ(typed, teams);
        SidebarListbox* sets = wizard->lstTriviaSet();
        // Selects the row whose text equals the set name. If several rows match, the last one
        // wins. If none matches, the selection is left as it was.
        for (qint32 row = 0; row < sets->ListCount(); ++row) {
            if (sets->Model().Text(row, 0) == setName)
                sets->SetListIndex(row);
        }
        // On the set page the same button reads "Begin". Clicking it either opens the game screen
        // or, when the screen is refused, leaves the wizard showing a message.
        EXPECT_EQ(wizard->btnNext()->text(), "Begin");
        QTest::mouseClick(wizard->btnNext(), Qt::LeftButton);
        // The result is null when no game screen opened, for example after the resolution refusal.
        screen = OpenWindow<wndGame>();
        return screen.data();
    }

    static QLineEdit* OpenEditor(const SidebarListbox& list)
    {
        // Returns the first visible line edit under the list, or null. Hidden editors left over
        // from earlier rows are skipped.
        for (QLineEdit* editor : list.findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    wndGameHostPanel* Panel() const
    {
        // Besides returning the panel, this checks two things. Its wParent is the current game
        // screen. It is either a child of the screen, or a top-level window whose target screen
        // differs from the screen's. It can return null, so callers assert on the result.
        wndGameHostPanel* panel = OpenWindow<wndGameHostPanel>();
        EXPECT_TRUE(panel != nullptr && panel->wParent == screen.data());
        // Owned by the game screen on its monitor, which keeps it above; alone on another.
        EXPECT_TRUE(panel != nullptr
            && (panel->parentWidget() == screen.data()
                || (panel->parentWidget() == nullptr && panel->TargetScreenVLX() != screen->TargetScreenVLX())))
            << "kept above its game screen on the same monitor";
        return panel;
    }

    // The results are shown; then the closing timer closes the screen and
    // its panel and asks for the New Game window.
    void ExpectTheScreenClosesAndTheNewGameWindowReturns()
    {
        // Both windows are watched through QPointers, because closing may delete them. A deleted
        // window then reads as null instead of dangling.
        QPointer<wndGame> closing = screen;
        QPointer<wndGameHostPanel> panel = OpenWindow<wndGameHostPanel>();
        ASSERT_TRUE(closing);
        // The closing timer must already be running and no New Game request may have gone out yet.
        // The request must come from the timer, not from ending the game itself.
        EXPECT_TRUE(closing->tmrAutoCloseWindow()->isActive());
        EXPECT_EQ(newGameWindowRequests, 0);
        // Waits up to 2000 ms, with events processed, until the screen is deleted or marked
        // closed. After that the panel must be gone too, and exactly one New Game request must
        // have been made.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !closing || closing->bClosedForSure; }, 2000));
        EXPECT_TRUE(!panel || panel->bClosedForSure);
        EXPECT_EQ(newGameWindowRequests, 1);
    }

    // Temporary directory used as the bundle folder. SetUp stops the test if it could not be
    // created.
    QTemporaryDir bundle;
    QPointer<wndGameSetup> wizard;
    // Answers the next modal window. It is called by the hook set in SetUp and is empty when no
    // test action expects one.
    std::function<void(WindowVLX&)> onModal;
};

TEST_F(GameEndToEndTest, AWholeGameFromTheNewGameWindowToTheResults)
{
    // With this on, Award on the game screen first asks for the song's name before offering the
    // teams.
    SetPref(QStringLiteral("MustTypeSongNameToAward"), true);
    // A second set makes sure BeginGame really picks "Party" by name rather than taking the only
    // row.
    MakeSongSet(QStringLiteral("Another"), {QStringLiteral("Elsewhere")});
    MakeSongSet(QStringLiteral("Party"),
        {QStringLiteral("The Night Shift"), QStringLiteral("Moon Base"), QStringLiteral("Cops & Robbers"),
            QStringLiteral("Intro")});

    ASSERT_NE(BeginGame({QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("Party")), nullptr);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(!wizard || wizard->bClosedForSure);
    EXPECT_FALSE(screen->isFullScreen());
    // Windowed mode, so the screen opens at the 1024 by 768 design size instead of filling the
    // monitor.
    EXPECT_EQ(screen->size(), QSize(1024, 768));
    EXPECT_EQ(Board(*screen->Game()), QStringList({"Reds=0", "Blues=0"}));
    wndGameHostPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(PanelShows(*panel), PanelFor("The Night Shift", "Pause", true));
    // Four songs with the first one playing leaves three.
    EXPECT_EQ(screen->RemainingText()->text(), "3 songs remaining");
    EXPECT_EQ(CommandButtons(*screen), "enabled");
    EXPECT_TRUE(Player()->playing);
    EXPECT_TRUE(Player()->current.endsWith("TheNightShift.wav"));

    // A hint for every ten seconds; the panel showed them all from the start.
    TickSeconds(10);
    EXPECT_EQ(HintLines(*screen), QStringList({"The Night Shift hint 1", "", ""}));
    TickSeconds(10);
    EXPECT_EQ(HintLines(*screen), QStringList({"The Night Shift hint 1", "The Night Shift hint 2", ""}));
    EXPECT_EQ(screen->Game()->CurrentPoints(), 2);
    EXPECT_EQ(PanelShows(*panel), PanelFor("The Night Shift", "Pause", true));

    // Award on the screen asks for the answer first; the game stands still.
    const QImage tickerBefore = screen->ScorePic()->Pic;
    Click(screen->btnAward());
    wndGameEnterSongName* guess = OpenWindow<wndGameEnterSongName>();
    ASSERT_NE(guess, nullptr);
    EXPECT_TRUE(screen->Game()->IsPaused());
    EXPECT_EQ(PanelShows(*panel), PanelFor("The Night Shift", "Resume", false));
    QTest::keyClicks(guess->txtGuess(), QStringLiteral("day shift"));
    QTest::keyClick(guess->txtGuess(), Qt::Key_Return);
    // A wrong guess only shows this message. The guess window stays open for another try.
    EXPECT_EQ(messages, QStringList("Incorrect!\n\nPlease try again!"));
    messages.clear();
    // "night shift" is accepted for "The Night Shift", so the typed answer need not match the
    // title exactly.
    QTest::keyClicks(guess->txtGuess(), QStringLiteral("night shift"));
    QTest::keyClick(guess->txtGuess(), Qt::Key_Return);
    EXPECT_EQ(OpenWindow<wndGameEnterSongName>(), nullptr);
    wndGameAwardTeam* award = OpenWindow<wndGameAwardTeam>();
    ASSERT_NE(award, nullptr);
    // The team picker opens inside the game screen, and the panel is hidden while it is up.
    EXPECT_TRUE(IsSheetOf(*award, *screen));
    EXPECT_FALSE(panel->isVisible()); // floating windows hide while a dialog is within the screen
    TickSeconds(30); // the room takes its time: no hint, no time-out
    EXPECT_EQ(HintLines(*screen), QStringList({"The Night Shift hint 1", "The Night Shift hint 2", ""}));
    // Button 1 is the second team, Blues. Blues gets the song's current 2 points, and the board
    // now ranks Blues first.
    award->TeamButton(1)->click();
    EXPECT_EQ(Board(*screen->Game()), QStringList({"Blues=2", "Reds=0"}));
    // Fires the fake delay timer, which moves on to the next song. Only after that does the ticker
    // change, the panel come back, and "Moon Base" start.
    FireDelay();
    EXPECT_NE(screen->ScorePic()->Pic, tickerBefore);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(PanelShows(*panel), PanelFor("Moon Base", "Pause", true));
    EXPECT_EQ(HintLines(*screen), QStringList({"", "", ""}));
    EXPECT_EQ(screen->RemainingText()->text(), "2 songs remaining");
    EXPECT_TRUE(Player()->current.endsWith("MoonBase.wav"));

    // Pause on the screen, resume on the panel.
    Click(screen->btnPause());
    EXPECT_EQ(PanelShows(*panel), PanelFor("Moon Base", "Resume", true));
    // Thirty paused seconds reveal no hint. The ten seconds after resuming reveal only the first,
    // so the pause did not count toward the hint timer.
    TickSeconds(30);
    EXPECT_EQ(HintLines(*screen), QStringList({"", "", ""}));
    panel->btnPause()->click();
    EXPECT_EQ(PanelShows(*panel), PanelFor("Moon Base", "Pause", true));
    TickSeconds(10);
    EXPECT_EQ(HintLines(*screen), QStringList({"Moon Base hint 1", "", ""}));

    // Skip: the answer in red, every command off until the next song.
    Click(screen->btnSkipSongPush());
    EXPECT_EQ(HintLines(*screen), QStringList({"", "Moon Base", ""}));
    EXPECT_EQ(AnswerColor(*screen), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(CommandButtons(*screen), "disabled");
    EXPECT_EQ(PanelShows(*panel), PanelFor("Moon Base", "Pause", false));
    EXPECT_FALSE(Player()->playing);
    // The Award button is disabled here, so the click opens no guess window.
    Click(screen->btnAward());
    EXPECT_EQ(OpenWindow<wndGameEnterSongName>(), nullptr);
    // After a skip, the next song waits on a 3000 ms delay, which FireDelay then skips over.
    EXPECT_EQ(DelayTimer()->Period(), 3000);
    FireDelay();
    EXPECT_EQ(PanelShows(*panel), PanelFor("Cops & Robbers", "Pause", true));
    EXPECT_EQ(HintLines(*screen), QStringList({"", "", ""}));
    EXPECT_EQ(AnswerColor(*screen), QColor(Qt::white));
    EXPECT_EQ(CommandButtons(*screen), "enabled");

    // A team joins from the panel; the ticker gains its line.
    const int tickerHeight = screen->ScorePic()->Pic.height();
    QString pauseWhileOpen;
    // Runs while the Add Team dialog is modal. It reads the panel's pause caption at that moment,
    // then types the name and presses Return to accept.
    onModal = [&](WindowVLX& shown) {
        auto* dialog = qobject_cast<wndGameAddTeam*>(&shown);
        ASSERT_NE(dialog, nullptr);
        pauseWhileOpen = panel->btnPause()->text();
        QTest::keyClicks(dialog->txtTeamName(), QStringLiteral("Greens"));
        QTest::keyClick(dialog->txtTeamName(), Qt::Key_Return);
    };
    // The modal hook runs during this click, so by the time the click returns the dialog has been
    // answered and the callback can be cleared.
    panel->btnAddTeam()->click();
    onModal = {};
    // "Resume" while the dialog was up means the game was paused for it.
    EXPECT_EQ(pauseWhileOpen, "Resume");
    EXPECT_EQ(Board(*screen->Game()), QStringList({"Blues=2", "Reds=0", "Greens=0"}));
    EXPECT_EQ(screen->ScorePic()->Pic.height(), tickerHeight / 2 * 3);
    EXPECT_EQ(PanelShows(*panel), PanelFor("Cops & Robbers", "Pause", true));

    // Award on the panel goes straight to the teams; the digit key picks one.
    panel->btnAward()->click();
    EXPECT_EQ(OpenWindow<wndGameEnterSongName>(), nullptr);
    award = OpenWindow<wndGameAwardTeam>();
    ASSERT_NE(award, nullptr);
    ASSERT_EQ(award->TeamButtonCount(), 3);
    // Buttons are labelled with their 1-based number, so index 2 reads "3: Greens", and the key 3
    // picks it.
    EXPECT_EQ(award->TeamButton(2)->text(), "3: Greens");
    QTest::keyClick(award, Qt::Key_3);
    EXPECT_EQ(Board(*screen->Game()), QStringList({"Greens=4", "Blues=2", "Reds=0"}));
    FireDelay();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(PanelShows(*panel), PanelFor("Intro", "Pause", true));
    // With one song left, the counter reads "Final Song" instead of "1 songs remaining".
    EXPECT_EQ(screen->RemainingText()->text(), "Final Song");

    // Ending early reports the winner, then the others in board order, each with their points.
    Click(screen->btnEndGamePush());
    EXPECT_EQ(messages,
        QStringList("Congratulations team \"Greens\", you have won with 4 points!\n\n"
                    "Other Players:\nBlues: 2 points\nReds: 0 points\n\nThanks for playing!"));
    EXPECT_EQ(screen->RemainingText()->text(), "Game Over");
    EXPECT_EQ(CommandButtons(*screen), "disabled");
    EXPECT_EQ(PanelShows(*panel), PanelFor("Intro", "Resume", false));
    ExpectTheScreenClosesAndTheNewGameWindowReturns();
}

TEST_F(GameEndToEndTest, AwardingTheLastSongEndsTheGameInATie)
{
    // Without a typed answer, every Award lists the teams at once.
    SetPref(QStringLiteral("MustTypeSongNameToAward"), false);
    MakeSongSet(QStringLiteral("Duo"), {QStringLiteral("One"), QStringLiteral("Two")});
    ASSERT_NE(BeginGame({QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("Duo")), nullptr);
    wndGameHostPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);

    // Without the typed answer, Award on the screen lists the teams at once.
    Click(screen->btnAward());
    wndGameAwardTeam* award = OpenWindow<wndGameAwardTeam>();
    ASSERT_NE(award, nullptr);
    EXPECT_TRUE(IsSheetOf(*award, *screen));
    EXPECT_EQ(PanelShows(*panel), PanelFor("One", "Resume", false));
    // Key 1 gives "One" to Reds at 4 points, and FireDelay moves to "Two", the last song.
    QTest::keyClick(award, Qt::Key_1);
    FireDelay();
    EXPECT_EQ(PanelShows(*panel), PanelFor("Two", "Pause", true));

    panel->btnAward()->click();
    award = OpenWindow<wndGameAwardTeam>();
    ASSERT_NE(award, nullptr);
    // Key 2 gives "Two" to Blues for another 4 points. With no songs left, firing the delay ends
    // the game on a 4–4 tie, so the message lists both teams as winners.
    QTest::keyClick(award, Qt::Key_2);
    FireDelay();
    EXPECT_EQ(messages,
        QStringList("Congratulations teams: Reds, Blues! You have all won in a tie with 4 points.\n\n"
                    "Thanks for playing!"));
    EXPECT_EQ(screen->RemainingText()->text(), "Game Over");
    EXPECT_EQ(PanelShows(*panel).last(), "disabled");
    ExpectTheScreenClosesAndTheNewGameWindowReturns();
}

// Only the game screen must be at least 1024 by 768; the host panel may
// stand on any screen, and an index that names no screen means screen 0.
TEST_F(GameEndToEndTest, BeginChecksTheResolutionOfTheGameScreenOnly)
{
    // Four fake screens side by side with equal full and available areas: 1280x800, 1280x720,
    // 800x600 and 1024x768.
    WindowMetricsVLX::SetScreens(QList<WindowMetricsVLX::ScreenVLX>{
        {QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)},
        {QRect(1280, 0, 1280, 720), QRect(1280, 0, 1280, 720)},
        {QRect(2560, 0, 800, 600), QRect(2560, 0, 800, 600)},
        {QRect(3360, 0, 1024, 768), QRect(3360, 0, 1024, 768)},
    });
    struct Case
    {
        qint32 gameScreen;
        qint32 panelScreen;
        bool refused;
        // The expected corners are those of a centred 1024 by 768 game window and a centred 500 by
        // 364 panel. For example, on screen 0: (1280−1024)/2 = 128 and (800−768)/2 = 16; on screen
        // 2: (800−500)/2 = 150 and (600−364)/2 = 118.
        QPoint screenAt; // the game screen's top left when accepted
        QPoint panelAt;
    };
    // Screen 1 is refused because 720 is below 768, and screen 2 because it is 800x600. Screen 3
    // is exactly 1024x768 and is accepted even though the panel goes on the 800x600 screen.
    // Indexes 7 and −1 name no screen and both fall back to screen 0.
    const QList<Case> cases = {
        {1, 0, true, {}, {}},
        {2, 0, true, {}, {}},
        {3, 2, false, {3360, 0}, {2560 + 150, 118}},
        {7, -1, false, {128, 16}, {390, 218}},
    };
    const QString refusal = "The screen the game window is on must be set to at least 1024x768 resolution.\n\n"
                            "Please increase the resolution and try again.";
    MakeSongSet(QStringLiteral("Duo"), {QStringLiteral("One"), QStringLiteral("Two")});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game screen " << c.gameScreen << ", panel screen " << c.panelScreen);
        CorePreferences::SetPrefsValue(PreferenceKeys::GameScreen, c.gameScreen, false);
        CorePreferences::SetPrefsValue(PreferenceKeys::HostPanelScreen, c.panelScreen, false);
        messages.clear();
        wndGame* game = BeginGame({QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("Duo"));
        if (c.refused) {
            EXPECT_EQ(game, nullptr);
            EXPECT_EQ(messages, QStringList(refusal));
            // A refused Begin leaves the wizard up on its second page, index 1. The wizard is
            // deleted by hand so the next case opens a fresh one.
            ASSERT_TRUE(wizard);
            EXPECT_TRUE(wizard->isVisible());
            EXPECT_EQ(wizard->panGame()->currentIndex(), 1);
            delete wizard.data();
            continue;
        }
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(messages.isEmpty());
        // There are four screens, so only indexes 0 to 3 stand. Any larger index resolves to 0, as
        // does a negative panel index.
        EXPECT_EQ(game->ScreenIndex, c.gameScreen < 4 ? c.gameScreen : 0);
        EXPECT_EQ(game->geometry().topLeft(), c.screenAt);
        wndGameHostPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ScreenIndex, std::max(c.panelScreen, 0));
        EXPECT_EQ(panel->geometry().topLeft(), c.panelAt);
        // Closing and then flushing deferred deletes destroys the game and its panel, so
        // OpenWindow in the next case cannot find them.
        game->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Display scaling makes a screen look smaller to the program than it is: the
// check counts the monitor's own pixels, and the game window then fits the
// screen's logical size with the whole design inside it. Under XWayland the
// compositor scales the whole X screen and alone knows the monitor's pixels;
// Qt's Wayland platform rounds a fractional scale up.
TEST_F(GameEndToEndTest, BeginMeasuresTheGameScreenByItsMonitorsPixels)
{
    enum class Platform { X11, XWayland, Wayland };
    struct Case
    {
        Platform platform;
        // Monitor pixels divided by this give the logical size the program sees.
        double desktopScale; // the compositor's scale of the monitor
        QSize monitor; // its pixels
        // Whether the compositor's monitor list includes the game's monitor. When it stays silent,
        // only the X screen's own size is known.
        bool compositorTells;
        bool accepted;
    };
    const QSize tv(1920, 1080);
    // For example, a 1920x1080 TV at 1.5 looks 1280x720 to the program, yet it is accepted because
    // its own pixels are 1920x1080. A 1280x720 monitor at 1.5 looks 853x480 and is refused,
    // because 1280x720 is below 1024x768. The silent XWayland case at 1.5 is refused because
    // 1280x720 is all that can be measured.
    const QList<Case> cases = {
        {Platform::X11, 1.0, tv, false, true},
        {Platform::X11, 1.0, {1000, 700}, false, false},
        {Platform::X11, 1.0, {1280, 720}, false, false},
        {Platform::X11, 1.5, tv, false, true}, // QT_SCALE_FACTOR
        {Platform::X11, 2.0, tv, false, true},
        {Platform::X11, 3.0, {1000, 700}, false, false},
        {Platform::XWayland, 1.0, tv, true, true},
        {Platform::XWayland, 1.25, tv, true, true},
        {Platform::XWayland, 1.5, tv, true, true},
        {Platform::XWayland, 1.75, tv, true, true},
        {Platform::XWayland, 2.0, tv, true, true},
        {Platform::XWayland, 1.5, {1280, 720}, true, false},
        {Platform::XWayland, 1.0, {800, 600}, true, false},
        {Platform::XWayland, 1.5, tv, false, false}, // no answer: only the X screen's pixels count
        {Platform::Wayland, 1.0, tv, true, true},
        {Platform::Wayland, 1.25, tv, true, true},
        {Platform::Wayland, 1.5, tv, true, true},
        {Platform::Wayland, 1.75, tv, true, true},
        {Platform::Wayland, 2.0, tv, true, true},
        {Platform::Wayland, 1.25, {1280, 720}, true, false},
    };
    MakeSongSet(QStringLiteral("Duo"), {QStringLiteral("One"), QStringLiteral("Two")});
    const QPoint at(1920, 0);
    for (const Case& c : cases) {
        const char* platform = c.platform == Platform::X11 ? "X11"
            : c.platform == Platform::XWayland             ? "XWayland"
                                                           : "Wayland";
        SCOPED_TRACE(testing::Message() << platform << " at " << c.desktopScale << ", " << c.monitor.width() << "x"
                                        << c.monitor.height() << (c.compositorTells ? "" : ", compositor silent"));
        // The logical rectangle starts at (1920, 0), right of a first monitor. Its size is the
        // monitor rounded after division, for example 1920/1.25 = 1536 by 1080/1.25 = 864.
        const QRect logical(
            at, QSize(qRound(c.monitor.width() / c.desktopScale), qRound(c.monitor.height() / c.desktopScale)));
        // Qt's own scale: QT_SCALE_FACTOR on X11, none under XWayland, the whole one above on Wayland.
        const double qtScale = c.platform == Platform::X11 ? c.desktopScale
            : c.platform == Platform::XWayland             ? 1.0
                                                           : std::ceil(c.desktopScale);
        WindowMetricsVLX::SetScreens(QList<WindowMetricsVLX::ScreenVLX>{{logical, logical, qtScale, nullptr}});
        WindowMetricsVLX::SetRunsOnXWayland(c.platform == Platform::XWayland);
        WindowMetricsVLX::SetCompositorPlacesWindows(c.platform == Platform::Wayland);
        // X11 gets no compositor answer at all (nullopt). A telling compositor lists a 1920x1200
        // monitor at the origin plus the game's monitor at (1920, 0). A silent one answers with an
        // empty list.
        WindowMetricsVLX::SetCompositorMonitors(c.platform == Platform::X11 ? std::nullopt
                : c.compositorTells
                ? std::optional(QList<CompositorMonitorsVLX::MonitorVLX>{{{0, 0}, {1920, 1200}}, {at, c.monitor}})
                : std::optional(QList<CompositorMonitorsVLX::MonitorVLX>{}));
        messages.clear();
        wndGame* game = BeginGame({QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("Duo"));
        EXPECT_EQ(game != nullptr, c.accepted);
        EXPECT_EQ(messages,
            c.accepted ? QStringList()
                       : QStringList("The screen the game window is on must be set to at least 1024x768 resolution.\n\n"
                                     "Please increase the resolution and try again."));
        // An accepted game must fit the logical screen, its minimum height must not exceed it, and
        // no control may fall outside the content area at that size.
        if (game != nullptr) {
            EXPECT_TRUE(logical.contains(game->geometry())) << game->width() << "x" << game->height();
            EXPECT_LE(game->minimumHeight(), logical.height());
            EXPECT_EQ(ControlsOutsideContent(*game), QStringList());
            game->close();
        } else
            delete wizard.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Resets the platform overrides here as well as in TearDown, so later cases in other tests see
    // the defaults.
    WindowMetricsVLX::SetRunsOnXWayland(std::nullopt);
    WindowMetricsVLX::SetCompositorPlacesWindows(std::nullopt);
    WindowMetricsVLX::SetCompositorMonitors(std::nullopt);
}

TEST_F(GameEndToEndTest, EachWindowOfAGameStandsOnItsChosenScreen)
{
    SetPref(QStringLiteral("FullScreen"), true);
    SetPref(QStringLiteral("MustTypeSongNameToAward"), false);
    MakeSongSet(QStringLiteral("Duo"), {QStringLiteral("One"), QStringLiteral("Two")});
    // Puts the game on screen 0 and the panel on screen 1, then the other way round. The ASSERT
    // needs two distinct Qt screens, so the test stops where fewer exist.
    for (const qint32 gameIndex : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "game screen " << gameIndex);
        QScreen* gameScreen = WindowMetricsVLX::QtScreenAt(gameIndex);
        QScreen* panelScreen = WindowMetricsVLX::QtScreenAt(1 - gameIndex);
        ASSERT_TRUE(gameScreen != nullptr && panelScreen != nullptr && gameScreen != panelScreen);
        CorePreferences::SetPrefsValue(PreferenceKeys::GameScreen, gameIndex, false);
        CorePreferences::SetPrefsValue(PreferenceKeys::HostPanelScreen, 1 - gameIndex, false);
        wndGame* game = BeginGame({QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("Duo"));
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(game->isFullScreen());
        EXPECT_EQ(game->windowHandle()->screen(), gameScreen);
        wndGameHostPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->windowHandle()->screen(), panelScreen);

        // The dialogs stand over the window they were opened from: inside
        // the game screen, or a window over the panel.
        Click(game->btnAward());
        wndGameAwardTeam* award = OpenWindow<wndGameAwardTeam>();
        ASSERT_NE(award, nullptr);
        EXPECT_TRUE(IsSheetOf(*award, *game));
        award->close();
        panel->btnAward()->click();
        award = OpenWindow<wndGameAwardTeam>();
        ASSERT_NE(award, nullptr);
        EXPECT_EQ(award->windowHandle()->screen(), panelScreen);
        award->close();
        game->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Where the compositor places windows, the panel for the host's screen is a
// console there, full screen, its content as designed in the middle, showing
// the answer at once, its dialogs inside it; elsewhere a floating window.
TEST_F(GameEndToEndTest, OnWaylandThePanelIsAFullScreenConsoleOnTheHostsScreen)
{
    SetPref(QStringLiteral("FullScreen"), true);
    SetPref(QStringLiteral("MustTypeSongNameToAward"), false);
    MakeSongSet(QStringLiteral("Duo"), {QStringLiteral("One"), QStringLiteral("Two")});
    // The game goes on screen 1 and the panel on screen 0, the host's screen, where the console is
    // expected.
    CorePreferences::SetPrefsValue(PreferenceKeys::GameScreen, 1, false);
    CorePreferences::SetPrefsValue(PreferenceKeys::HostPanelScreen, 0, false);
    QScreen* hostScreen = WindowMetricsVLX::QtScreenAt(0);
    struct Platform
    {
        const char* name;
        bool xwayland;
        bool compositorPlaces;
    };
    for (const Platform& platform :
        {Platform{"X11", false, false}, Platform{"XWayland", true, false}, Platform{"Wayland", false, true}}) {
        SCOPED_TRACE(platform.name);
        // Only where the compositor places windows is the panel a full-screen console. On X11 and
        // XWayland it stays a floating window.
        const bool console = platform.compositorPlaces;
        WindowMetricsVLX::SetRunsOnXWayland(platform.xwayland);
        WindowMetricsVLX::SetCompositorPlacesWindows(platform.compositorPlaces);
        QPointer<wndGame> game = BeginGame({QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("Duo"));
        ASSERT_NE(game, nullptr);
        wndGameHostPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->IsConsole(), console);
        EXPECT_EQ(panel->windowState().testFlag(Qt::WindowFullScreen), console);
        EXPECT_EQ(panel->windowHandle()->screen(), hostScreen);
        const auto* content = panel->findChild<QWidget*>(QStringLiteral("content"));
        ASSERT_NE(content, nullptr);
        if (console) {
            // Full screen arrives asynchronously, so this waits for it. Then the designed 500 by
            // 364 content must sit centred in the panel's central widget.
            CANTRELO_WAIT_TRUE(panel->isFullScreen());
            EXPECT_EQ(content->size(), QSize(500, 364));
            EXPECT_EQ(content->geometry().center(), panel->centralWidget()->rect().center());
        }
        EXPECT_FALSE(panel->lblCorrectAnswer()->isHidden()) << "the answer shows at once";
        EXPECT_TRUE(panel->lblOwnScreen()->isHidden());

        // The panel's Award dialog opens inside the panel only on the console. It is cancelled, so
        // no team scores and the game resumes.
        panel->btnAward()->click();
        QPointer<wndGameAwardTeam> award = OpenWindow<wndGameAwardTeam>();
        ASSERT_NE(award, nullptr);
        EXPECT_EQ(IsSheetOf(*award, *panel), console);
        award->CancelButton()->click();
        bool addTeamInside = false;
        // Records whether the modal Add Team dialog stands inside the panel, then dismisses it
        // with Escape so the click can return.
        onModal = [&](WindowVLX& shown) {
            addTeamInside = IsSheetOf(shown, *panel);
            QTest::keyClick(&shown, Qt::Key_Escape);
        };
        panel->btnAddTeam()->click();
        onModal = {};
        EXPECT_EQ(addTeamInside, console);
        // After both dialogs are dismissed, the panel's Award button must be enabled again.
        EXPECT_TRUE(panel->btnAward()->isEnabled());
        game->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Counts the times a window is taken off the screen.
class HideCounter : public QObject
{
public:
    // Installs itself on the window at construction and counts every Hide event that reaches it.
    // Events pass through unchanged.
    explicit HideCounter(QWidget& window) { window.installEventFilter(this); }
    int Hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++Hides;
        return false;
    }
};

// Enter Answer (wrong, then right), Award Team, Add Team and the results all
// stand inside the full-screen game, whatever the window system: the game
// never leaves full screen nor is taken off the screen for them, and the
// panel's commands wait while one is up.
TEST_F(GameEndToEndTest, EveryDialogOfTheGameStandsInsideTheFullScreenGame)
{
    SetPref(QStringLiteral("FullScreen"), true);
    SetPref(QStringLiteral("MustTypeSongNameToAward"), true);
    MakeSongSet(QStringLiteral("Trio"), {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    CorePreferences::SetPrefsValue(PreferenceKeys::HostPanelScreen, 1, false);
    struct Platform
    {
        const char* name;
        bool xwayland;
        bool compositorPlaces;
    };
    for (const Platform& platform :
        {Platform{"X11", false, false}, Platform{"XWayland", true, false}, Platform{"Wayland", false, true}}) {
        SCOPED_TRACE(platform.name);
        WindowMetricsVLX::SetRunsOnXWayland(platform.xwayland);
        WindowMetricsVLX::SetCompositorPlacesWindows(platform.compositorPlaces);
        QPointer<wndGame> game = BeginGame({QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("Trio"));
        ASSERT_NE(game, nullptr);
        CANTRELO_WAIT_TRUE(game->isFullScreen());
        wndGameHostPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        HideCounter gameHides(*game);
        QStringList seen;
        // Records one line per dialog: its object name, whether it is inside the game, whether the
        // game is full screen, and whether the panel's Award is enabled. The whole sequence is
        // compared at the end.
        const auto look = [&](const QWidget& dialog) {
            seen.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(dialog.objectName(), IsSheetOf(dialog, *game) ? "inside" : "outside",
                                game->isFullScreen() ? "full screen" : "windowed",
                                panel->btnAward()->isEnabled() ? "panel steers" : "panel waits"));
        };

        Click(game->btnAward());
        wndGameEnterSongName* guess = OpenWindow<wndGameEnterSongName>();
        ASSERT_NE(guess, nullptr);
        look(*guess);
        messages.clear();
        QTest::keyClicks(guess->txtGuess(), QStringLiteral("two"));
        QTest::keyClick(guess->txtGuess(), Qt::Key_Return);
        EXPECT_EQ(messages, QStringList("Incorrect!\n\nPlease try again!"));
        // Looked at a second time after the wrong guess, to show the guess window kept its place
        // inside the game and the panel still waits.
        look(*guess);
        QTest::keyClicks(guess->txtGuess(), QStringLiteral("one"));
        QTest::keyClick(guess->txtGuess(), Qt::Key_Return);
        wndGameAwardTeam* award = OpenWindow<wndGameAwardTeam>();
        ASSERT_NE(award, nullptr);
        look(*award);
        // Key 1 awards "One" to Reds and closes the picker. After FireDelay the panel's commands
        // come back.
        QTest::keyClick(award, Qt::Key_1);
        EXPECT_EQ(OpenWindow<wndGameAwardTeam>(), nullptr);
        FireDelay();
        EXPECT_TRUE(panel->btnAward()->isEnabled());

        // The modal Add Team dialog is looked at and dismissed with Escape, so no team is added.
        onModal = [&](WindowVLX& shown) {
            look(shown);
            QTest::keyClick(&shown, Qt::Key_Escape);
        };
        Click(game->btnAddTeamPush());
        onModal = {};

        // The panel's own Award Team stands over the panel, on its screen,
        // modal to the whole program; under XWayland it is not the panel's
        // transient, which weston would open under the pointer. The console
        // of a Wayland client holds it inside.
        panel->btnAward()->click();
        award = OpenWindow<wndGameAwardTeam>();
        ASSERT_NE(award, nullptr);
        if (platform.compositorPlaces) {
            EXPECT_TRUE(IsSheetOf(*award, *panel));
        } else {
            EXPECT_TRUE(award->isWindow());
            EXPECT_EQ(award->windowModality(), Qt::ApplicationModal);
            // Under XWayland the dialog has no transient parent. On X11 it is transient for the
            // panel's window. Either way it must lie within the panel's geometry.
            EXPECT_EQ(award->windowHandle()->transientParent(), platform.xwayland ? nullptr : panel->windowHandle());
            EXPECT_TRUE(panel->geometry().contains(award->geometry()));
        }
        award->CancelButton()->click();

        // Reds won "One", so ending now names Reds. The lines seen must be exactly four, all
        // inside, all full screen, all with the panel waiting; the panel's own Award is not among
        // them.
        Click(game->btnEndGamePush());
        EXPECT_TRUE(messages.last().startsWith("Congratulations team \"Reds\""));
        EXPECT_EQ(seen,
            QStringList({"wndGameEnterSongName inside full screen panel waits",
                "wndGameEnterSongName inside full screen panel waits",
                "wndGameAwardTeam inside full screen panel waits", "wndGameAddTeam inside full screen panel waits"}));
        EXPECT_TRUE(game->isFullScreen());
        // Zero hides means no dialog ever took the game off screen.
        EXPECT_EQ(gameHides.Hides, 0);
        game->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowMetricsVLX::SetCompositorPlacesWindows(std::nullopt);
}

// A Wayland compositor may keep the keyboard on the panel the host last
// pressed: its keys answer the dialogs within the game as if typed there.
TEST_F(GameEndToEndTest, TheHostPanelsKeysAnswerTheDialogsWithinTheGame)
{
    SetPref(QStringLiteral("FullScreen"), true);
    SetPref(QStringLiteral("MustTypeSongNameToAward"), true);
    MakeSongSet(QStringLiteral("Trio"), {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    CorePreferences::SetPrefsValue(PreferenceKeys::HostPanelScreen, 1, false);
    // Only the compositor flag is set. Under it, keys sent to the panel are routed to a dialog
    // standing inside the game.
    WindowMetricsVLX::SetCompositorPlacesWindows(true);
    QPointer<wndGame> game = BeginGame({QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("Trio"));
    ASSERT_NE(game, nullptr);
    wndGameHostPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);

    Click(game->btnAward());
    ASSERT_NE(OpenWindow<wndGameEnterSongName>(), nullptr);
    messages.clear();
    // The keys go to the panel, not the guess window, and the wrong guess still reaches the dialog
    // and brings its message.
    QTest::keyClicks(panel, QStringLiteral("two"));
    QTest::keyClick(panel, Qt::Key_Return);
    EXPECT_EQ(messages, QStringList("Incorrect!\n\nPlease try again!"));
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_EQ(OpenWindow<wndGameEnterSongName>(), nullptr);
    // Escape on the panel cancels the guess window, and the game is no longer paused.
    EXPECT_FALSE(game->Game()->IsPaused()) << "Escape cancelled and resumed";

    // Captures the song's worth before the award, because that is what Blues is expected to
    // receive.
    const QString blues = QStringLiteral("Blues=%1").arg(game->Game()->CurrentPoints());
    Click(game->btnAward());
    QTest::keyClicks(panel, QStringLiteral("one"));
    QTest::keyClick(panel, Qt::Key_Return);
    ASSERT_NE(OpenWindow<wndGameAwardTeam>(), nullptr);
    // Key 2 typed on the panel picks Blues in the picker inside the game.
    QTest::keyClick(panel, Qt::Key_2);
    EXPECT_EQ(OpenWindow<wndGameAwardTeam>(), nullptr);
    EXPECT_EQ(Board(*game->Game()), QStringList({blues, "Reds=0"}));

    // With no dialog up the panel's keys are its own.
    FireDelay();
    // With no dialog up, key 1 on the panel does not award anything, so the board is unchanged.
    QTest::keyClick(panel, Qt::Key_1);
    EXPECT_EQ(Board(*game->Game()), QStringList({blues, "Reds=0"}));
    game->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Under XWayland the game screen is mapped on its output first and asks for
// full screen only then; elsewhere it asks at once. Either way its menu bar
// stays hidden. Ended before it is mapped long enough, it never does.
TEST_F(GameEndToEndTest, UnderXWaylandTheGameGoesFullScreenOnceMappedOnItsScreen)
{
    SetPref(QStringLiteral("FullScreen"), true);
    MakeSongSet(QStringLiteral("Duo"), {QStringLiteral("One"), QStringLiteral("Two")});
    CorePreferences::SetPrefsValue(PreferenceKeys::GameScreen, 1, false);
    QScreen* gameScreen = WindowMetricsVLX::QtScreenAt(1);
    ASSERT_NE(gameScreen, nullptr);
    for (const bool xwayland : {false, true}) {
        SCOPED_TRACE(xwayland ? "XWayland" : "X11");
        WindowMetricsVLX::SetRunsOnXWayland(xwayland);
        // Both filters are installed only around BeginGame, so they see just the game screen's
        // first polish and show.
        ShowStateWatch watch;
        MenuBarAtPolish bars;
        qApp->installEventFilter(&watch);
        qApp->installEventFilter(&bars);
        QPointer<wndGame> game = BeginGame({QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("Duo"));
        qApp->removeEventFilter(&bars);
        qApp->removeEventFilter(&watch);
        ASSERT_NE(game, nullptr);
        // Right after Begin, the screen is already full screen except under XWayland, where it
        // first shows as a window.
        EXPECT_EQ(game->isFullScreen(), !xwayland) << "at once only where the window manager keeps the output";
        // Elsewhere it is mapped once, already full screen.
        EXPECT_EQ(watch.shownFullScreen, QList<bool>{!xwayland});
        EXPECT_EQ(game->windowHandle()->screen(), gameScreen);
        // Waits for full screen to arrive, then checks the screen did not change on the way.
        CANTRELO_WAIT_TRUE(game->isFullScreen());
        EXPECT_EQ(game->windowHandle()->screen(), gameScreen);
        // The menu bar added at polish still exists, but it must stay hidden once the game is full
        // screen.
        ASSERT_NE(game->menuWidget(), nullptr);
        EXPECT_FALSE(game->menuWidget()->isVisible());
        game->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    WindowMetricsVLX::SetRunsOnXWayland(true);
    QPointer<wndGame> game = BeginGame({QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("Duo"));
    ASSERT_NE(game, nullptr);
    // Taking the window out of full screen right after Begin, before the delayed request goes out.
    // No state change may follow within 500 ms.
    game->SetFullScreenVLX(false);
    QSignalSpy states(game->windowHandle(), &QWindow::windowStateChanged);
    EXPECT_FALSE(states.wait(500)) << "a window taken out of full screen while it waited stays a window";
    EXPECT_FALSE(game->isFullScreen());
    game->close();
}

} // namespace

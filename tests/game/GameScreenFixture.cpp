/*
 * Sets up the game-screen tests. SetUp swaps the player factory, question asker, dialog maker,
 * new-game hook and modal answer for test versions that record into the fixture, and TearDown
 * deletes the recorded dialogs and the screen and resets all five, plus the window-metrics
 * override and two preferences. Song writes a small media file per song into the temporary folder.
 * StartGame builds the screen, sets up the game, deletes the files marked missing and only then
 * starts the game. The question and delay timers are found by object name under the game and fired
 * by hand after the fake clock is advanced by their period.
 */
#include "GameScreenFixture.h"

#include "core/CorePreferences.h"
#include "core/Questions.h"
#include "core/SmartFolderItemVLX.h"
#include "engine/CNLTimer.h"
#include "game/ButtonCanvas.h"
#include "game/GameCanvas.h"
#include "game/wndGameHostPanel.h"
#include "support/CloseAllWindows.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QFile>
#include <QtWidgets/QLabel>

QStringList ControlsOutsideContent(const wndGame& screen)
{
    const QWidget* controls[] = {screen.ScoreScroller(), screen.Hint1(), screen.Hint2(), screen.Hint3(),
        screen.RemainingText(), screen.btnPause(), screen.btnAward(), screen.btnEndGamePush(), screen.btnAddTeamPush(),
        screen.btnSkipSongPush()};
    // The central widget's own rect starts at the origin, so controls are compared in its
    // coordinates. An empty geometry also counts as outside, so a control shrunk to nothing fails
    // like one that sticks out.
    const QRect content = screen.centralWidget()->rect();
    QStringList outside;
    for (const QWidget* control : controls) {
        if (control->geometry().isEmpty() || !content.contains(control->geometry()))
            outside.append(control->objectName());
    }
    return outside;
}

void GameScreenFixture::SetUp()
{
    // Song writes into this temporary folder, so a folder that could not be made stops the test
    // here.
    ASSERT_TRUE(media.isValid());
    CorePreferences::Load();
    MoviePlayerVLX::SetFactory([] { return std::make_unique<FakeMoviePlayer>(); });
    // The full text of each question goes to onMessage when a test has set one.
    whileAsked = [this](const Question& question) {
        if (onMessage)
            onMessage(FullText(question));
    };
    Questions::SetAsker(Answerer());
    // Dialogs are made as plain 300×100 windows and recorded with their kind and source, so tests
    // can check which dialog was asked for.
    wndGame::SetDialogMaker([this](wndGame::DialogKind kind, CNLGame&, WindowVLX* source) -> WindowVLX* {
        auto* dialog = new WindowVLX();
        dialog->resize(300, 100);
        dialogs.append({kind, source, dialog});
        return dialog;
    });
    // Requests for the new-game window are only counted; no window opens.
    wndGame::SetShowNewGameWindowHook([this] { ++newGameWindowRequests; });
    WindowVLX::SetModalAnswer([](WindowVLX&) {});
}

void GameScreenFixture::TearDown()
{
    // Dialogs are held by QPointer, so one already destroyed gives null here, and deleting null
    // does nothing; the same holds for the screen.
    for (const DialogRequest& request : dialogs)
        delete request.dialog.data();
    delete screen.data();
    CantreloTest::CloseAllWindows(CantreloTest::WindowsToClose::EveryTopLevelWidget);
    WindowVLX::SetModalAnswer({});
    WindowMetricsVLX::SetCompositorPlacesWindows(std::nullopt);
    wndGame::SetShowNewGameWindowHook({});
    wndGame::SetDialogMaker({});
    Questions::SetAsker({});
    MoviePlayerVLX::SetFactory({});
    // Both preferences go back to false, so a test that changed them through SetPref does not
    // affect the next one.
    for (const char* key : {"PauseThemeWhenPausingTimer", "MustTypeSongNameToAward"})
        CorePreferences::SetPrefsValue(QString::fromLatin1(key), false, true);
}

CNLSong GameScreenFixture::Song(const QString& name, bool missing)
{
    CNLSong song;
    song.SongName = name;
    song.Hint1 = name + QStringLiteral(" hint 1");
    song.Hint2 = name + QStringLiteral(" hint 2");
    song.Hint3 = name + QStringLiteral(" hint 3");
    song.Notes = name + QStringLiteral(" notes");
    song.MediaFileName = name + QStringLiteral(".mp3");
    const QString path = media.filePath(song.MediaFileName);
    // A three-byte file is enough for the folder item below to be created over a path that exists.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ID3");
    file.close();
    song.MediaFile = SmartFolderItemVLX::Create(QFileInfo(path));
    // Removed only once every file of the game exists, so that no later file
    // takes over its inode and the reference finds nothing.
    if (missing)
        mToRemove.append(path);
    return song;
}

void GameScreenFixture::StartGame(const QList<CNLSong>& songs, const QStringList& teams)
{
    screen = new wndGame();
    QList<CNLTeam> records;
    for (const QString& name : teams)
        records.append(CNLTeam{name, 0});
    // Setup runs while every song file still exists. The missing ones are deleted after Setup and
    // before Start, so the game starts with those references pointing at nothing.
    ASSERT_TRUE(screen->Game()->Setup(songs, records));
    for (const QString& path : std::as_const(mToRemove))
        QFile::remove(path);
    mToRemove.clear();
    screen->Game()->Start();
    screen->BeginAnimation();
}

wndGameHostPanel* GameScreenFixture::OpenPanel()
{
    auto* panel = new wndGameHostPanel();
    // The panel is tied to the screen, then filled from it, before it is shown.
    panel->wParent = screen.data();
    screen->UpdateAdminPanel(panel);
    panel->show();
    return panel;
}

CNLTimer* GameScreenFixture::QuestionTimer() const
{
    // Only direct children of the game are searched; the result is null when there is no such
    // timer, which Tick and FireDelay assert against.
    return screen->Game()->findChild<CNLTimer*>(QStringLiteral("questionTimer"), Qt::FindDirectChildrenOnly);
}

CNLTimer* GameScreenFixture::DelayTimer() const
{
    return screen->Game()->findChild<CNLTimer*>(QStringLiteral("delayTimer"), Qt::FindDirectChildrenOnly);
}

void GameScreenFixture::Tick()
{
    CNLTimer* timer = QuestionTimer();
    ASSERT_NE(timer, nullptr);
    ASSERT_EQ(timer->Mode(), CNLTimer::TimerMode::Repeating);
    // The period is in seconds and the clock in milliseconds, so a 0.5 s period moves the clock
    // 500 ms before the timer's action runs as if it had fired.
    clock.Advance(timer->Period() * 1000.0);
    timer->Event_Action();
}

void GameScreenFixture::TickSeconds(int seconds)
{
    // Two ticks make a second at 500 ms each. A fatal assertion inside Tick returns only from
    // Tick, so the loop checks HasFatalFailure to stop.
    for (int i = 0; i < seconds * 2; ++i) {
        Tick();
        if (HasFatalFailure())
            return;
    }
}

void GameScreenFixture::FireDelay()
{
    CNLTimer* timer = DelayTimer();
    ASSERT_NE(timer, nullptr);
    // The delay timer must be one-shot; it is fired like Tick, with the clock advanced by its
    // period first.
    ASSERT_EQ(timer->Mode(), CNLTimer::TimerMode::Once);
    clock.Advance(timer->Period() * 1000.0);
    timer->Event_Action();
}

FakeMoviePlayer* GameScreenFixture::Player() const
{
    // The cast relies on the player having come from the factory set in SetUp.
    return static_cast<FakeMoviePlayer*>(screen->movGameSong());
}

void GameScreenFixture::SetPref(const QString& key, bool value)
{
    CorePreferences::SetPrefsValue(key, value, false);
}

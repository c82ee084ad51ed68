#pragma once

#include "core/PictureVLX.h"
#include "engine/CNLGame.h"
#include "game/GameScreenScale.h"
#include "game/PreparedPictures.h"
#include "game/TickerPicture.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

class ButtonCanvas;
class GameCanvas;
class MoviePlayerVLX;
class QLabel;
class QPainter;
class QScreen;
class QTimer;
class wndGameHostPanel;

// The game screen: the window that shows a running game to the room. It owns
// the engine (Game), plays the current song, shows the hints as they come,
// the songs remaining, a score ticker across the top and five image buttons
// along the bottom (pause with the countdown, award with the points still to
// win, end game, add team, skip song), and pushes its state into its host
// control panel after every engine event but ShowHint. After the game it
// shows the results, closes itself and asks for the New Game window. Its
// dialogs and messages are sheets inside it (SheetHostVLX), so that they
// stand above the game, full screen or not, on every window system.
//
// The game creation sets ScreenIndex, fits the window to its screen, places
// it, sets up and starts Game(), calls BeginAnimation, shows the window and,
// for full screen, calls SetFullScreenVLX(true). Where the screen (or the
// window on it) is smaller than the design of 1024 × 768, the whole design is
// scaled down to fit.
class wndGame : public WindowVLX
{
    Q_OBJECT

public:
    // The engine control of the window; lives and dies with it.
    class Game final : public CNLGame
    {
    public:
        using CNLGame::CNLGame;
    };

    // Which in-game dialog the screen asks for.
    enum class DialogKind { EnterSongName, AwardTeam, AddTeam };
    // Makes a dialog of that kind for the engine, with wParent = source,
    // after its Setup; the screen shows it. Installed once by the program.
    using DialogMaker = std::function<WindowVLX*(DialogKind kind, CNLGame& game, WindowVLX* source)>;
    static void SetDialogMaker(DialogMaker maker);

    // What brings the New Game window back after a finished game. Installed
    // once by the program; the closing timer calls it only when no other
    // game screen is open, any other close of the screen only when no other
    // window of the program is left.
    static void SetShowNewGameWindowHook(std::function<void()> hook);

    explicit wndGame(QWidget* parent = nullptr);
    ~wndGame() override;

    // Index of the screen that the game creation placed the window on.
    int ScreenIndex = 0;

    // The control accessors.
    class Game* Game() const;
    QTimer* Timer1() const;
    ButtonCanvas* btnPause() const;
    GameCanvas* ScoreScroller() const;
    QTimer* AnimTimer() const;
    ButtonCanvas* btnAward() const;
    // Null while the media backend warms up for the first game of a run.
    MoviePlayerVLX* movGameSong() const;
    QLabel* Hint1() const;
    QLabel* Hint2() const;
    QLabel* Hint3() const;
    ButtonCanvas* btnSkipSongPush() const;
    ButtonCanvas* btnAddTeamPush() const;
    ButtonCanvas* btnEndGamePush() const;
    QTimer* tmrAutoCloseWindow() const;
    QLabel* RemainingText() const;

    // Starts the score ticker; called once, after the engine has started.
    void BeginAnimation();
    // Writes the game's state into panel, or into this screen's open host
    // panel when panel is null; does nothing without one.
    void UpdateAdminPanel(wndGameHostPanel* panel = nullptr);
    // Opens the award dialogs within source (this screen or a host panel).
    void AwardPoints(WindowVLX* source);
    // Shows the Add Team dialog modally over source (this screen or a host
    // panel; this screen when null), then redraws the ticker.
    void AddTeam(WindowVLX* source = nullptr);
    // Pauses a running game or resumes a paused one.
    void TogglePause();

    // Full screen with the menu bar hidden, or back to a window with it.
    // Under XWayland a shown window goes full screen only once it has been
    // mapped on its own output, which it then keeps.
    void SetFullScreenVLX(bool fullScreen);
    bool WantsFullScreenVLX() const override { return mFullScreenWanted; }
    // Shows the window where it stands, full screen when asked: where a
    // window goes full screen on its own output only once it is mapped
    // there (XWayland), after it is shown, else before.
    void ShowOnItsScreen(bool fullScreen);
    // While the monitor of its screen is away (unplugged, switched to another
    // input) the screen is hidden and its game paused; a monitor that comes
    // back, or a new one, takes it again, full screen as before, the game
    // waiting for the host's Resume.
    bool IsAwayFromItsScreen() const;

    // Takes the available size of the window's screen: the minimum size never
    // exceeds it, and a window larger than it shrinks to the fitted design.
    // Called again whenever the window moves to another screen.
    void FitToScreen(const QSize& available);

    // The ticker's lines, "name: points" in team order; a name too long for
    // a strip of the given width is shortened with an ellipsis, the points
    // never.
    static QStringList ScoreLines(const QList<CNLTeam>& teams, int stripWidth);

    // The ticker's state, for the host's eyes and for tests: its picture
    // with both members drawn, and as its strip has drawn it.
    int Offset() const;
    const PictureVLX* ScorePic();
    const TickerPicture* Ticker() const;

    // The digit pictures; nil (an empty optional) for anything but one digit.
    static std::optional<PictureVLX> PictureForNumber(const QString& digit);
    static std::optional<PictureVLX> PictureForNumber(qint32 n);

    // The engine event handlers and the controls' handlers.
    void Game_SongChanged(const CNLSong& song);
    void Game_GameOver(bool aborted);
    void Game_ShowHint(const QString& hint);
    void Game_Paused();
    void Game_Resumed();
    void Game_RevealAnswer(bool correct);
    void Timer1_Action();
    void btnPause_Paint(QPainter& g);
    void btnPause_Action();
    void ScoreScroller_Paint(QPainter& g);
    void ScoreScroller_Open();
    void AnimTimer_Action();
    void btnAward_Paint(QPainter& g);
    void btnAward_Action();
    void btnSkipSongPush_Action();
    void btnSkipSongPush_Paint(QPainter& g);
    void btnAddTeamPush_Action();
    void btnAddTeamPush_Paint(QPainter& g);
    void btnEndGamePush_Action();
    void btnEndGamePush_Paint(QPainter& g);
    void tmrAutoCloseWindow_Action();

protected:
    void AddMenuHandlers() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void CreateControls0();
    void Event_Paint(QPainter& g);
    void Event_GameClose();
    void LayoutControls();
    void FitMinimumSize();
    void GoFullScreenOnceMapped();
    void ScreenChanged(QScreen* screen);
    void FollowScreens();
    void LeaveGoneScreen();
    QScreen* ScreenToReturnTo() const;
    void ReturnTo(QScreen* screen);
    void InstallSheets();
    bool ShowsSheet() const;
    void UpdateTickerImage();
    wndGameHostPanel* FindGameHostPanel() const;
    void SetCommandButtonsEnabled(bool enabled);
    double DrawScale() const;
    void MakeSongPlayer();
    void PlaySong(quint64 songSerial);
    void SongFileFailed(quint64 songSerial);
    void WaitForSound();
    void SongHeard(int heardForMs);
    void ShowDialogWithin(WindowVLX* dialog, WindowVLX* source);
    void ShowNewGameWindowIfAlone();

    class Game* mGame = nullptr;
    QTimer* mTimer1 = nullptr;
    ButtonCanvas* mBtnPause = nullptr;
    GameCanvas* mScoreScroller = nullptr;
    QTimer* mAnimTimer = nullptr;
    ButtonCanvas* mBtnAward = nullptr;
    // Null until the media backend's warm-up ends.
    std::unique_ptr<MoviePlayerVLX> mMovGameSong;
    QLabel* mHint1 = nullptr;
    QLabel* mHint2 = nullptr;
    QLabel* mHint3 = nullptr;
    // The hint lines taken since the song began, filled from the top down.
    int mHintLinesFilled = 0;
    ButtonCanvas* mBtnSkipSongPush = nullptr;
    ButtonCanvas* mBtnAddTeamPush = nullptr;
    ButtonCanvas* mBtnEndGamePush = nullptr;
    QTimer* mTmrAutoCloseWindow = nullptr;
    QLabel* mRemainingText = nullptr;

    int mOffset = 0;
    std::unique_ptr<TickerPicture> mScorePic;
    // What the countdown and the points last drew, so the timed refresh
    // repaints them only when it changed.
    struct CountdownFace
    {
        bool paused = false;
        qint32 seconds = -1;
        friend bool operator==(const CountdownFace&, const CountdownFace&) = default;
    };
    CountdownFace mPauseDrawn;
    qint32 mPointsDrawn = -1;
    // Counts the songs shown, so a late media failure finds its own song.
    quint64 mSongSerial = 0;
    // The file of the current song as it was handed to the player.
    QString mSongPath;
    // The current song is to start once the player is made.
    bool mSongWaitsForPlayer = false;
    // The media warm-up waits for this screen's first frame.
    bool mHoldsWarmUp = false;
    // The host's pause stopped the music; a song opened meanwhile waits for the resume.
    bool mThemePausedByHost = false;
    // Starts the question's clock when the player has not reported the song's sound in time.
    QTimer* mSoundWait = nullptr;
    // Set by the closing timer, which asks for the New Game window itself.
    bool mClosingAfterGame = false;
    // The available size of the window's screen; invalid until known.
    QSize mScreenArea;
    // How the design fits the content area, as last laid out.
    GameScreenScale mScale;
    // The bar's tiles as drawn at that scale.
    PreparedPictures mBarPictures;
    // The screen the window stands on, as the program put it there or the
    // host moved it; null once Qt has removed it.
    QPointer<QScreen> mHomeScreen;
    bool mAway = false;
    // The screens still there when the window went away: none of them is
    // one that comes back.
    QList<QPointer<QScreen>> mScreensLeftBehind;
    // Polls for the window's mapping before it asks for full screen.
    QTimer* mFullScreenWait = nullptr;
    bool mFullScreenWanted = false;
    int mMappedPolls = 0;
    int mWaitPolls = 0;
};

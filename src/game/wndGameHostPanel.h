#pragma once

#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class wndGame;

// The host control panel: a small floating window for the host's own screen.
// It shows the current song's answer, all three hints and the notes, and
// steers its game screen with End Game, Add Team, Pause/Resume, Skip Song and
// Award. It keeps no game state: the game screen writes into it through
// wndGame::UpdateAdminPanel. While the window system has it on the game
// screen's output, where the room would read it, it shows neither answer,
// hints nor notes, only a line asking to drag it to the host's own screen.
// It stays on a screen that remains when its own goes. Where the compositor
// places windows itself, the panel for another screen than the game's is a
// console: full screen on the screen asked for, its content at its designed
// size centred on a plain backdrop, its dialogs standing inside it.
class wndGameHostPanel : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndGameHostPanel(QWidget* parent = nullptr);
    ~wndGameHostPanel() override;

    // The game screen this panel belongs to; set before the panel is first
    // updated and shown, never changed.
    QPointer<wndGame> wParent;
    int ScreenIndex = 0;

    QPushButton* btnEndGame() const;
    QPushButton* btnPause() const;
    QFrame* sepMain(int index) const;
    QPushButton* btnAward() const;
    QPushButton* btnAddTeam() const;
    QPushButton* btnSkipSong() const;
    QLabel* lblSmallInfo(int index) const;
    QLabel* lblCorrectAnswer() const;
    QLabel* lblFirstHint() const;
    QLabel* lblSecondHint() const;
    QLabel* lblThirdHint() const;
    QLabel* lblNotes() const;

    QLabel* lblOwnScreen() const;

    // Follows the screens of the panel and its game from now on (showing
    // does it too): the answer shows only while they differ. Logs, once per
    // run, when the window system has put the panel on the game screen's
    // output although another was chosen for it (a Wayland compositor
    // places normal windows itself).
    void WatchItsScreen();
    // Shows the panel, as a console where the compositor places windows.
    void ShowOnItsScreen();
    bool IsConsole() const;
    // When the panel's screen has gone, moves it to one that remains, the
    // game screen's last; once its game screen has left a screen that went,
    // it stands alone, no longer hidden with it.
    void FollowScreens();

    void btnEndGame_Action();
    void btnPause_Action();
    void btnAward_Action();
    void btnAddTeam_Action();
    void btnSkipSong_Action();

protected:
    void AddMenuHandlers() override;
    bool event(QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void CreateControls0();
    void CheckItsScreen();
    bool SharesTheGameScreen() const;
    void ShowTheAnswer(bool shown);
    void BecomeConsole();

    QPushButton* mBtnEndGame = nullptr;
    QPushButton* mBtnPause = nullptr;
    QFrame* mSepMain[3] = {};
    QPushButton* mBtnAward = nullptr;
    QPushButton* mBtnAddTeam = nullptr;
    QPushButton* mBtnSkipSong = nullptr;
    QLabel* mLblSmallInfo[5] = {};
    QLabel* mLblCorrectAnswer = nullptr;
    QLabel* mLblFirstHint = nullptr;
    QLabel* mLblSecondHint = nullptr;
    QLabel* mLblThirdHint = nullptr;
    QLabel* mLblNotes = nullptr;
    QLabel* mLblOwnScreen = nullptr;
    // Holds the answer back for a moment after showing where the compositor
    // tells the panel's output only once it has placed the window.
    QTimer* mPlacementWait = nullptr;
    bool mConsole = false;
};

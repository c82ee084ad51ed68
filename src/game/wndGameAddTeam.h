#pragma once

#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>

class CNLGame;
class QPushButton;
class TextFieldUndo;

// The dialog that adds a team in the middle of a game. It asks for one name
// and refuses an empty one or one that a team already has (letter case
// ignored), with the New Game window's messages for the same faults. The
// question clock stands still while it is open: Setup pauses a running game,
// and both buttons, or a close from outside, resume only what Setup paused.
// The game screen shows it modally (a sheet within the screen, an
// application-modal dialog over the host panel) and redraws its ticker
// afterwards.
class wndGameAddTeam : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndGameAddTeam(QWidget* parent = nullptr);

    // Stores the engine and pauses the game unless it is paused. Call once,
    // before showing.
    void Setup(CNLGame* game);

    QPushButton* PushButton1() const { return mAdd; }
    QPushButton* PushButton2() const { return mCancel; }
    TextFieldUndo* txtTeamName() const { return mName; }

    // True when Setup paused the game, so that closing resumes it.
    bool Resume = false;

private:
    void PushButton1_Action();
    void PushButton2_Action();

    QPointer<CNLGame> Game;
    QPushButton* mAdd = nullptr;
    QPushButton* mCancel = nullptr;
    TextFieldUndo* mName = nullptr;
};

#pragma once

#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>

class CNLGame;
class QLabel;
class QPushButton;
class TextFieldUndo;

// The dialog in which the answer a team gave is typed before points may be
// awarded. A right answer (compared by AnswerMatcher) opens the Award Team
// dialog within the same parent window and closes this one, leaving the game
// paused; a wrong one says "Incorrect!" and lets the answer be typed again.
// Setup pauses a running game; Cancel resumes only what Setup paused.
// Modal (within the game screen, a sheet over it), so nothing else can steer
// the game meanwhile.
class wndGameEnterSongName : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndGameEnterSongName(QWidget* parent = nullptr);

    // Stores the engine, pauses the game unless it is paused, fits the field
    // and the label to their fonts and focuses the field. Call after wParent
    // is set, before showing.
    void Setup(CNLGame* game);

    static QString CleanSongName(const QString& text);

    QPushButton* btnCancel() const { return mCancel; }
    QPushButton* btnGuess() const { return mGuess; }
    TextFieldUndo* txtGuess() const { return mGuessField; }
    QLabel* lblGuess() const { return mLabel; }

    void setVisible(bool visible) override;

    bool Resume = false;
    // The window this dialog, and the Award Team dialog after it, is shown within.
    QPointer<QWidget> wParent;

private:
    void btnCancel_Action();
    void btnGuess_Action();

    QPointer<CNLGame> Game;
    QLabel* mLabel = nullptr;
    TextFieldUndo* mGuessField = nullptr;
    QPushButton* mCancel = nullptr;
    QPushButton* mGuess = nullptr;
};

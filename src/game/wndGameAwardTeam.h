#pragma once

#include "ui/windows/WindowVLX.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>

class CNLGame;

// One large button of the Award Team dialog: its Index is the position of
// its team in the game's team order.
class AwardTeamButton : public QPushButton
{
    Q_OBJECT

public:
    AwardTeamButton(qint32 index, QWidget* parent);

    // "N: " and the team's name, the name shortened with an ellipsis where
    // the whole caption would not fit: the number always shows.
    void SetTeamCaption(const QString& name);

    qint32 Index = 0;
};

// The dialog in which the host says which team named the song that plays:
// one button per team ("1: " and the name; the digit keys 1 to 9 choose the
// first nine), and Cancel (also Escape, Backspace and Delete). The question
// clock stands still while it is open: Setup pauses a running game and
// Cancel resumes only what Setup paused; an award goes straight on to the
// next song. Modal (within the game screen, a sheet over it), so nothing else
// can steer the game meanwhile.
class wndGameAwardTeam : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndGameAwardTeam(QWidget* parent = nullptr);

    // Stores the engine, pauses the game unless it is paused, makes one
    // button per team and fits the height. Call once, before showing.
    void Setup(CNLGame* game);
    // Awards the current song to the team at that position, then closes.
    void AwardTeam(qint32 index);

    QPushButton* CancelButton() const { return mCancelButton; }
    // The button of the team at that position; nullptr when there is none.
    AwardTeamButton* TeamButton(qint32 index) const;
    qint32 TeamButtonCount() const { return qint32(mTeamButtons.size()); }

    void setVisible(bool visible) override;

    // True when Setup paused the game, so that Cancel resumes it.
    bool Resume = false;
    // The window the dialog is shown within; set by the opener.
    QPointer<QWidget> wParent;

protected:
    // Digit keys award, Escape, Backspace and Delete cancel; true when the
    // key was used.
    bool Event_KeyDown(const QString& key, int code);
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CancelButton_Action();
    void TeamButton_Action(AwardTeamButton* button);
    void CancelAward();
    AwardTeamButton* AddTeamButton(qint32 index);

    QPointer<CNLGame> Game;
    QPushButton* mCancelButton = nullptr;
    QList<AwardTeamButton*> mTeamButtons;
};

/*
 * A dialog that asks for a new team's name. Setup pauses the game's timer unless it is already
 * paused, and keeps whether to resume it. Add checks the name against the current teams' names,
 * adds the team, resumes and closes. Cancel, or a close from the window manager, resumes and
 * closes. Without a Game, nothing is added or resumed.
 */
#include "game/wndGameAddTeam.h"

#include "core/GlobalMethods.h"
#include "engine/CNLGame.h"
#include "game/GameDialogSupport.h"
#include "game/TeamNameRules.h"
#include "ui/controls/edit/TextFieldUndo.h"

#include <QtWidgets/QPushButton>

wndGameAddTeam::wndGameAddTeam(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndGameAddTeam"));
    // A fixed client size of 489 × 88.
    GameDialogSupport::ApplyDialogSettings(*this, QStringLiteral("Add Team"), 489, 88);
    auto* content = new QWidget(this);
    setCentralWidget(content);

    mAdd = new QPushButton(QStringLiteral("Add Team"), content);
    mAdd->setObjectName(QStringLiteral("PushButton1"));
    mAdd->setGeometry(367, 48, 102, 20);
    mCancel = new QPushButton(QStringLiteral("Cancel"), content);
    mCancel->setObjectName(QStringLiteral("PushButton2"));
    mCancel->setGeometry(275, 48, 80, 20);
    mName = new TextFieldUndo(content);
    mName->setObjectName(QStringLiteral("txtTeamName"));
    mName->setGeometry(20, 14, 449, 22);
    // Enter triggers Add and Escape triggers Cancel.
    SetDefaultButtonVLX(mAdd);
    SetCancelButtonVLX(mCancel);
    setTabOrder(mName, mCancel);
    setTabOrder(mCancel, mAdd);
    mName->setFocus();

    connect(mAdd, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(mCancel, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    // A close from outside (the window manager's close button) is a Cancel.
    connect(this, &WindowVLX::Close, this, [this] { PushButton2_Action(); });
}

void wndGameAddTeam::Setup(CNLGame* game)
{
    Game = game;
    // Resume holds what PauseUnlessPaused returns; the timer is resumed only when it is true.
    Resume = GameDialogSupport::PauseUnlessPaused(game);
}

void wndGameAddTeam::PushButton1_Action()
{
    const QString name = mName->text();
    QStringList existing;
    // With no Game the list stays empty.
    for (qint32 i = 0; Game && i < Game->TeamCount(); ++i) {
        if (const auto team = Game->TeamAtIndex(i))
            existing.append(team->Name);
    }
    if (const auto fault = TeamNameRules::CheckNewName(name, existing)) {
        // The message box runs its own loop, during which the dialog may be deleted; the focus is
        // restored only if it still exists.
        QPointer<wndGameAddTeam> self(this);
        GlobalMethods::MsgBoxVLX(GameSetupMessages::Text(*fault), false, true);
        if (self) {
            mName->setFocus();
            mName->selectAll();
        }
        return;
    }
    if (Game)
        Game->AddTeam(name);
    if (Resume && Game)
        Game->ResumeTimer();
    // Cleared before close, so a Close that runs PushButton2_Action does not resume the timer a
    // second time.
    Resume = false;
    close();
}

void wndGameAddTeam::PushButton2_Action()
{
    if (Resume && Game)
        Game->ResumeTimer();
    Resume = false;
    if (!bClosedForSure)
        close();
}

#pragma once

#include "core/SidebarListboxModel.h"
#include "engine/CNLTeam.h"
#include "game/GameSetReader.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class SidebarListbox;
class TriviaSetReader;
class UtilityButtonBar;

// The New Game window, the program's home window. Its first page takes the
// team names, typed in place in a list; its second lists the trivia sets of
// the user's data folder and of "Local Support" beside the program. "Begin"
// hands over to CreateGame, which checks the choices, opens the game screen
// (and the host control panel when it is enabled) and closes the window.
// Apart from creating the user's empty sets folder it only reads listings.
class wndGameSetup : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndGameSetup(QWidget* parent = nullptr);

    QPushButton* btnNext() const { return mNext; }
    QPushButton* btnCancel() const { return mCancel; }
    QWidget* cvsAppIcon() const { return mAppIcon; }
    QLabel* lblBigInfo(int index) const;
    QLabel* lblSmallInfo(int index) const;
    QStackedWidget* panGame() const { return mPages; }
    UtilityButtonBar* barTeam() const { return mBarTeam; }
    UtilityButtonBar* btnDeleteTeam() const { return mDeleteTeam; }
    UtilityButtonBar* btnAddTeam() const { return mAddTeam; }
    SidebarListbox* lstTeams() const { return mTeams; }
    SidebarListbox* lstTriviaSet() const { return mTriviaSets; }
    QPushButton* btnPrevious() const { return mPrevious; }

    // Fills the set list; called once on a new window, before it is shown.
    void ConfigureControls();
    // Rebuilds the set list, keeping the chosen set selected while it is listed.
    void ReloadTriviaSetList();

private:
    void CreateControls();
    QLabel* AddLabel(
        QWidget* parent, const QString& name, const QRect& geometry, const QString& text, bool small, bool bold);

    void btnNext_Action();
    void btnCancel_Action();
    void btnDeleteTeam_Action();
    void btnAddTeam_Action();
    void lstTeams_Change();
    bool lstTeams_KeyDown(const QString& key);
    void btnPrevious_Action();

    void RemoveSelectedTeams();
    void CreateGame();
    // Opens the game screen for the set as read, or says why not.
    void BeginGame(const QString& setFolder, const QList<CNLTeam>& teams, const GameSetReader::Result& set);
    void ProcessTriviaSetFolder(const QString& folder, bool create);
    // The framework's modal alert: a stop-icon question with Yes and No, or a
    // message with OK; true for Yes (and for OK).
    static bool Alert(const QString& text, bool question);

    QPushButton* mNext = nullptr;
    QPushButton* mCancel = nullptr;
    QWidget* mAppIcon = nullptr;
    QLabel* mBigInfo = nullptr;
    QLabel* mSmallInfo[4] = {};
    QStackedWidget* mPages = nullptr;
    UtilityButtonBar* mBarTeam = nullptr;
    UtilityButtonBar* mDeleteTeam = nullptr;
    UtilityButtonBar* mAddTeam = nullptr;
    // The rows of the two lists.
    SidebarListboxModel mTeamRows;
    SidebarListboxModel mTriviaSetRows;
    SidebarListbox* mTeams = nullptr;
    SidebarListbox* mTriviaSets = nullptr;
    QPushButton* mPrevious = nullptr;
    // The read of a large set while it runs.
    QPointer<TriviaSetReader> mSetReader;
};

#pragma once

#include "ui/windows/WindowVLX.h"

class CanvasVLX;
class HTMLViewerVLX;
class QCheckBox;
class QLabel;
class QPainter;
class QPushButton;
struct Question;
class QStackedWidget;
class SetupMouseLabel;
class TextAreaUndo;
class wndInitialSetup_lblBigInfo;
class wndInitialSetup_lblSmallInfo;

// The first-run setup assistant, shown modally at start-up until it has been
// finished once. It leads through four panes in order: Introduction, Release
// Notes (the bundle's release-notes page), License Agreement (which must be
// accepted in the agreement sheet before going on) and Additional (two option
// boxes). "Done" on the last pane stores "CompletedInitialSetup" and closes
// the window; any other close asks whether to quit the program or to resume.
class wndInitialSetup : public WindowVLX
{
    Q_OBJECT

public:
    // The content area's size, fixed.
    static constexpr int kContentWidth = 621;
    static constexpr int kContentHeight = 418;

    explicit wndInitialSetup(QWidget* parent = nullptr);
    ~wndInitialSetup() override;

    // Fills the texts and the check boxes and shows pane 0; called once,
    // before the window is shown.
    void ConfigureControls();

    // The end-user agreement was accepted; set only by the agreement sheet.
    bool HasAgreed = false;
    // The quit-or-resume question while it is open; nullptr otherwise.
    const Question* wMsg = nullptr;

    // The pane shown, 0 to 3.
    int CurrentPane() const { return currentIndex; }

    // The address of the product's support page, which the help link shows.
    static QString SupportPageURL();
    // The page shown when the release notes cannot be read.
    static QString ReleaseNotesUnavailablePage();

    QPushButton* btnForward() const { return mBtnForward; }
    QPushButton* btnBack() const { return mBtnBack; }
    QLabel* lblIntroduction() const { return mLblIntroduction; }
    QLabel* lblLicenseAgreement() const { return mLblLicenseAgreement; }
    QLabel* lblAdditional() const { return mLblAdditional; }
    CanvasVLX* cvsIntroduction() const { return mCvsIntroduction; }
    CanvasVLX* cvsLicenseAgreement() const { return mCvsLicenseAgreement; }
    CanvasVLX* cvsAdditional() const { return mCvsAdditional; }
    QStackedWidget* panMain() const { return mPanMain; }
    TextAreaUndo* txtSLA() const { return mTxtSLA; }
    wndInitialSetup_lblSmallInfo* lblSmallInfo(int index) const;
    QCheckBox* chkSUCheckAtStartup() const { return mChkSUCheckAtStartup; }
    QLabel* lblSUDescrition() const { return mLblSUDescrition; }
    QCheckBox* chkDebugEnabled() const { return mChkDebugEnabled; }
    QWidget* cvsAppIcon() const { return mCvsAppIcon; }
    QLabel* lblApplicationName() const { return mLblApplicationName; }
    wndInitialSetup_lblBigInfo* lblBigInfo(int index) const;
    SetupMouseLabel* lblHelpURL() const { return mLblHelpURL; }
    SetupMouseLabel* lblAppVersion() const { return mLblAppVersion; }
    CanvasVLX* cvsReleaseNotes() const { return mCvsReleaseNotes; }
    QLabel* lblReleaseNotes() const { return mLblReleaseNotes; }
    HTMLViewerVLX* htmlPage() const { return mHtmlPage; }

protected:
    bool CancelClose() override;

private:
    // The window's properties and its controls (wndInitialSetupLayout.cpp).
    void Layout();
    void CreateControls();
    void CreateControls0();
    void CreateControls1();

    void btnForward_Action();
    void btnBack_Action();
    void chkSUCheckAtStartup_Action();
    void chkDebugEnabled_Action();
    bool lblHelpURL_MouseDown(int x, int y);
    void lblHelpURL_MouseUp(int x, int y);
    bool lblAppVersion_MouseDown(int x, int y);
    void Event_Paint(QPainter& g);
    void ChangePane(int index);
    void LoadReleaseNotes();
    // Asks whether to quit or resume; true for Quit.
    bool AskQuitOrResume();

    int currentIndex = 0;
    bool assigningValues = false;
    bool Finished = false;

    CanvasVLX* mContent = nullptr;
    QPushButton* mBtnForward = nullptr;
    QPushButton* mBtnBack = nullptr;
    QLabel* mLblIntroduction = nullptr;
    QLabel* mLblLicenseAgreement = nullptr;
    QLabel* mLblAdditional = nullptr;
    CanvasVLX* mCvsIntroduction = nullptr;
    CanvasVLX* mCvsLicenseAgreement = nullptr;
    CanvasVLX* mCvsAdditional = nullptr;
    QStackedWidget* mPanMain = nullptr;
    TextAreaUndo* mTxtSLA = nullptr;
    QCheckBox* mChkSUCheckAtStartup = nullptr;
    QLabel* mLblSUDescrition = nullptr;
    wndInitialSetup_lblSmallInfo* mLblSmallInfo0 = nullptr;
    QCheckBox* mChkDebugEnabled = nullptr;
    QWidget* mCvsAppIcon = nullptr;
    QLabel* mLblApplicationName = nullptr;
    wndInitialSetup_lblBigInfo* mLblBigInfo0 = nullptr;
    wndInitialSetup_lblBigInfo* mLblBigInfo1 = nullptr;
    SetupMouseLabel* mLblHelpURL = nullptr;
    // The support page that the help link shows and opens.
    QString mHelpURL;
    SetupMouseLabel* mLblAppVersion = nullptr;
    CanvasVLX* mCvsReleaseNotes = nullptr;
    QLabel* mLblReleaseNotes = nullptr;
    HTMLViewerVLX* mHtmlPage = nullptr;
};

#pragma once

#include "ui/windows/WindowVLX.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

// The warning shown at start-up on a system older than the program
// supports: "Quit" ends the process at once, "Continue..." goes on
// launching. Closing stores the "Continue to show this warning" box as
// "ShowUnsupportedWarning", so by default the warning comes once.
class wndSuggestUpgrade : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndSuggestUpgrade(QWidget* parent = nullptr);

    // Replaces ending the process (given the exit code); an empty function
    // restores the immediate exit.
    void SetExit(std::function<void(int exitCode)> exit);

    QWidget* cvsAppIcon() const { return mCvsAppIcon; }
    QLabel* lblBigBoldInfo() const { return mLblBigBoldInfo; }
    QLabel* lblSmallInfo() const { return mLblSmallInfo; }
    QCheckBox* chkTigerWarning() const { return mChkTigerWarning; }
    QPushButton* btnQuit() const { return mBtnQuit; }
    QPushButton* btnSubmitReport() const { return mBtnSubmitReport; }

protected:
    bool CancelClose() override;

private:
    void btnQuit_Action();
    void btnSubmitReport_Action();

    QWidget* mCvsAppIcon = nullptr;
    QLabel* mLblBigBoldInfo = nullptr;
    QLabel* mLblSmallInfo = nullptr;
    QCheckBox* mChkTigerWarning = nullptr;
    QPushButton* mBtnQuit = nullptr;
    QPushButton* mBtnSubmitReport = nullptr;
    std::function<void(int)> mExit;
};

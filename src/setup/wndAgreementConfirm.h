#pragma once

#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>

class QPushButton;
class wndAgreementConfirm_lblBigInfo;
class wndInitialSetup;

// The sheet that the setup assistant shows when Continue is pressed on its
// License Agreement pane before the agreement was accepted: Read License
// goes back to the text, Agree records the acceptance in the assistant,
// Disagree stores the setup as not completed and asks the assistant to
// close. The creator sets wParent before showing it; a sheet is used once.
class wndAgreementConfirm : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndAgreementConfirm(QWidget* parent = nullptr);

    QPointer<wndInitialSetup> wParent;

    wndAgreementConfirm_lblBigInfo* lblBigInfo(int index) const;
    QPushButton* btnReadLicense() const { return mBtnReadLicense; }
    QPushButton* btnAgree() const { return mBtnAgree; }
    QPushButton* btnDisagree() const { return mBtnDisagree; }

private:
    void Layout();
    void CreateControls();
    void CreateControls0();

    void btnReadLicense_Action();
    void btnAgree_Action();
    void btnDisagree_Action();

    wndAgreementConfirm_lblBigInfo* mLblBigInfo0 = nullptr;
    wndAgreementConfirm_lblBigInfo* mLblBigInfo1 = nullptr;
    QPushButton* mBtnReadLicense = nullptr;
    QPushButton* mBtnAgree = nullptr;
    QPushButton* mBtnDisagree = nullptr;
};

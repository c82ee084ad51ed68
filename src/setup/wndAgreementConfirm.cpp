/*
 * Builds the agreement sheet's two texts and three buttons and carries out the buttons' choices.
 * The constructor runs Layout before CreateControls because the controls are placed in the central
 * widget that Layout creates. Every button closes the sheet; only Agree and Disagree act on the
 * assistant held in wParent, and when wParent is empty they do no more than close.
 */
#include "setup/wndAgreementConfirm.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "setup/SetupLabels.h"
#include "setup/wndInitialSetup.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtWidgets/QPushButton>

namespace {

} // namespace

wndAgreementConfirm::wndAgreementConfirm(QWidget* parent)
    : WindowVLX(parent)
{
    Layout();
    CreateControls();
}

void wndAgreementConfirm::Layout()
{
    setObjectName(QStringLiteral("wndAgreementConfirm"));
    SetFrameType(FrameTypeVLX::Sheet);
    SetHasCloseBoxVLX(false);
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    IncludeInWindowMenu = false;
    setWindowTitle(QString());
    // 505 by 178 holds the texts at 22 and 76 and the button row from 138 to 158, leaving 20
    // pixels below it, the same as the left margin.
    resize(505, 178);
    SetResizeableVLX(false);
    setCentralWidget(new QWidget(this));
}

void wndAgreementConfirm::CreateControls()
{
    CreateControls0();
}

void wndAgreementConfirm::CreateControls0()
{
    QWidget* content = centralWidget();
    QFont bold = UniversalExtension::SystemFontVLX();
    bold.setBold(true);
    mLblBigInfo0 = MakeSetupLabel<wndAgreementConfirm_lblBigInfo>(content, QStringLiteral("lblBigInfo"),
        QStringLiteral("To continue the initial setup for this software you must agree to the terms of the software "
                       "license agreement."),
        QRect(20, 22, 465, 34), bold, Qt::AlignLeft, true, 0);
    mLblBigInfo1 = MakeSetupLabel<wndAgreementConfirm_lblBigInfo>(content, QStringLiteral("lblBigInfo"),
        QStringLiteral("Click agree to continue or click Disagree to cancel setup and quit the software."),
        QRect(20, 76, 465, 34), UniversalExtension::SystemFontVLX(), Qt::AlignLeft, true, 1);
    mBtnReadLicense = PlacedPushButtonVLX(content, QStringLiteral("btnReadLicense"), QStringLiteral("Read License"),
        QRect(20, 138, 119, 20), UniversalExtension::SystemFontVLX());
    // Disagree spans 283 to 378 and Agree spans 390 to 485, so the row ends at the texts' right
    // edge (20 + 465).
    mBtnAgree = PlacedPushButtonVLX(content, QStringLiteral("btnAgree"), QStringLiteral("Agree"),
        QRect(390, 138, 95, 20), UniversalExtension::SystemFontVLX());
    mBtnDisagree = PlacedPushButtonVLX(content, QStringLiteral("btnDisagree"), QStringLiteral("Disagree"),
        QRect(283, 138, 95, 20), UniversalExtension::SystemFontVLX());
    connect(mBtnReadLicense, &QPushButton::clicked, this, &wndAgreementConfirm::btnReadLicense_Action);
    connect(mBtnAgree, &QPushButton::clicked, this, &wndAgreementConfirm::btnAgree_Action);
    connect(mBtnDisagree, &QPushButton::clicked, this, &wndAgreementConfirm::btnDisagree_Action);
}

// Indices 0 and 1 are the two texts that share the name lblBigInfo; any other index gives nullptr.
wndAgreementConfirm_lblBigInfo* wndAgreementConfirm::lblBigInfo(int index) const
{
    switch (index) {
    case 0:
        return mLblBigInfo0;
    case 1:
        return mLblBigInfo1;
    default:
        return nullptr;
    }
}

void wndAgreementConfirm::btnReadLicense_Action()
{
    // Only the sheet closes; HasAgreed stays false, so the assistant stays on its License
    // Agreement pane with the text in view.
    close();
}

void wndAgreementConfirm::btnAgree_Action()
{
    // HasAgreed is set before the sheet closes, so the assistant, which checks it again once the
    // modal sheet returns, moves on to its last pane.
    if (wParent)
        wParent->HasAgreed = true;
    close();
}

void wndAgreementConfirm::btnDisagree_Action()
{
    // The setup is stored as not completed first, then the sheet closes before the assistant is
    // asked to close; the assistant's close handling decides whether it actually goes.
    CorePreferences::SetPrefsValue(PreferenceKeys::CompletedInitialSetup, false, false);
    close();
    if (wParent)
        wParent->close();
}

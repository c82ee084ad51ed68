/*
 * Builds a fixed-size modal window whose controls sit at absolute positions inside one central
 * widget, then wires its two buttons. Quit passes exit code 0 to the function given to SetExit, or
 * ends the process itself when none is set. Continue only closes the window. CancelClose stores
 * the check box as the ShowUnsupportedWarning preference and returns false, so the close goes
 * ahead.
 */
#include "setup/wndSuggestUpgrade.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "ui/windows/ApplicationIconCanvasFactory.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <unistd.h>

wndSuggestUpgrade::wndSuggestUpgrade(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndSuggestUpgrade"));
    SetFrameType(FrameTypeVLX::MovableModal);
    SetHasCloseBoxVLX(false);
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    setWindowTitle(QStringLiteral("Unsupported Operating System"));
    // Every control below fits inside 458 by 186. The text column runs from x 96 to 442 (96 +
    // 346), and Continue... ends at 438 (333 + 105).
    resize(458, 186);
    SetResizeableVLX(false);
    connect(this, &WindowVLX::Open, this, [this] { SetWindowCenterVLX(); });

    auto* content = new QWidget(this);
    setCentralWidget(content);
    mCvsAppIcon = CreateApplicationIconCanvasVLX(content);
    mCvsAppIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    mCvsAppIcon->setGeometry(20, 14, 64, 64);
    mCvsAppIcon->setFocusPolicy(Qt::NoFocus);
    QFont bold = UniversalExtension::SystemFontVLX();
    bold.setBold(true);
    LabelStyleVLX style{
        .Font = bold, .Alignment = Qt::AlignLeft | Qt::AlignTop, .MultiLine = true, .TextColor = QColor(Qt::black)};
    mLblBigBoldInfo = PlacedLabelVLX(content, QStringLiteral("lblBigBoldInfo"),
        QStringLiteral("This application is not supported on this version of your operating system."),
        QRect(96, 14, 346, 34), style);
    // Only the font changes, so the second label keeps the first one's alignment, wrapping and
    // black text.
    style.Font = UniversalExtension::SmallSystemFontVLX();
    mLblSmallInfo = PlacedLabelVLX(content, QStringLiteral("lblSmallInfo"),
        QStringLiteral("Please check the system requirements. Launch will continue; however, keep in mind, some "
                       "features may simply not work or cause the program to become unstable."),
        QRect(96, 54, 346, 42), style);
    mChkTigerWarning =
        PlacedCheckBoxVLX(content, QStringLiteral("chkTigerWarning"), QStringLiteral("Continue to show this warning"),
            QRect(96, 108, 346, 18), false, UniversalExtension::SmallSystemFontVLX());
    mBtnQuit = PlacedPushButtonVLX(content, QStringLiteral("btnQuit"), QStringLiteral("Quit"), QRect(96, 146, 69, 20));
    mBtnSubmitReport = PlacedPushButtonVLX(
        content, QStringLiteral("btnSubmitReport"), QStringLiteral("Continue..."), QRect(333, 146, 105, 20));
    connect(mBtnQuit, &QPushButton::clicked, this, &wndSuggestUpgrade::btnQuit_Action);
    connect(mBtnSubmitReport, &QPushButton::clicked, this, &wndSuggestUpgrade::btnSubmitReport_Action);
}

void wndSuggestUpgrade::SetExit(std::function<void(int)> exit)
{
    mExit = std::move(exit);
}

void wndSuggestUpgrade::btnQuit_Action()
{
    // Every preference was stored when it was set, so nothing is lost.
    if (mExit) {
        // With a function set, ending is left to it and the _exit below is skipped. Otherwise
        // _exit ends the process at once, with no atexit handlers, static destructors or further
        // Qt events, so CancelClose does not store the check box on that path.
        mExit(0);
        return;
    }
    ::_exit(0);
}

void wndSuggestUpgrade::btnSubmitReport_Action()
{
    // Continue does nothing but close the window.
    close();
}

bool wndSuggestUpgrade::CancelClose()
{
    // The box is read at close time, so its last state is what gets stored.
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowUnsupportedWarning, mChkTigerWarning->isChecked(), false);
    return false;
}

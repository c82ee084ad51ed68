// The setup assistant's window and controls as they are before
// ConfigureControls fills them. Positions are in the content area's
// coordinates, also for the controls on the pages of panMain.
#include "setup/wndInitialSetup.h"

#include "setup/EndUserAgreement.h"
#include "setup/SetupLabels.h"
#include "ui/controls/drawn/CanvasVLX.h"
#include "ui/controls/edit/HTMLViewerVLX.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/windows/ApplicationIconCanvasFactory.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace {

// panMain's place in content coordinates; OnPage subtracts its corner to turn content coordinates
// into page coordinates.
const QRect kPanMain(181, 37, 418, 336);

// The system font at a size given on the 13-point scale of the design.
QFont SystemFontAt(double points, bool bold)
{
    // The design's 13 points map onto whatever size the system font has.
    QFont font = UniversalExtension::SystemFontVLX();
    // A font with no point size, such as one sized in pixels, keeps its size and only gets the
    // weight; otherwise 12 on an 11-point system font gives 11 * 12 / 13, about 10.15 points.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * points / 13.0);
    font.setBold(bold);
    return font;
}

QFont SmallSystemFont()
{
    return UniversalExtension::SmallSystemFontVLX();
}

// A control on a page of panMain, placed by content coordinates.
QRect OnPage(int left, int top, int width, int height)
{
    // For example content point 193, 112 lies at 12, 75 on a page, since panMain's corner is 181,
    // 37.
    return QRect(QPoint(left, top) - kPanMain.topLeft(), QSize(width, height));
}

QLabel* MakeStepLabel(QWidget* parent, const QString& name, const QString& text, int top)
{
    // Step labels sit at x 41, right of the marks at 23, and their tops are 25 pixels apart (60,
    // 85, 110, 135).
    QLabel* label = MakeSetupLabel<QLabel>(
        parent, name, text, QRect(41, top, 128, 17), SystemFontAt(12, true), Qt::AlignLeft, false);
    // Black while enabled; a disabled step keeps the style's greyed text.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

CanvasVLX* MakeStepMark(QWidget* parent, const QString& name, int top)
{
    // An 11-pixel square that ChangePane paints through its backdrop; its top is 3 below its
    // label's, for example 63 beside 60, which centres it on the 17-pixel line.
    auto* mark = new CanvasVLX(parent);
    mark->setObjectName(name);
    mark->setGeometry(23, top, 11, 11);
    mark->setFocusPolicy(Qt::NoFocus);
    return mark;
}

} // namespace

wndInitialSetup::wndInitialSetup(QWidget* parent)
    : WindowVLX(parent)
{
    // Layout must run first, since it creates mContent, the parent of every control that
    // CreateControls places.
    Layout();
    CreateControls();
}

void wndInitialSetup::Layout()
{
    setObjectName(QStringLiteral("wndInitialSetup"));
    SetFrameType(FrameTypeVLX::Document);
    SetHasCloseBoxVLX(true);
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    setWindowTitle(QStringLiteral("First Time Setup"));
    // The window is sized to the content area, so the content-area coordinates used below are also
    // the window's layout.
    resize(kContentWidth, kContentHeight);
    SetResizeableVLX(false);
    // Shown without a parent window, so centred on the main screen.
    connect(this, &WindowVLX::Open, this, [this] { SetWindowCenterVLX(); });
    // Modal over the whole program, like the items it disables, File > Close
    // stays off; the close box asks whether to quit or resume.
    connect(this, &WindowVLX::EnableMenuItems, this, [] {
        // This runs on each EnableMenuItems, so the item is turned off again whenever the menus
        // are refreshed; when no such item is found nothing is done.
        if (QAction* close = MenuItemVLX(MenuCommandVLX::FileClose))
            close->setEnabled(false);
    });
    // The content paints the sidebar and the pane's backdrop itself.
    mContent = new CanvasVLX(this);
    mContent->setObjectName(QStringLiteral("content"));
    setCentralWidget(mContent);
    // Event_Paint receives the content's painter, so everything it draws is in content
    // coordinates.
    connect(mContent, &CanvasVLX::Paint, this, &wndInitialSetup::Event_Paint);
}

void wndInitialSetup::CreateControls()
{
    CreateControls0();
    CreateControls1();
}

void wndInitialSetup::CreateControls0()
{
    QWidget* content = mContent;
    // Continue spans 506 to 599 and so ends at panMain's right edge (181 + 418); Go Back spans 406
    // to 494, 12 pixels to its left.
    mBtnForward =
        PlacedPushButtonVLX(content, QStringLiteral("btnForward"), QStringLiteral("Continue"), QRect(506, 380, 93, 20));
    mBtnBack =
        PlacedPushButtonVLX(content, QStringLiteral("btnBack"), QStringLiteral("Go Back"), QRect(406, 380, 88, 20));
    // Hidden at first because pane 0 has no way back; ChangePane shows it on every later pane.
    mBtnBack->setVisible(false);
    connect(mBtnForward, &QPushButton::clicked, this, &wndInitialSetup::btnForward_Action);
    connect(mBtnBack, &QPushButton::clicked, this, &wndInitialSetup::btnBack_Action);

    // The Release Notes label and mark at 85 and 88 are made in CreateControls1 and fill the gap
    // between these.
    mLblIntroduction = MakeStepLabel(content, QStringLiteral("lblIntroduction"), QStringLiteral("Introduction"), 60);
    mLblLicenseAgreement =
        MakeStepLabel(content, QStringLiteral("lblLicenseAgreement"), QStringLiteral("License Agreement"), 110);
    mLblAdditional = MakeStepLabel(content, QStringLiteral("lblAdditional"), QStringLiteral("Additional"), 135);
    mCvsIntroduction = MakeStepMark(content, QStringLiteral("cvsIntroduction"), 63);
    mCvsLicenseAgreement = MakeStepMark(content, QStringLiteral("cvsLicenseAgreement"), 113);
    mCvsAdditional = MakeStepMark(content, QStringLiteral("cvsAdditional"), 138);

    // panMain holds only three pages, Introduction, License Agreement and Additional; the Release
    // Notes pane is the HTML viewer outside the stack.
    mPanMain = new QStackedWidget(content);
    mPanMain->setObjectName(QStringLiteral("panMain"));
    mPanMain->setGeometry(kPanMain);
    for (int page = 0; page < 3; ++page)
        mPanMain->addWidget(new QWidget(mPanMain));
    mPanMain->setCurrentIndex(0);
    QWidget* introduction = mPanMain->widget(0);
    QWidget* agreement = mPanMain->widget(1);
    QWidget* additional = mPanMain->widget(2);

    mTxtSLA = new TextAreaUndo(agreement);
    mTxtSLA->setObjectName(QStringLiteral("txtSLA"));
    // The page's own corner, 181, 37, maps to 0, 0, so the licence text fills the page's width and
    // all but its bottom 5 pixels, 331 of 336.
    mTxtSLA->setGeometry(OnPage(181, 37, 418, 331));
    mTxtSLA->SetStyled(true);
    mTxtSLA->SetMultiLine(true);
    mTxtSLA->setReadOnly(true);
    mTxtSLA->setLineWrapMode(QTextEdit::WidgetWidth);
    mTxtSLA->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mTxtSLA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTxtSLA->setFrameShape(QFrame::NoFrame);
    mTxtSLA->setAttribute(Qt::WA_MacShowFocusRect, false);
    mTxtSLA->setFont(UniversalExtension::SystemFontVLX());
    mTxtSLA->SetKeepSelectionOnLosingFocus(false);
    QPalette palette = mTxtSLA->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    mTxtSLA->setPalette(palette);
    // The licence text is set once here; an unreadable resource leaves the area empty.
    mTxtSLA->SetText(EndUserAgreement::Text());

    // Starts unchecked; ConfigureControls sets it from the stored preference with assigningValues
    // on, so the toggled handler writes nothing then.
    mChkSUCheckAtStartup = PlacedCheckBoxVLX(additional, QStringLiteral("chkSUCheckAtStartup"),
        QStringLiteral("Automatically check for product updates"), OnPage(193, 112, 394, 20), false,
        UniversalExtension::SystemFontVLX());
    connect(mChkSUCheckAtStartup, &QCheckBox::toggled, this, &wndInitialSetup::chkSUCheckAtStartup_Action);
    // The description sits 25 pixels under its check box and 20 pixels further right, in line with
    // the box's text.
    mLblSUDescrition = MakeSetupLabel<QLabel>(additional, QStringLiteral("lblSUDescrition"),
        QStringLiteral("Uses the active internet connection, if available, to contact our web site to inform you if "
                       "a new version is available."),
        OnPage(213, 137, 374, 28), SmallSystemFont(), Qt::AlignLeft, true);
    // Describes the debugging box, which sits above the updates box on the page: its text is at
    // 74, 25 pixels under that box at 49.
    mLblSmallInfo0 = MakeSetupLabel<wndInitialSetup_lblSmallInfo>(additional, QStringLiteral("lblSmallInfo"),
        QStringLiteral("May expose alpha/beta features, expose hidden features, log more information to the "
                       "console, and report more errors."),
        OnPage(213, 74, 374, 28), SmallSystemFont(), Qt::AlignLeft, true, 0);
    mChkDebugEnabled = PlacedCheckBoxVLX(additional, QStringLiteral("chkDebugEnabled"),
        QStringLiteral("Enable extra debugging options"), OnPage(193, 49, 394, 20), false,
        UniversalExtension::SystemFontVLX());
    connect(mChkDebugEnabled, &QCheckBox::toggled, this, &wndInitialSetup::chkDebugEnabled_Action);

    mCvsAppIcon = CreateApplicationIconCanvasVLX(introduction);
    mCvsAppIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    mCvsAppIcon->setGeometry(OnPage(354, 49, 64, 64));
    mCvsAppIcon->setFocusPolicy(Qt::NoFocus);
    // Placeholder text that ConfigureControls replaces with the program's name.
    mLblApplicationName = MakeSetupLabel<QLabel>(introduction, QStringLiteral("lblApplicationName"),
        QStringLiteral("APPLICATION NAME"), OnPage(193, 122, 394, 16), SystemFontAt(12, true), Qt::AlignHCenter, false);
    mLblBigInfo0 = MakeSetupLabel<wndInitialSetup_lblBigInfo>(introduction, QStringLiteral("lblBigInfo"),
        QStringLiteral("This appears to be the first time this application has been launched on this computer. "
                       "Before we begin, please complete the steps in this setup assistant."),
        OnPage(193, 170, 394, 48), SystemFontAt(12, false), Qt::AlignLeft, true, 0);
}

void wndInitialSetup::CreateControls1()
{
    QWidget* content = mContent;
    QWidget* introduction = mPanMain->widget(0);
    // CreateControls0 must run first, since this takes panMain's page 0, which it created.
    mLblBigInfo1 = MakeSetupLabel<wndInitialSetup_lblBigInfo>(introduction, QStringLiteral("lblBigInfo"),
        QStringLiteral("Help is available at any time from the Help menu in the menu bar, and on our support web "
                       "site at the address below."),
        OnPage(193, 230, 394, 32), SystemFontAt(12, false), Qt::AlignLeft, true, 1);

    QFont link = SystemFontAt(12, false);
    link.setUnderline(true);
    // The address is kept so that a click opens the same address the label shows.
    mHelpURL = SupportPageURL();
    mLblHelpURL = MakeSetupLabel<SetupMouseLabel>(
        introduction, QStringLiteral("lblHelpURL"), mHelpURL, OnPage(193, 274, 394, 16), link, Qt::AlignLeft, false);
    // The same blue as kLinkColour, the resting colour that MouseUp restores.
    QPalette blue = mLblHelpURL->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    mLblHelpURL->setPalette(blue);
    mLblHelpURL->setCursor(Qt::PointingHandCursor);
    // The label is a descendant of this window through its page and the content, so it never
    // outlives the captured this.
    mLblHelpURL->MouseDown = [this](int x, int y) { return lblHelpURL_MouseDown(x, y); };
    mLblHelpURL->MouseUp = [this](int x, int y) { lblHelpURL_MouseUp(x, y); };

    // Placeholder that ConfigureControls replaces with the version text; only presses are handled
    // here, and MouseUp stays unset.
    mLblAppVersion = MakeSetupLabel<SetupMouseLabel>(introduction, QStringLiteral("lblAppVersion"),
        QStringLiteral("Version ^0"), OnPage(193, 144, 394, 16), SmallSystemFont(), Qt::AlignHCenter, false);
    mLblAppVersion->MouseDown = [this](int x, int y) { return lblAppVersion_MouseDown(x, y); };

    // The mark at 88 is 3 below its label at 85, the same as the other steps.
    mCvsReleaseNotes = MakeStepMark(content, QStringLiteral("cvsReleaseNotes"), 88);
    mLblReleaseNotes = MakeStepLabel(content, QStringLiteral("lblReleaseNotes"), QStringLiteral("Release Notes"), 85);

    // Out of sight below the content area until the Release Notes pane moves it.
    mHtmlPage = new HTMLViewerVLX(content);
    mHtmlPage->setObjectName(QStringLiteral("htmlPage"));
    // y 427 lies below the 418-pixel content height, and 418 by 331 matches the licence text's
    // size on a page, so when moved to panMain's corner the viewer covers the same area.
    mHtmlPage->setGeometry(0, 427, 418, 331);
    mHtmlPage->raise();
}

wndInitialSetup_lblSmallInfo* wndInitialSetup::lblSmallInfo(int index) const
{
    // Only index 0 exists; every other index gives nullptr.
    return index == 0 ? mLblSmallInfo0 : nullptr;
}

wndInitialSetup_lblBigInfo* wndInitialSetup::lblBigInfo(int index) const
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

/*
 * Builds a message box window with the program's icon, a bold heading, a smaller explanation and
 * an OK button, all placed at fixed pixel bounds. FillAndSizeVLX must run after the texts are
 * known: it stacks the explanation under the heading and the button under both, then sets the
 * height and centres the box. An explanation too tall for the screen is moved into a scroll area.
 * MsgBoxOwnerVLX objects form a stack through the file-level pointer and their mOuter links;
 * Current, OwnerOfNewBox and WindowSpokenFor read that stack before falling back to the window
 * list.
 */
#include "ui/windows/MsgBoxWindowVLX.h"

#include "ui/windows/ApplicationIconCanvasFactory.h"
#include "ui/windows/LabelFitVLX.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace {

// Head of the stack of living MsgBoxOwnerVLX objects; each one links to the one it replaced.
MsgBoxOwnerVLX* gInnermostOwner = nullptr;

} // namespace

MsgBoxOwnerVLX::MsgBoxOwnerVLX(WindowVLX* owner)
    : mOwner(owner)
    , mOuter(gInnermostOwner)
{
    // Push: owners must be destroyed in reverse order of construction, as scoped locals are, so
    // that each pop restores the right head.
    gInnermostOwner = this;
}

MsgBoxOwnerVLX::~MsgBoxOwnerVLX()
{
    gInnermostOwner = mOuter;
}

WindowVLX* MsgBoxOwnerVLX::Current()
{
    for (const MsgBoxOwnerVLX* owner = gInnermostOwner; owner != nullptr; owner = owner->mOuter) {
        // A QPointer goes null when its window is deleted, so an owner whose window is gone is
        // skipped and an outer one answers.
        if (owner->mOwner)
            return owner->mOwner.data();
    }
    return nullptr;
}

MsgBoxWindowVLX::MsgBoxWindowVLX(FrameTypeVLX frame, bool closeBox, QWidget* parent)
    : WindowVLX(parent)
{
    SetFrameType(frame);
    SetHasCloseBoxVLX(closeBox);
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    setWindowTitle(QString());
    // Right edges line up at 451, which leaves a 24-pixel margin in 475: the labels at 104 + 347
    // and the button at 371 + 80.
    resize(475, 106);
    SetResizeableVLX(false);

    auto* content = new QWidget(this);
    setCentralWidget(content);
    mIcon = CreateApplicationIconCanvasVLX(content);
    mIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    mIcon->setGeometry(24, 15, 64, 64);
    QFont bold = UniversalExtension::SystemFontVLX();
    bold.setBold(true);
    LabelStyleVLX style{.Font = bold,
        .Alignment = Qt::AlignLeft | Qt::AlignTop,
        .MultiLine = true,
        .Interaction = Qt::TextSelectableByMouse};
    mHeader = PlacedLabelVLX(
        content, QStringLiteral("lblHeader"), QStringLiteral("lblHeader"), QRect(104, 15, 347, 17), style);
    // Only the font changes, so the explanation keeps the heading's alignment, wrapping and mouse
    // selection.
    style.Font = UniversalExtension::SmallSystemFontVLX();
    mDescription = PlacedLabelVLX(
        content, QStringLiteral("lblDescription"), QStringLiteral("lblDescription"), QRect(104, 40, 347, 14), style);
    mDismiss = new QPushButton(QStringLiteral("OK"), content);
    mDismiss->setObjectName(QStringLiteral("btnDismiss"));
    mDismiss->setGeometry(371, 66, 80, 20);
    SetDefaultButtonVLX(mDismiss);
    connect(mDismiss, &QPushButton::clicked, this, &MsgBoxWindowVLX::btnDismiss_Action);
}

QWidget* MsgBoxWindowVLX::cvsAppIcon() const
{
    return mIcon;
}

QLabel* MsgBoxWindowVLX::lblHeader() const
{
    return mHeader;
}

QLabel* MsgBoxWindowVLX::lblDescription() const
{
    return mDescription;
}

QPushButton* MsgBoxWindowVLX::btnDismiss() const
{
    return mDismiss;
}

void MsgBoxWindowVLX::Event_Open()
{
    // Set before the base class's opening runs.
    IncludeInWindowMenu = false;
    WindowVLX::Event_Open();
}

void MsgBoxWindowVLX::btnDismiss_Action()
{
    close();
}

QScrollArea* MsgBoxWindowVLX::DescriptionScroller() const
{
    return mScroller;
}

void MsgBoxWindowVLX::FillAndSizeVLX(const QString& heading, const QString& explanation)
{
    if (!heading.isEmpty()) {
        // Word wrap cannot break a long file name: it is elided in the
        // middle, and the tool tip gives the whole heading.
        const QString shown =
            LabelFitVLX::ElideLongWords(heading, mHeader->fontMetrics(), mHeader->contentsRect().width());
        mHeader->setText(shown);
        mHeader->setToolTip(shown == heading ? QString() : heading);
        // The label keeps its width and takes the height its wrapped text needs; the explanation
        // then starts 8 pixels below it, so a 17-pixel heading at 15 puts it at 40.
        mHeader->resize(mHeader->width(), UniversalExtension::GetBestHeightVLX(mHeader));
        mDescription->move(mDescription->x(), mHeader->y() + mHeader->height() + 8);
    } else {
        mHeader->hide();
        // With no heading, the explanation takes the heading's place at y 15.
        mDescription->move(mDescription->x(), mHeader->y());
    }
    mDescription->setText(explanation);
    mDescription->resize(mDescription->width(), UniversalExtension::GetBestHeightVLX(mDescription));
    const QRect area = ScreenArea();
    // With a 20-pixel button this is 52: the gap above the button, the button and the bottom
    // margin.
    const int buttonBelow = 12 + mDismiss->height() + 20;
    // Zero when there is no screen, which turns off the scrolling below.
    const int tallest = area.isEmpty() ? 0 : area.height() - TitleBarAllowanceVLX();
    // Example: tallest 778, explanation at 40 and 900 high gives 40 + 900 + 52 = 992 > 778, so it
    // scrolls.
    if (tallest > 0 && mDescription->y() + mDescription->height() + buttonBelow > tallest) {
        // The explanation scrolls in the room that the heading and the
        // button leave; the label keeps its width and its whole height.
        const QPoint at = mDescription->pos();
        mScroller = new QScrollArea(centralWidget());
        mScroller->setObjectName(QStringLiteral("scrDescription"));
        mScroller->setFrameShape(QFrame::NoFrame);
        mScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Not resizable, so the label keeps its computed size and wrapping; the extra width makes
        // room for the bar.
        mScroller->setWidgetResizable(false);
        mScroller->setWidget(mDescription);
        const int barWidth = mScroller->verticalScrollBar()->sizeHint().width();
        // The room never drops below the button's height. Traced: max(20, 778 − 40 − 52) = 686,
        // the button goes to 40 + 686 + 12 = 738, and the window to 738 + 40 = 778.
        const int roomHeight = std::max(mDismiss->height(), tallest - at.y() - buttonBelow);
        mScroller->setGeometry(at.x(), at.y(), mDescription->width() + barWidth, roomHeight);
        mScroller->show();
        mDismiss->move(mDismiss->x(), mScroller->y() + mScroller->height() + 12);
    } else {
        const int belowText = mDescription->y() + mDescription->height() + 12;
        const int belowIcon = mIcon->y() + mIcon->height() + 12;
        // Short text still clears the icon: 15 + 64 + 12 = 91, so a 14-line explanation at 40
        // (bottom 66) puts the button at 91.
        mDismiss->move(mDismiss->x(), std::max(belowText, belowIcon));
    }
    SetHeight(mDismiss->y() + mDismiss->height() + 20);
    // Over the window it speaks for; on its screen when that is not shown.
    if (const WindowVLX* over = WindowSpokenFor(); over != nullptr && over->isVisible())
        CentreOverVLX(over);
    else
        CentreOn(area);
}

WindowVLX* MsgBoxWindowVLX::OwnerOfNewBox()
{
    if (WindowVLX* owner = MsgBoxOwnerVLX::Current())
        return owner;
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (WindowVLX* window : windows) {
        // Message boxes are skipped, so one box never owns another.
        if (window->isVisible() && !window->bClosedForSure && qobject_cast<MsgBoxWindowVLX*>(window) == nullptr)
            return window;
    }
    return nullptr;
}

// The owner (MsgBoxOwnerVLX), else the window the box was made for, else the
// frontmost other window; nullptr for none.
const WindowVLX* MsgBoxWindowVLX::WindowSpokenFor() const
{
    if (const WindowVLX* owner = MsgBoxOwnerVLX::Current())
        return owner;
    // The parent's top-level window, when that is a WindowVLX.
    if (const auto* parent =
            parentWidget() != nullptr ? qobject_cast<const WindowVLX*>(parentWidget()->window()) : nullptr)
        return parent;
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (const WindowVLX* window : windows) {
        // Unlike OwnerOfNewBox, this may pick another message box.
        if (window != this && window->isVisible())
            return window;
    }
    return nullptr;
}

// The available area of the screen of the window spoken for, else of the
// main screen.
QRect MsgBoxWindowVLX::ScreenArea() const
{
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    // An empty rect means no screen: the height is not capped and CentreOn does nothing.
    if (screens.isEmpty())
        return {};
    const WindowVLX* over = WindowSpokenFor();
    const int index = over != nullptr ? over->ScreenIndexVLX() : 0;
    // An index outside the list, such as a negative one, falls back to the first screen.
    return screens.at(index >= 0 && index < screens.size() ? index : 0).Available;
}

void MsgBoxWindowVLX::CentreOn(const QRect& area)
{
    if (area.isEmpty())
        return;
    const int titleBar = TitleBarAllowanceVLX();
    SetLeft(area.x() + (area.width() - Width()) / 2);
    // The title bar is counted in the centring, and the top is kept at least one title bar below
    // the area's top. Example: area 0..800, allowance 22, height 131 gives (800 − 131 + 22) / 2 =
    // 345.
    SetTop(std::max(area.y() + titleBar, area.y() + (area.height() - Height() + titleBar) / 2));
}

wndMsgBoxModal::wndMsgBoxModal(QWidget* parent)
    : MsgBoxWindowVLX(FrameTypeVLX::MovableModal, false, parent)
{
}

wndMsgBox::wndMsgBox(QWidget* parent)
    : MsgBoxWindowVLX(FrameTypeVLX::Document, true, parent)
{
}

void wndMsgBox::Show(bool)
{
    // The argument is ignored: the box comes forward even when a caller passes false.
    WindowVLX::Show(true);
}

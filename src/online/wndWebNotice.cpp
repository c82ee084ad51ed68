/*
 * Builds and runs a resizable window that shows one web notice as HTML. Each control is placed
 * through Place, which records its design rectangle and the edges it is anchored to. An event
 * filter on the content widget relays them out from that record on every resize. Done and Ignore
 * add the notice's number to the matching preference list before closing; Remind Me Later only
 * closes. The announcements check box writes its preference unless AssigningValues is raised, as
 * it is while the window is being filled.
 */
#include "online/wndWebNotice.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "online/WebNoticeLists.h"
#include "ui/controls/edit/HTMLViewerVLX.h"
#include "ui/windows/ApplicationIconCanvasFactory.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 475;

} // namespace

wndWebNotice::wndWebNotice(QWidget* parent)
    : WindowVLX(parent)
{
    // A document frame with close, minimise and maximise boxes, and resizable, so the anchored
    // layout below is needed.
    SetFrameType(FrameTypeVLX::Document);
    SetHasCloseBoxVLX(true);
    SetHasMinimizeBoxVLX(true);
    SetHasMaximizeBoxVLX(true);
    SetResizeableVLX(true);
    setWindowTitle(QString());

    auto* content = new QWidget(this);
    mContent = content;
    // The design size is the content's: a menu bar in the window comes on top.
    content->setMinimumSize(kDesignWidth, kDesignHeight);
    setCentralWidget(content);
    setMaximumSize(32000, 32000);
    resize(kDesignWidth, kDesignHeight);

    // Place returns the widget it was given, so creating and positioning can share one statement.
    mAppIcon =
        Place(CreateApplicationIconCanvasVLX(content), QStringLiteral("cvsAppIcon"), {20, 14, 64, 64}, Left | Top);
    mDone = new QPushButton(QStringLiteral("Done"), content);
    Place(mDone, QStringLiteral("btnDone"), {540, 435, 80, 20}, Right | Bottom);
    mRemindMeLater = new QPushButton(QStringLiteral("Remind Me Later"), content);
    Place(mRemindMeLater, QStringLiteral("btnRemindMeLater"), {387, 435, 141, 20}, Right | Bottom);
    mIgnore = new QPushButton(QStringLiteral("Ignore"), content);
    Place(mIgnore, QStringLiteral("btnIgnore"), {96, 435, 80, 20}, Left | Bottom);
    mShowAnnouncements = new QCheckBox(QStringLiteral("Continue to show important announcements from us"), content);
    Place(mShowAnnouncements, QStringLiteral("chkShowAnnouncements"), {96, 397, 433, 18}, Left | Bottom);

    mBigInfo = new QLabel(
        QStringLiteral("You have received an important web notification from Velmora Software, Inc."), content);
    mBigInfo->setTextFormat(Qt::PlainText);
    mBigInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mBigInfo->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont bold = UniversalExtension::SystemFontVLX();
    bold.setBold(true);
    mBigInfo->setFont(bold);
    QPalette black = mBigInfo->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    mBigInfo->setPalette(black);
    // Anchored left and right, the heading widens with the window but keeps its height.
    Place(mBigInfo, QStringLiteral("lblBigInfo"), {96, 14, 524, 17}, Left | Top | Right);

    // The white bordered frame is one pixel larger on each side than the HTML viewer. Both are
    // anchored on all four edges, so the border stays one pixel around the viewer at any size.
    mRectangle = new QFrame(content);
    mRectangle->setStyleSheet(QStringLiteral("QFrame { background: white; border: 1px solid rgb(179, 179, 179); }"));
    Place(mRectangle, QStringLiteral("Rectangle1"), {96, 42, 524, 343}, Left | Top | Right | Bottom);
    mMessage = new HTMLViewerVLX(content);
    mMessage->setFrameShape(QFrame::NoFrame);
    Place(mMessage, QStringLiteral("htmlMessage"), {97, 43, 522, 341}, Left | Top | Right | Bottom);

    SetDefaultButtonVLX(mDone);
    SetCancelButtonVLX(mRemindMeLater);
    // Tab order runs from the message through the check box to the buttons from left to right.
    setTabOrder(mMessage, mShowAnnouncements);
    setTabOrder(mShowAnnouncements, mIgnore);
    setTabOrder(mIgnore, mRemindMeLater);
    setTabOrder(mRemindMeLater, mDone);

    connect(mDone, &QPushButton::clicked, this, &wndWebNotice::btnDone_Action);
    connect(mIgnore, &QPushButton::clicked, this, &wndWebNotice::btnIgnore_Action);
    connect(mRemindMeLater, &QPushButton::clicked, this, &wndWebNotice::btnRemindMeLater_Action);
    connect(mShowAnnouncements, &QCheckBox::toggled, this, &wndWebNotice::chkShowAnnouncements_Action);
    // The window is centred each time it opens, after its size is known.
    connect(this, &WindowVLX::Open, this, [this] { SetWindowCenterVLX(); });
    content->installEventFilter(this);
}

QWidget* wndWebNotice::Place(QWidget* control, const QString& name, const QRect& design, int edges)
{
    control->setObjectName(name);
    control->setGeometry(design);
    // The design rectangle is stored rather than the current geometry, so each layout starts from
    // design values and offsets do not build up.
    mAnchored.append({control, design, edges});
    return control;
}

bool wndWebNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mContent && event->type() == QEvent::Resize)
        LayoutControls();
    return WindowVLX::eventFilter(watched, event);
}

// Each control keeps its distances to the edges it is anchored to; anchored
// to both sides of a direction, it grows with the window.
void wndWebNotice::LayoutControls()
{
    const QWidget* content = mContent;
    // Smaller than the design size counts as no change, so the controls never move inward past
    // their design places.
    const int dx = std::max(content->width(), kDesignWidth) - kDesignWidth;
    const int dy = std::max(content->height(), kDesignHeight) - kDesignHeight;
    for (const Anchored& a : std::as_const(mAnchored)) {
        QRect r = a.design;
        // Right and left together widen the control; right alone moves it. Bottom works the same
        // way in height. For example, at 740 by 575, Done moves to (640, 535), Ignore only moves
        // down to y 535, and the message grows to 622 by 441.
        if ((a.edges & Right) != 0) {
            if ((a.edges & Left) != 0)
                r.setWidth(r.width() + dx);
            else
                r.moveLeft(r.left() + dx);
        }
        if ((a.edges & Bottom) != 0) {
            if ((a.edges & Top) != 0)
                r.setHeight(r.height() + dy);
            else
                r.moveTop(r.top() + dy);
        }
        a.control->setGeometry(r);
    }
}

void wndWebNotice::btnDone_Action()
{
    // Once the number is recorded, later replies for this notice are dropped before a window
    // opens.
    WebNoticeLists::Add(PreferenceKeys::WebNoticesAcknowledged, ThisUUID);
    close();
}

void wndWebNotice::btnIgnore_Action()
{
    WebNoticeLists::Add(PreferenceKeys::WebNoticesIgnored, ThisUUID);
    close();
}

void wndWebNotice::btnRemindMeLater_Action()
{
    // Nothing is recorded, so the same notice can be shown again by a later check.
    close();
}

void wndWebNotice::chkShowAnnouncements_Action()
{
    // The guard is raised by whoever fills the window, so loading the check box does not write the
    // preference back.
    if (AssigningValues)
        return;
    CorePreferences::SetPrefsValue(PreferenceKeys::WebNoticesCheckEnabled, mShowAnnouncements->isChecked(), false);
}

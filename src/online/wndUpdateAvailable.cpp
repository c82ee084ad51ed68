/*
 * Builds and runs the Update Available window. The controls sit on a content widget at design
 * coordinates for 550 by 500. An event filter on that widget relays them out on every resize,
 * growing with width and shifting down with height. Opening fills in the version texts, sizes the
 * window so the content keeps its design size under any menu bar, and centres it. The check boxes
 * write their preferences only while assigningValues is down. Download opens a link in the browser
 * and closes the window.
 */
#include "online/wndUpdateAvailable.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "online/UpdateFeed.h"
#include "platform/ApplicationInfo.h"
#include "ui/controls/edit/HTMLViewerVLX.h"
#include "ui/windows/ApplicationIconCanvasFactory.h"
#include "ui/windows/FrontScreenVLX.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The content's minimum size. LayoutControls also clamps to it, so the controls never shift past
// this size.
constexpr int kMinimumWidth = 500;
constexpr int kMinimumHeight = 368;
constexpr int kTextLeft = 104;
constexpr int kTextWidth = 426;

} // namespace

wndUpdateAvailable::wndUpdateAvailable(SoftwareUpdatePanesVLX panes, QWidget* parent)
    : WindowVLX(parent)
    , mPanes(std::move(panes))
{
    setObjectName(QStringLiteral("wndUpdateAvailable"));
    setWindowTitle(QStringLiteral("Update Available"));
    mContent = new QWidget(this);
    mContent->setMinimumSize(kMinimumWidth, kMinimumHeight);
    setCentralWidget(mContent);
    setMaximumSize(32000, 32000);
    resize(DesignWidth, DesignHeight);

    // Each control is a child of the content widget, so its coordinates exclude any menu bar.
    mAppIcon = CreateApplicationIconCanvasVLX(mContent);
    mAppIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    mAppIcon->setGeometry(20, 15, 64, 64);
    mAppIcon->setFocusPolicy(Qt::NoFocus);

    mMessage = AddLabel("lblMessage", QRect(kTextLeft, 15, kTextWidth, 34),
        QStringLiteral("There is an update for $APPNAME available and ready for download!"), false, true);
    QFont bold = mMessage->font();
    bold.setBold(true);
    mMessage->setFont(bold);
    mDetails = AddLabel("lblDetails", QRect(kTextLeft, 55, kTextWidth, 56),
        QStringLiteral("Before downloading please carefully read all of the release notes since your installed "
                       "version of this software. Ensure your computer meets the minimum requirements for the new "
                       "version, and be aware of any possible paid upgrades. The upgrade engine does not "
                       "automatically alert you to these."),
        true, true);
    mThisVersion = AddLabel("lblThixVersionName", QRect(kTextLeft, 123, kTextWidth, 14),
        QStringLiteral("Installed Version: ^0"), true, false);
    // Tall enough for the letters of its larger font, above the release notes.
    mCurrentVersion = AddLabel("lblCurrentVersion", QRect(kTextLeft, 147, kTextWidth, 22),
        QStringLiteral("What's new in $APPNAME ^0:"), false, false);
    QFont heading = mCurrentVersion->font();
    heading.setBold(true);
    heading.setPointSize(12);
    mCurrentVersion->setFont(heading);

    mUpdates = AddCheckBox("chkUpdates", 397, QStringLiteral("Check for updates on launch"));
    mDoNotRemind =
        AddCheckBox("chkDoNotRemind", 422, QStringLiteral("Do not automatically remind me again for this version"));

    mIgnore = new QPushButton(QStringLiteral("Ignore"), mContent);
    mIgnore->setObjectName(QStringLiteral("btnIgnore"));
    mDownload = new QPushButton(QStringLiteral("Download"), mContent);
    mDownload->setObjectName(QStringLiteral("btnClose"));
    // Setting Ignore as the cancel button and Download as the default lets Escape and Return act
    // on them.
    SetCancelButtonVLX(mIgnore);
    SetDefaultButtonVLX(mDownload);

    mReleaseNotes = new HTMLViewerVLX(mContent);
    mReleaseNotes->setObjectName(QStringLiteral("htmlReleaseNotes"));
    mReleaseNotes->setFrameShape(QFrame::NoFrame);

    connect(mUpdates, &QCheckBox::toggled, this, &wndUpdateAvailable::chkUpdates_Action);
    connect(mDoNotRemind, &QCheckBox::toggled, this, &wndUpdateAvailable::chkDoNotRemind_Action);
    connect(mIgnore, &QPushButton::clicked, this, &wndUpdateAvailable::btnIgnore_Action);
    connect(mDownload, &QPushButton::clicked, this, &wndUpdateAvailable::btnClose_Action);
    connect(this, &WindowVLX::Paint, this, &wndUpdateAvailable::Event_Paint);
    mContent->installEventFilter(this);
    // Lays the controls out once before any resize event, then loads the launch-check box with the
    // write-back guard raised.
    LayoutControls();
    chkUpdates_Open();
}

QLabel* wndUpdateAvailable::AddLabel(const char* name, const QRect& place, const QString& text, bool small, bool wrap)
{
    auto* label = new QLabel(text, mContent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrap);
    // Small text is scaled by 11/13, for example from 13 points down to 11.
    if (small) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
        label->setFont(font);
    }
    return label;
}

QCheckBox* wndUpdateAvailable::AddCheckBox(const char* name, int top, const QString& caption)
{
    auto* box = new QCheckBox(caption, mContent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(kTextLeft, top, 376, 18);
    return box;
}

// The controls keep their distances to the edges they are anchored to.
void wndUpdateAvailable::LayoutControls()
{
    // The offsets can be negative. At the 500 by 368 minimum, right is -50 and down is -132:
    // Download moves to (376, 328) and the release notes shrink to 376 by 83. At 650 by 600 the
    // offsets are 100 and 100, giving Download at (526, 560) and notes of 526 by 315.
    const int right = std::max(mContent->width(), kMinimumWidth) - DesignWidth;
    const int down = std::max(mContent->height(), kMinimumHeight) - DesignHeight;
    for (QLabel* label : {mMessage, mDetails, mThisVersion, mCurrentVersion})
        label->resize(kTextWidth + right, label->height());
    mUpdates->move(kTextLeft, 397 + down);
    mDoNotRemind->move(kTextLeft, 422 + down);
    mIgnore->setGeometry(kTextLeft, 460 + down, 75, 20);
    mDownload->setGeometry(426 + right, 460 + down, 104, 20);
    // The notes keep a fixed top and take up all of the height change, which pushes the check
    // boxes and buttons below them down.
    mReleaseNotes->setGeometry(kTextLeft, 170, kTextWidth + right, 215 + down);
    // The frame drawn in Event_Paint follows the notes, so the window is repainted after each
    // layout.
    update();
}

bool wndUpdateAvailable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mContent && event->type() == QEvent::Resize)
        LayoutControls();
    // The event still goes to the base class after the relayout.
    return WindowVLX::eventFilter(watched, event);
}

void wndUpdateAvailable::Event_Open()
{
    WindowVLX::Event_Open();
    // Replaces the whole designed text, including its "^0" token, with the running short version.
    mThisVersion->setText(QStringLiteral("This Version: ") + ApplicationInfo::ShortVersion());
    // Each "$APPNAME" token is replaced with a fixed name; "^0" in the heading is left as it is
    // here.
    mMessage->setText(mMessage->text().replace(QLatin1String("$APPNAME"), QLatin1String("Cantrelo")));
    mCurrentVersion->setText(mCurrentVersion->text().replace(QLatin1String("$APPNAME"), QLatin1String("Cantrelo")));

    // The content keeps its design size under a menu bar, which the program
    // gives each window as it is polished.
    ensurePolished();
    const QWidget* bar = menuWidget();
    const int barHeight = bar != nullptr && !bar->isHidden() ? bar->sizeHint().height() : 0;
    resize(DesignWidth, DesignHeight + barHeight);

    CentreOnFrontScreenVLX(*this, size());
}

void wndUpdateAvailable::chkUpdates_Open()
{
    // The saved flag is restored afterwards, so setting the box does not trigger chkUpdates_Action
    // into writing the preference.
    const bool saved = assigningValues;
    assigningValues = true;
    mUpdates->setChecked(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
    assigningValues = saved;
}

void wndUpdateAvailable::chkUpdates_Action()
{
    if (assigningValues)
        return;
    const bool value = mUpdates->isChecked();
    // When a pane source was given, the value is copied into the first pane it returns; any other
    // panes are not updated.
    if (mPanes) {
        const QList<SoftwareUpdatePaneVLX*> panes = mPanes();
        if (!panes.isEmpty() && panes.first() != nullptr)
            panes.first()->SetCheckAtStartup(value);
    }
    CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, value, false);
}

void wndUpdateAvailable::chkDoNotRemind_Action()
{
    if (assigningValues)
        return;
    // Checking the box stores the found version; unchecking it stores an empty string in the same
    // key.
    CorePreferences::SetPrefsValue(
        PreferenceKeys::SoftwareUpdateIgnoreVersion, mDoNotRemind->isChecked() ? foundVersion : QString());
}

void wndUpdateAvailable::btnIgnore_Action()
{
    // Closes without writing anything; only the check box records the version to stay silent
    // about.
    close();
}

void wndUpdateAvailable::btnClose_Action()
{
    // Both the feed's download address and the home page go to UpdateFeed::DownloadLink, which
    // decides the address that is opened.
    GlobalMethods::OpenURLInBrowser(UpdateFeed::DownloadLink(downloadURL, UpdateFeed::HomePageURL()));
    close();
}

QRect wndUpdateAvailable::ReleaseNotesFrame() const
{
    // For example, notes at (104, 170, 426 × 215) give (103, 169, 428 × 217).
    return mReleaseNotes->geometry().adjusted(-1, -1, 1, 1);
}

void wndUpdateAvailable::Event_Paint(QPainter& g)
{
    const QPen saved = g.pen();
    g.setPen(QPen(palette().color(QPalette::Dark), 1));
    // One pixel wide, on the widened rectangle's edge pixels.
    const QRect frame = ReleaseNotesFrame().translated(mContent->pos());
    // A one-pixel pen draws a rectangle one pixel wider and taller than the one given, so
    // shrinking it by one makes the outline land exactly on the frame's edge pixels.
    g.drawRect(frame.adjusted(0, 0, -1, -1));
    // The previous pen is restored so other painting after this handler is not affected.
    g.setPen(saved);
}

/*
 * Builds the Preferences window around a stacked page panel: one page per pane, added in the order
 * of the Pane values so that a pane number is also its page index, then a blank page. Toolbar
 * clicks map an item's identifier back to a pane through kPanes and go to ChangeTitle. ChangeTitle
 * sets the title and the toolbar selection and fits the panel's fixed height to the pane with
 * PaneHeight. It then shows the page either at once or after an animated resize, with the blank
 * page shown during the resize. mPane holds the pane last asked for and mContentHeight the height
 * last set; SavePlacement stores mPane when the window closes.
 */
#include "prefs/wndPreferences.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PictureVLX.h"
#include "core/PreferenceKeys.h"
#include "online/ccSoftwareUpdate.h"
#include "prefs/PaneHeightTask.h"
#include "prefs/ccDebugSettings.h"
#include "ui/animation/AKCore.h"
#include "ui/images/ProjectImages.h"
#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/KelToolbarVLX.h"
#include "ui/windows/ContainerVLX.h"
#include "ui/windows/FrontScreenVLX.h"
#include "ui/windows/WindowPrefsVLX.h"

#include <QtGui/QAction>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <algorithm>
#include <memory>

namespace {

constexpr double kResizeSeconds = 0.2;
constexpr std::int32_t kResizeEasing = 2; // ease-out

struct PaneInfo
{
    QLatin1StringView identifier;
    QLatin1StringView title;
};

// Indexed by Pane, so the entries must stay in the order General, SoftwareUpdate, Debug; the
// identifiers tie toolbar items back to panes and the titles become the window title.
constexpr PaneInfo kPanes[] = {
    {QLatin1StringView("btnGeneral"), QLatin1StringView("General")},
    {QLatin1StringView("btnSoftwareUpdate"), QLatin1StringView("Software Update")},
    {QLatin1StringView("btnDebug"), QLatin1StringView("Debug")},
};

// The pane must be a valid index into kPanes; the item carries that pane's identifier, title and
// its 1x and 2x icons.
CrossToolbarItemVLX PaneItem(int pane, const QImage& icon, const QImage& icon2x)
{
    return CrossToolbarItemVLX(kPanes[pane].identifier, kPanes[pane].title, QVariant(),
        std::make_shared<const PictureVLX>(icon, icon2x), 2, true, false);
}

} // namespace

wndPreferences::wndPreferences(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndPreferences"));
    setWindowTitle(QString());
    IncludeInWindowMenu = false;
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);

    mPages = new QStackedWidget(this);
    mPages->setObjectName(QStringLiteral("panMain"));
    setCentralWidget(mPages);

    // Pages go in as General 0, SoftwareUpdate 1 and Debug 2, then the blank page at 3, matching
    // BlankPage; ChangeTitle and the resize handler compare page indices with pane numbers.
    auto* general = new QWidget(mPages);
    BuildGeneralPane(general);
    mPages->addWidget(general);

    mSoftwareUpdate = new ccSoftwareUpdate(mPages);
    mSoftwareUpdate->setObjectName(QStringLiteral("ccSoftwareUpdate1"));
    mPages->addWidget(mSoftwareUpdate);
    // A failed check's reason makes the pane taller while it shows.
    connect(mSoftwareUpdate, &ccSoftwareUpdate::HeightChanged, this, [this] {
        // While an animation toward this pane runs, the blank page is current, so this change is
        // skipped.
        if (mPane == SoftwareUpdate && mPages->currentIndex() == SoftwareUpdate)
            SetContentSize(ContentWidth, PaneHeight(SoftwareUpdate));
    });

    mDebugSettings = new ccDebugSettings(mPages);
    mDebugSettings->setObjectName(QStringLiteral("ccDebugSettings1"));
    mPages->addWidget(mDebugSettings);

    mPages->addWidget(new QWidget(mPages));
    mPages->setCurrentIndex(General);

    mToolbar = new CrossToolbarVLX(this);
    mToolbar->setObjectName(QStringLiteral("xToolbar"));
    mKelToolbar = new KelToolbarVLX(this);
    mKelToolbar->setObjectName(QStringLiteral("xKelToolbar"));
    // Placed outside the window and hidden; ToolbarInitialize hands it to CreateToolbar.
    mKelToolbar->setGeometry(-44, -60, 32, 32);
    mKelToolbar->hide();
    connect(mToolbar, &CrossToolbarVLX::Action, this, &wndPreferences::xToolbar_Action);

    SetResizeableVLX(false);
    // The window is always as large as its menu bar, toolbar and pane, also
    // when the menu bar arrives or the toolbar is hidden.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Starts at ContentHeight until ChangeTitle fits the height to a pane.
    SetContentSize(ContentWidth, ContentHeight);
    ConnectGeneralPane();
    AddMenuHandlers();
    connect(this, &WindowVLX::EnableMenuItems, this, &wndPreferences::OnEnableMenuItems);
    connect(this, &WindowVLX::Close, this, &wndPreferences::SavePlacement);
    // The size hint is the fixed size the layout computes, so centring uses the window's real
    // size.
    connect(this, &WindowVLX::Open, this, [this] { CentreOnFrontScreenVLX(*this, sizeHint()); });
}

void wndPreferences::ToolbarInitialize()
{
    // The stored placement supplies the toolbar's view mode and size.
    const WindowPrefs stored = CorePreferences::GetPrefsWindowValue(PreferenceKeys::WindowPreferences);
    QList<CrossToolbarItemVLX> items;
    items.append(PaneItem(General, ProjectImages::picToolbarGeneral(), ProjectImages::picToolbarGeneral2x()));
    if (ShownPanes().contains(SoftwareUpdate)) {
        items.append(PaneItem(
            SoftwareUpdate, ProjectImages::picToolbarSoftwareUpdate(), ProjectImages::picToolbarSoftwareUpdate2x()));
    }
    if (GlobalMethods::DebuggingEnabledVLX())
        items.append(PaneItem(Debug, ProjectImages::picToolbarDebug(), ProjectImages::picToolbarDebug2x()));
    mToolbar->CreateToolbar(mKelToolbar, QStringLiteral("wndPreferences.R1"), false, false, stored.ToolbarViewMode,
        stored.ToolbarViewSize, true, &items);
    // The toolbar has been handed this control; the pointer is cleared so this window stops
    // referring to it.
    mKelToolbar = nullptr;
}

QList<int> wndPreferences::ShownPanes() const
{
    QList<int> panes{General, SoftwareUpdate};
    // Once the toolbar has items, they decide. Each item whose identifier matches a kPanes entry
    // adds that pane, in item order, and items that match none are ignored.
    if (!mToolbar->xItems.isEmpty()) {
        panes.clear();
        for (const CrossToolbarItemVLX& item : std::as_const(mToolbar->xItems)) {
            for (int pane = General; pane <= Debug; ++pane) {
                if (item.Identifier == kPanes[pane].identifier)
                    panes.append(pane);
            }
        }
        return panes;
    }
    // Before the toolbar is built: the panes it will show.
    if (GlobalMethods::DebuggingEnabledVLX())
        panes.append(Debug);
    return panes;
}

// A pane's height is the bottom edge of its last control. As built, the General pane's Rescan
// Displays button sits at y 250 with height 20, giving 250 + 20 + 20 = 290.
int wndPreferences::PaneHeight(int pane) const
{
    switch (pane) {
    case SoftwareUpdate:
        return mSoftwareUpdate->y() + mSoftwareUpdate->height();
    case Debug:
        return mDebugSettings->y() + mDebugSettings->height();
    default:
        return mRescanDisplays->y() + mRescanDisplays->height() + 20;
    }
}

void wndPreferences::ChangeTitle(int pane, bool animate)
{
    // Out-of-range panes are clamped, so 5 becomes Debug and -1 becomes General, and kPanes is
    // never indexed outside its bounds.
    pane = std::clamp(pane, int(General), int(Debug));
    setWindowTitle(kPanes[pane].title);
    mToolbar->SetButtonPushed(kPanes[pane].identifier, true);
    const int height = PaneHeight(pane);
    // Set before any early return, so SavePlacement and the animation's completion both see the
    // latest choice.
    mPane = pane;
    if (!animate) {
        if (height != mContentHeight)
            SetContentSize(ContentWidth, height);
        mPages->setCurrentIndex(pane);
        return;
    }
    // Picking the pane that is already showing does nothing more.
    if (mPages->currentIndex() == pane)
        return;
    if (height == mContentHeight) {
        mPages->setCurrentIndex(pane);
        return;
    }
    // The blank page covers the resize. mContentHeight takes the target at once, so a later choice
    // compares against where the panel is heading.
    mPages->setCurrentIndex(BlankPage);
    mContentHeight = height;
    auto task = std::make_shared<PaneHeightTask>(mPages, height, kResizeSeconds, kResizeEasing);
    QPointer<wndPreferences> self(this);
    // The page appears only if the window still exists and no other pane was chosen in the
    // meantime; otherwise the newer choice decides which page shows.
    task->OnCompleteAction = [self, pane](AKTask&) {
        if (self && self->mPane == pane)
            self->mPages->setCurrentIndex(pane);
    };
    AKCore::Run(task);
}

void wndPreferences::xToolbar_Action(const CrossToolbarItemVLX& item)
{
    // A matching identifier switches panes with animation; an item that matches no pane does
    // nothing.
    for (int pane = General; pane <= Debug; ++pane) {
        if (item.Identifier == kPanes[pane].identifier)
            ChangeTitle(pane, true);
    }
}

void wndPreferences::SetContentSize(int width, int height)
{
    // Only the panel is fixed; the fixed-size layout derives the window's size from it plus the
    // menu bar and toolbar.
    mContentHeight = height;
    mPages->setFixedSize(width, height);
}

void wndPreferences::AddMenuHandlers()
{
    WindowVLX::AddMenuHandlers();
    BindMenuHandler(MenuCommandVLX::ViewHideShowToolbar, [this] { return ViewHideShowToolbar_Action(); });
}

bool wndPreferences::ViewHideShowToolbar_Action()
{
    mToolbar->SetVisible(!mToolbar->Visible());
    return false;
}

void wndPreferences::OnEnableMenuItems()
{
    // The toolbar cannot be customised, so Customize Toolbar stays disabled.
    if (QAction* item = MenuItemVLX(MenuCommandVLX::ViewHideShowToolbar)) {
        item->setText(mToolbar->Visible() ? QStringLiteral("Hide Toolbar") : QStringLiteral("Show Toolbar"));
        item->setEnabled(true);
    }
}

void wndPreferences::SavePlacement()
{
    // Closed while the frame is animated, the window stores the pane it was
    // going to, not the blank page.
    CorePreferences::SetPrefsValue(PreferenceKeys::WindowPreferences, *this, mPane);
}

/*
 * Builds the host's floating control panel: five buttons that drive the game screen (wParent) and
 * labels for the current answer, hints and notes. The answer labels show only while the panel is
 * judged to be off the game's output. Otherwise a notice asks the host to drag the panel to a
 * screen of their own. Shows, moves and screen changes all lead to CheckItsScreen. Where the
 * compositor places windows, mPlacementWait must run out before the first judgement. On such
 * systems a panel whose chosen screen differs from the game's becomes a full-screen console, with
 * the designed content centred.
 */
#include "game/wndGameHostPanel.h"

#include "engine/CNLGame.h"
#include "game/wndGame.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/SheetHostVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowScreenVLX.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The category of the one warning CheckItsScreen writes.
Q_LOGGING_CATEGORY(lcHostPanel, "cantrelo.game.hostpanel")

// Long enough for a compositor to have told the surface's output.
constexpr int kPlacementWaitMilliseconds = 400;

// The panel's content as designed, the floating window's client area.
constexpr QSize kDesignedSize(500, 364);

// The separators are named sepMain0 to sepMain2: a horizontal one draws an HLine, any other a
// VLine.
QFrame* MakeSeparator(QWidget* parent, int index, const QRect& bounds, bool horizontal)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("sepMain%1").arg(index));
    line->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(bounds);
    return line;
}

} // namespace

// Layout fixes the frame and size before CreateControls fills the content. FollowScreens then runs
// on every change of the screens.
wndGameHostPanel::wndGameHostPanel(QWidget* parent)
    : WindowVLX(parent)
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    WindowMetricsVLX::OnScreensChanged(this, [this] { FollowScreens(); });
}

wndGameHostPanel::~wndGameHostPanel() = default;

// The panel is fixed at its designed size; only BecomeConsole makes it resizeable again.
void wndGameHostPanel::Layout()
{
    setWindowTitle(QStringLiteral("Game Host Control Panel"));
    SetFrameType(FrameTypeVLX::Floating);
    SetHasCloseBoxVLX(true);
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    resize(kDesignedSize);
    SetResizeableVLX(false);
}

// The game window's moves are watched too, since sharing depends on where both windows are.
// UniqueConnection keeps repeated calls, on every show and every FollowScreens, from stacking
// connections.
void wndGameHostPanel::WatchItsScreen()
{
    // Every move counts, not only a change of Qt's screen: Qt may hold a
    // window on a screen it is not on (see WindowScreenVLX).
    const auto watch = [this](QWindow* window) {
        if (window == nullptr)
            return;
        connect(window, &QWindow::screenChanged, this, &wndGameHostPanel::CheckItsScreen, Qt::UniqueConnection);
        connect(window, &QWindow::xChanged, this, &wndGameHostPanel::CheckItsScreen, Qt::UniqueConnection);
        connect(window, &QWindow::yChanged, this, &wndGameHostPanel::CheckItsScreen, Qt::UniqueConnection);
    };
    watch(windowHandle());
    if (wParent)
        watch(wParent->windowHandle());
    CheckItsScreen();
}

// When the game window is away from its screen, a panel that has a parent widget becomes a
// top-level window at the same geometry. It is then shown again, because setParent hides it. A
// panel still on a present screen only renews its watch.
void wndGameHostPanel::FollowScreens()
{
    if (isHidden() || bClosedForSure)
        return;
    if (wParent && wParent->IsAwayFromItsScreen() && parentWidget() != nullptr) {
        const QRect place = geometry();
        setParent(nullptr, windowFlags());
        setGeometry(place);
        show();
    }
    const QScreen* own = windowHandle() != nullptr ? windowHandle()->screen() : nullptr;
    if (WindowMetricsVLX::IsScreenPresent(own)) {
        WatchItsScreen();
        return;
    }
    // The chosen screen is the first usable one that is not the game's, or the game's when it is
    // the only one. Example: screens A (game), B and C give B, because A is taken first and then
    // replaced. When the game is away, gameScreen is null and the first usable screen wins.
    const QScreen* gameScreen = wParent && !wParent->IsAwayFromItsScreen() ? wParent->TargetScreenVLX() : nullptr;
    QScreen* remaining = nullptr;
    for (const WindowMetricsVLX::ScreenVLX& screen : WindowMetricsVLX::Screens()) {
        if (!screen.Screen || screen.Geometry.isEmpty())
            continue;
        if (remaining == nullptr || remaining == gameScreen)
            remaining = screen.Screen;
    }
    if (remaining == nullptr)
        return;
    MoveToScreenVLX(remaining);
    WatchItsScreen();
}

// The base class handles the event first. On Show, where the compositor places windows, the answer
// is hidden and the timer started. CheckItsScreen returns early while the timer runs, so the
// timeout makes the first judgement. A console skips the wait. On Hide the answer is hidden, so it
// starts hidden at the next show.
bool wndGameHostPanel::event(QEvent* event)
{
    const bool result = WindowVLX::event(event);
    if (event->type() == QEvent::Show) {
        WatchItsScreen();
        // Qt knows the output only from the compositor's report, which may
        // come after the first frame: the answer waits for it.
        if (WindowMetricsVLX::CompositorPlacesWindows() && !mConsole) {
            ShowTheAnswer(false);
            mPlacementWait->start();
        }
    } else if (event->type() == QEvent::Hide && WindowMetricsVLX::CompositorPlacesWindows()) {
        ShowTheAnswer(false);
    }
    return result;
}

// The panel's own output or the one chosen for the game: either is where the
// room may look. Not yet known counts as shared.
bool wndGameHostPanel::SharesTheGameScreen() const
{
    // With no game window, or one away from its screen, the panel counts as apart, so the answer
    // shows.
    if (!wParent || wParent->IsAwayFromItsScreen())
        return false;
    const QWindow* own = windowHandle();
    const QWindow* game = wParent->windowHandle();
    // Handles or a screen not yet known count as shared, so the answer stays hidden until the
    // place is known.
    if (own == nullptr || own->screen() == nullptr || game == nullptr)
        return true;
    // A console stands full screen on the output it asked for, which some
    // compositors (weston) never report back.
    const QScreen* ownScreen = mConsole ? TargetScreenVLX() : WindowScreenVLX::Showing(own);
    return ownScreen == WindowScreenVLX::Showing(game) || ownScreen == wParent->TargetScreenVLX();
}

// The change to a console happens only where the compositor places windows, and only while the
// panel's chosen screen differs from the game's. Since mConsole is tested first, BecomeConsole
// runs at most once.
void wndGameHostPanel::ShowOnItsScreen()
{
    if (!mConsole && WindowMetricsVLX::CompositorPlacesWindows() && wParent
        && TargetScreenVLX() != wParent->TargetScreenVLX())
        BecomeConsole();
    if (!mConsole) {
        Show(true);
        return;
    }
    // The screen must be on the native window before the full-screen
    // request: the compositor gives that window the output asked for. The
    // request follows the show, which places the window anew, before the
    // compositor has mapped it.
    PutOnTargetScreen();
    Show(true);
    setWindowState(windowState() | Qt::WindowFullScreen);
}

bool wndGameHostPanel::IsConsole() const
{
    return mConsole;
}

// The designed content moves into a backdrop and is centred at its fixed 500 by 364 size, so a
// full-screen window shows the panel in the middle. The window is made resizeable so it can take
// the whole output.
void wndGameHostPanel::BecomeConsole()
{
    mConsole = true;
    QWidget* content = takeCentralWidget();
    auto* backdrop = new QWidget(this);
    backdrop->setObjectName(QStringLiteral("console"));
    content->setParent(backdrop);
    content->setFixedSize(kDesignedSize);
    auto* layout = new QGridLayout(backdrop);
    layout->addWidget(content, 0, 0, Qt::AlignCenter);
    setCentralWidget(backdrop);
    SetResizeableVLX(true);
    SheetHostVLX::Install(*this);
}

// Returns at once while the placement timer runs. After a false result from SharesTheGameScreen,
// the early return keeps wParent from being read: only that result arises without a game window.
// Because told is static, the warning is written at most once in the process, for every panel
// together. It is written only when the panel shares the game's output although its chosen screen
// differs.
void wndGameHostPanel::CheckItsScreen()
{
    if (mPlacementWait->isActive())
        return;
    const bool shares = SharesTheGameScreen();
    ShowTheAnswer(!shares);
    static bool told = false;
    if (!shares || told || TargetScreenVLX() == wParent->TargetScreenVLX())
        return;
    told = true;
    const auto name = [](const QWindow* window) {
        const QScreen* screen = WindowScreenVLX::Showing(window);
        return screen != nullptr ? screen->name() : QStringLiteral("none");
    };
    qCWarning(lcHostPanel) << "the window system put the host control panel on the game screen's output"
                           << "instead of the one chosen for it: the panel's window is on" << name(windowHandle())
                           << "and the game's on" << name(wParent->windowHandle());
}

// The five titles and the five value labels show or hide together; the notice always takes the
// opposite state.
void wndGameHostPanel::ShowTheAnswer(bool shown)
{
    for (QLabel* label : mLblSmallInfo)
        label->setVisible(shown);
    for (QLabel* label : {mLblCorrectAnswer, mLblFirstHint, mLblSecondHint, mLblThirdHint, mLblNotes})
        label->setVisible(shown);
    mLblOwnScreen->setVisible(!shown);
}

void wndGameHostPanel::CreateControls()
{
    CreateControls0();
}

void wndGameHostPanel::CreateControls0()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);

    // Buttons stand in one column at x 20, 101 wide. From the top: End Game 14, Add Team 46, a
    // line at 78, Pause 92, a line at 126, Skip Song 140, Award 172. A vertical line at x 133
    // divides them from the labels at x 147.
    mBtnEndGame =
        PlacedPushButtonVLX(content, QStringLiteral("btnEndGame"), QStringLiteral("End Game"), QRect(20, 14, 101, 20));
    connect(mBtnEndGame, &QPushButton::clicked, this, &wndGameHostPanel::btnEndGame_Action);
    mBtnPause =
        PlacedPushButtonVLX(content, QStringLiteral("btnPause"), QStringLiteral("Pause"), QRect(20, 92, 101, 20));
    connect(mBtnPause, &QPushButton::clicked, this, &wndGameHostPanel::btnPause_Action);
    mSepMain[0] = MakeSeparator(content, 0, QRect(20, 78, 101, 2), true);
    mBtnAward =
        PlacedPushButtonVLX(content, QStringLiteral("btnAward"), QStringLiteral("Award"), QRect(20, 172, 101, 20));
    connect(mBtnAward, &QPushButton::clicked, this, &wndGameHostPanel::btnAward_Action);
    mSepMain[1] = MakeSeparator(content, 1, QRect(20, 126, 101, 2), true);
    mBtnAddTeam =
        PlacedPushButtonVLX(content, QStringLiteral("btnAddTeam"), QStringLiteral("Add Team"), QRect(20, 46, 101, 20));
    connect(mBtnAddTeam, &QPushButton::clicked, this, &wndGameHostPanel::btnAddTeam_Action);
    mBtnSkipSong = PlacedPushButtonVLX(
        content, QStringLiteral("btnSkipSong"), QStringLiteral("Skip Song"), QRect(20, 140, 101, 20));
    connect(mBtnSkipSong, &QPushButton::clicked, this, &wndGameHostPanel::btnSkipSong_Action);
    mSepMain[2] = MakeSeparator(content, 2, QRect(133, 14, 2, 330), false);

    // Every value label starts as "--"; only the titles have text of their own.
    const QString none = QStringLiteral("--");
    const auto style = [](bool multiLine, bool bold) {
        QFont font = UniversalExtension::SmallSystemFontVLX();
        font.setBold(bold);
        return LabelStyleVLX{.Font = font,
            .Alignment = Qt::AlignLeft | Qt::AlignTop,
            .MultiLine = multiLine,
            .TextColor = QColor(Qt::black)};
    };
    mLblSmallInfo[0] = PlacedLabelVLX(content, QStringLiteral("lblSmallInfo0"), QStringLiteral("Correct Answer"),
        QRect(147, 14, 333, 14), style(false, true));
    mLblCorrectAnswer =
        PlacedLabelVLX(content, QStringLiteral("lblCorrectAnswer"), none, QRect(147, 32, 333, 14), style(false, false));
    mLblSmallInfo[1] = PlacedLabelVLX(content, QStringLiteral("lblSmallInfo1"), QStringLiteral("First Hint"),
        QRect(147, 54, 333, 14), style(false, true));
    mLblFirstHint =
        PlacedLabelVLX(content, QStringLiteral("lblFirstHint"), none, QRect(147, 72, 333, 28), style(true, false));
    mLblSmallInfo[2] = PlacedLabelVLX(content, QStringLiteral("lblSmallInfo2"), QStringLiteral("Second Hint"),
        QRect(147, 108, 333, 14), style(false, true));
    mLblSecondHint =
        PlacedLabelVLX(content, QStringLiteral("lblSecondHint"), none, QRect(147, 126, 333, 28), style(true, false));
    mLblThirdHint =
        PlacedLabelVLX(content, QStringLiteral("lblThirdHint"), none, QRect(147, 180, 333, 28), style(true, false));
    mLblSmallInfo[3] = PlacedLabelVLX(content, QStringLiteral("lblSmallInfo3"), QStringLiteral("Third Hint"),
        QRect(147, 162, 333, 14), style(false, true));
    mLblNotes =
        PlacedLabelVLX(content, QStringLiteral("lblNotes"), none, QRect(147, 232, 333, 112), style(true, false));
    mLblSmallInfo[4] = PlacedLabelVLX(content, QStringLiteral("lblSmallInfo4"), QStringLiteral("Notes"),
        QRect(147, 216, 333, 14), style(false, true));

    // The notice covers the place of the first title and value, which are hidden whenever it
    // shows.
    mLblOwnScreen = PlacedLabelVLX(content, QStringLiteral("lblOwnScreen"),
        QStringLiteral("Drag this panel to your own screen to see the answer."), QRect(147, 14, 333, 60),
        style(true, true));
    mLblOwnScreen->hide();

    // Single shot: one check, 400 ms after a show.
    mPlacementWait = new QTimer(this);
    mPlacementWait->setSingleShot(true);
    mPlacementWait->setInterval(kPlacementWaitMilliseconds);
    connect(mPlacementWait, &QTimer::timeout, this, &wndGameHostPanel::CheckItsScreen);

    // Tab follows the buttons from top to bottom, not the order they were made in.
    QWidget::setTabOrder(mBtnEndGame, mBtnAddTeam);
    QWidget::setTabOrder(mBtnAddTeam, mBtnPause);
    QWidget::setTabOrder(mBtnPause, mBtnSkipSong);
    QWidget::setTabOrder(mBtnSkipSong, mBtnAward);
    // Nothing shows until the panel's screen is known.
    ShowTheAnswer(false);
}

void wndGameHostPanel::AddMenuHandlers()
{
    BindMenuHandler(MenuCommandVLX::WindowMinimize, [this] { return WindowMinimize_Action(); });
    BindMenuHandler(MenuCommandVLX::WindowZoom, [this] { return WindowZoom_Action(); });
    BindMenuHandler(MenuCommandVLX::FileClose, [this] { return FileClose_Action(); });
}

// Every button does nothing while there is no game window.
void wndGameHostPanel::btnEndGame_Action()
{
    if (wParent)
        wParent->Game()->StopGame(false);
}

void wndGameHostPanel::btnPause_Action()
{
    if (wParent)
        wParent->TogglePause();
}

void wndGameHostPanel::btnAward_Action()
{
    // The panel passes itself as the window asking, for the dialog the game screen opens.
    if (wParent)
        wParent->AwardPoints(this);
}

void wndGameHostPanel::btnAddTeam_Action()
{
    if (wParent)
        wParent->AddTeam(this);
}

void wndGameHostPanel::btnSkipSong_Action()
{
    if (wParent)
        wParent->Game()->SkipSong();
}

QPushButton* wndGameHostPanel::btnEndGame() const
{
    return mBtnEndGame;
}

QPushButton* wndGameHostPanel::btnPause() const
{
    return mBtnPause;
}

QFrame* wndGameHostPanel::sepMain(int index) const
{
    // Only indexes 0 to 2 name a separator; any other gives nullptr.
    return index >= 0 && index < 3 ? mSepMain[index] : nullptr;
}

QPushButton* wndGameHostPanel::btnAward() const
{
    return mBtnAward;
}

QPushButton* wndGameHostPanel::btnAddTeam() const
{
    return mBtnAddTeam;
}

QPushButton* wndGameHostPanel::btnSkipSong() const
{
    return mBtnSkipSong;
}

QLabel* wndGameHostPanel::lblSmallInfo(int index) const
{
    // Only indexes 0 to 4 name a title label; any other gives nullptr.
    return index >= 0 && index < 5 ? mLblSmallInfo[index] : nullptr;
}

QLabel* wndGameHostPanel::lblCorrectAnswer() const
{
    return mLblCorrectAnswer;
}

QLabel* wndGameHostPanel::lblFirstHint() const
{
    return mLblFirstHint;
}

QLabel* wndGameHostPanel::lblSecondHint() const
{
    return mLblSecondHint;
}

QLabel* wndGameHostPanel::lblThirdHint() const
{
    return mLblThirdHint;
}

QLabel* wndGameHostPanel::lblNotes() const
{
    return mLblNotes;
}

QLabel* wndGameHostPanel::lblOwnScreen() const
{
    return mLblOwnScreen;
}

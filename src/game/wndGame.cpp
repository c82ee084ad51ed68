/*
 * Builds the game screen: the engine, the timers, the image buttons, the hint labels and the song
 * player, all on one central content widget. The controls are then kept laid out in design pixels,
 * scaled to the content's size. The constructor's order matters: Layout sets the frame, the sizes
 * and the black background; CreateControls0 makes and connects every control; then the menu
 * handlers and the sheets are installed. A resize of the content, or the Resized and Resizing
 * signals, runs LayoutControls, and a change of screen runs FitToScreen. The song player may be
 * made later, when the media warm-up finishes, and mHoldsWarmUp ties the warm-up's hold to the
 * first painted frame.
 */
#include "game/wndGame.h"

#include "game/ButtonCanvas.h"
#include "game/GameCanvas.h"
#include "game/GameScreenScale.h"
#include "platform/MediaWarmUpVLX.h"
#include "platform/MoviePlayerVLX.h"
#include "ui/images/ProjectImages.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowScreenVLX.h"

#include <QtCore/QChildEvent>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QShowEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace {

constexpr int kDesignWidth = GameScreenScale::kDesignWidth;
constexpr int kDesignHeight = GameScreenScale::kDesignHeight;
// Text pixel sizes at 1x; LayoutControls scales them with the design and never lets them drop
// below 1 pixel.
constexpr int kHintTextSize = 45;
constexpr int kRemainingTextSize = 35;

// Where the controls stand, in design pixels, on an area of that many design
// pixels (at least the design size): each keeps its distances to the edges
// it is anchored to, and the Add Team button stays in the middle.
struct DesignLayout
{
    QRect ScoreScroller;
    QRect Hint1;
    QRect Hint2;
    QRect Hint3;
    QRect RemainingText;
    QRect btnPause;
    QRect btnAward;
    QRect btnEndGamePush;
    QRect btnAddTeamPush;
    QRect btnSkipSongPush;
};

// At the design size 1024 × 768 this gives btnAward (828, 579), btnEndGamePush (224, 636),
// btnAddTeamPush ((1024 − 176) / 2 = 424, 636), btnSkipSongPush (624, 636) and a RemainingText 576
// wide. These are the same rects that CreateControls0 first places the controls at.
DesignLayout LayoutFor(const QSize& area)
{
    const int w = area.width();
    const int h = area.height();
    // Aggregate initialisation, so these rects must stay in the order of DesignLayout's fields.
    return DesignLayout{QRect(0, 0, w, 50), QRect(0, 102, w, 120), QRect(0, 234, w, 120), QRect(0, 366, w, 120),
        QRect(224, 565, w - 448, 59), QRect(0, h - 189, 196, 189), QRect(w - 196, h - 189, 196, 189),
        QRect(224, h - 132, 176, 132), QRect((w - 176) / 2, h - 132, 176, 132), QRect(w - 400, h - 132, 176, 132)};
}

// The hints and the time left: bold white on black, centred.
LabelStyleVLX ScreenTextStyle(int pixelSize, bool multiLine)
{
    // Starts from the application font so the family follows the platform; only the size and the
    // weight are fixed, and italic and underline are cleared.
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setItalic(false);
    font.setUnderline(false);
    return {.Font = font,
        .Alignment = Qt::AlignCenter,
        .MultiLine = multiLine,
        .TextColor = QColor(Qt::white),
        .Background = QColor(Qt::black)};
}

// The timer is parented, so Qt deletes it with parent. The period is in milliseconds, and the
// timer is started only when running is true.
QTimer* MakeTimer(QObject* parent, const QString& name, int period, bool running)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(period);
    if (running)
        timer->start();
    return timer;
}

} // namespace

wndGame::wndGame(QWidget* parent)
    : WindowVLX(parent)
{
    // Frame, sizes and background are set before any control exists.
    Layout();
    CreateControls();
    AddMenuHandlers();
    InstallSheets();
    // FollowScreens runs whenever the set of screens changes, for as long as the window lives.
    WindowMetricsVLX::OnScreensChanged(this, [this] { FollowScreens(); });
}

wndGame::~wndGame()
{
    // The first frame never painted, so this screen still holds the warm-up. Every HoldSteps taken
    // in CreateControls0 is matched by exactly one ResumeSteps, either here or in Event_Paint.
    if (mHoldsWarmUp)
        MediaWarmUpVLX::ResumeSteps();
    // The player is null while the warm-up has not finished.
    if (mMovGameSong)
        mMovGameSong->CloseMovie();
}

void wndGame::Layout()
{
    setWindowTitle(QStringLiteral("Cantrelo"));
    SetFrameType(FrameTypeVLX::Document);
    SetHasCloseBoxVLX(true);
    SetHasMinimizeBoxVLX(true);
    SetHasMaximizeBoxVLX(true);
    SetResizeableVLX(true);
    // The window starts at exactly the design size; FitMinimumSize may later lower the minimum for
    // a small screen.
    setMinimumSize(kDesignWidth, kDesignHeight);
    setMaximumSize(32000, 32000);
    resize(kDesignWidth, kDesignHeight);
    // The black window background shows wherever the content and the bar tiles leave a gap;
    // autoFill is needed for the palette to be painted.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
}

void wndGame::CreateControls()
{
    CreateControls0();
}

void wndGame::CreateControls0()
{
    // All controls are children of this widget; its resize events reach eventFilter.
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);
    content->installEventFilter(this);

    // The keyword class is needed to name the nested type, because the member function Game()
    // hides the name.
    mGame = new class Game(this);
    mGame->setObjectName(QStringLiteral("Game"));
    mGame->ButtonsEnabled = false;
    mGame->Randomized = false;
    mGame->QuestionClockWaitsForSong = true;
    // The engine's signals are connected before anything can start it.
    connect(mGame, &CNLGame::SongChanged, this, &wndGame::Game_SongChanged);
    connect(mGame, &CNLGame::ShowHint, this, &wndGame::Game_ShowHint);
    connect(mGame, &CNLGame::GameOver, this, &wndGame::Game_GameOver);
    connect(mGame, &CNLGame::Paused, this, &wndGame::Game_Paused);
    connect(mGame, &CNLGame::Resumed, this, &wndGame::Game_Resumed);
    connect(mGame, &CNLGame::RevealAnswer, this, &wndGame::Game_RevealAnswer);

    // Timer1 runs every 250 ms from construction; AnimTimer and the closing timer are made
    // stopped.
    mTimer1 = MakeTimer(this, QStringLiteral("Timer1"), 250, true);
    connect(mTimer1, &QTimer::timeout, this, &wndGame::Timer1_Action);

    // A placeholder design rect; LayoutControls replaces it once the content has a size.
    mBtnPause = PlacedControlVLX<ButtonCanvas>(content, QStringLiteral("btnPause"), QRect(0, 579, 196, 189));
    mBtnPause->setEnabled(false);
    mBtnPause->SetOpaque(true);
    connect(mBtnPause, &GameCanvas::Paint, this, &wndGame::btnPause_Paint);
    connect(mBtnPause, &ButtonCanvas::Action, this, &wndGame::btnPause_Action);

    mScoreScroller = new GameCanvas(content);
    mScoreScroller->setObjectName(QStringLiteral("ScoreScroller"));
    mScoreScroller->setGeometry(0, 0, kDesignWidth, 50);
    mScoreScroller->SetOpaque(true);
    connect(mScoreScroller, &GameCanvas::Paint, this, &wndGame::ScoreScroller_Paint);
    connect(mScoreScroller, &CanvasVLX::Open, this, &wndGame::ScoreScroller_Open);

    mAnimTimer = MakeTimer(this, QStringLiteral("AnimTimer"), 1000, false);
    connect(mAnimTimer, &QTimer::timeout, this, &wndGame::AnimTimer_Action);

    mBtnAward = PlacedControlVLX<ButtonCanvas>(content, QStringLiteral("btnAward"), QRect(828, 579, 196, 189));
    mBtnAward->setEnabled(false);
    mBtnAward->SetOpaque(true);
    connect(mBtnAward, &GameCanvas::Paint, this, &wndGame::btnAward_Paint);
    connect(mBtnAward, &ButtonCanvas::Action, this, &wndGame::btnAward_Action);

    // The first game of a run may find the media backend still warming up:
    // the screen shows first (the warm-up waits for its first frame), and its
    // player is made when the backend is ready.
    if (MediaWarmUpVLX::IsRunning()) {
        // A single-shot connection disconnects after the first Finished, so MakeSongPlayer runs
        // once.
        connect(&MediaWarmUpVLX::Instance(), &MediaWarmUpVLX::Finished, this, &wndGame::MakeSongPlayer,
            Qt::SingleShotConnection);
        // The flag is set before taking the hold and is cleared by the first Event_Paint.
        mHoldsWarmUp = true;
        MediaWarmUpVLX::HoldSteps();
    } else {
        // There is no warm-up to wait for, so the player is made now.
        MakeSongPlayer();
    }

    mHint1 = PlacedLabelVLX(content, QStringLiteral("Hint1"), QString(), QRect(0, 102, kDesignWidth, 120),
        ScreenTextStyle(kHintTextSize, true));
    mHint2 = PlacedLabelVLX(content, QStringLiteral("Hint2"), QString(), QRect(0, 234, kDesignWidth, 120),
        ScreenTextStyle(kHintTextSize, true));
    mHint3 = PlacedLabelVLX(content, QStringLiteral("Hint3"), QString(), QRect(0, 366, kDesignWidth, 120),
        ScreenTextStyle(kHintTextSize, true));

    mBtnSkipSongPush =
        PlacedControlVLX<ButtonCanvas>(content, QStringLiteral("btnSkipSongPush"), QRect(624, 636, 176, 132));
    mBtnSkipSongPush->setEnabled(false);
    mBtnSkipSongPush->SetEraseBackground(true);
    mBtnSkipSongPush->SetOpaque(true);
    connect(mBtnSkipSongPush, &GameCanvas::Paint, this, &wndGame::btnSkipSongPush_Paint);
    connect(mBtnSkipSongPush, &ButtonCanvas::Action, this, &wndGame::btnSkipSongPush_Action);

    mBtnAddTeamPush =
        PlacedControlVLX<ButtonCanvas>(content, QStringLiteral("btnAddTeamPush"), QRect(424, 636, 176, 132));
    mBtnAddTeamPush->setEnabled(false);
    connect(mBtnAddTeamPush, &GameCanvas::Paint, this, &wndGame::btnAddTeamPush_Paint);
    connect(mBtnAddTeamPush, &ButtonCanvas::Action, this, &wndGame::btnAddTeamPush_Action);

    mBtnEndGamePush =
        PlacedControlVLX<ButtonCanvas>(content, QStringLiteral("btnEndGamePush"), QRect(224, 636, 176, 132));
    connect(mBtnEndGamePush, &GameCanvas::Paint, this, &wndGame::btnEndGamePush_Paint);
    connect(mBtnEndGamePush, &ButtonCanvas::Action, this, &wndGame::btnEndGamePush_Action);

    // Single shot after 100 ms; it is started elsewhere.
    mTmrAutoCloseWindow = MakeTimer(this, QStringLiteral("tmrAutoCloseWindow"), 100, false);
    mTmrAutoCloseWindow->setSingleShot(true);
    connect(mTmrAutoCloseWindow, &QTimer::timeout, this, &wndGame::tmrAutoCloseWindow_Action);

    mRemainingText = PlacedLabelVLX(content, QStringLiteral("RemainingText"), QString(), QRect(224, 565, 576, 59),
        ScreenTextStyle(kRemainingTextSize, false));

    QWidget::setTabOrder(mScoreScroller, mHint1);
    QWidget::setTabOrder(mHint1, mHint2);
    QWidget::setTabOrder(mHint2, mHint3);
    QWidget::setTabOrder(mHint3, mRemainingText);

    // Relaying out on both Resizing and Resized keeps the controls following a live drag as well
    // as the final size.
    connect(this, &WindowVLX::Paint, this, &wndGame::Event_Paint);
    connect(this, &WindowVLX::Close, this, &wndGame::Event_GameClose);
    connect(this, &WindowVLX::Resized, this, &wndGame::LayoutControls);
    connect(this, &WindowVLX::Resizing, this, &wndGame::LayoutControls);
}

// The song player has no picture of its own: it only plays the sound. A song
// that changed before the player was made starts now.
void wndGame::MakeSongPlayer()
{
    mMovGameSong = MoviePlayerVLX::Create();
    mMovGameSong->setObjectName(QStringLiteral("movGameSong"));
    mMovGameSong->SetLooping(true);
    // Paths are compared as absolute paths so relative and absolute forms of one file match. An
    // empty mSongPath means no song is current, and any failure is ignored.
    connect(mMovGameSong.get(), &MoviePlayerVLX::MovieFailed, this, [this](const QString& path) {
        // A failure that arrives late for an earlier song is no longer news.
        if (!mSongPath.isEmpty() && QFileInfo(path).absoluteFilePath() == QFileInfo(mSongPath).absoluteFilePath())
            SongFileFailed(mSongSerial);
    });
    connect(mMovGameSong.get(), &MoviePlayerVLX::SoundBegan, this, &wndGame::SongHeard);
    // A song changed while the player was null; the current serial is used, so only the latest
    // song starts.
    if (mSongWaitsForPlayer) {
        mSongWaitsForPlayer = false;
        PlaySong(mSongSerial);
    }
}

void wndGame::AddMenuHandlers()
{
    BindMenuHandler(MenuCommandVLX::WindowMinimize, [this] { return WindowMinimize_Action(); });
    BindMenuHandler(MenuCommandVLX::WindowZoom, [this] { return WindowZoom_Action(); });
    BindMenuHandler(MenuCommandVLX::FileClose, [this] { return FileClose_Action(); });
}

bool wndGame::event(QEvent* event)
{
    // ChildPolished for the menu bar is the point at which the bar exists and can be restyled.
    if (event->type() == QEvent::ChildPolished && menuWidget() != nullptr
        && static_cast<QChildEvent*>(event)->child() == menuWidget()) {
        QWidget* bar = menuWidget();
        // The bar would inherit the screen's black and draw black on black;
        // every role is marked as set so that none is inherited.
        QPalette palette = QApplication::palette(bar);
        // All resolve bits set marks every role as explicitly set.
        palette.setResolveMask(~QPalette::ResolveMask(0));
        bar->setPalette(palette);
        // The bar's show and hide events reach eventFilter, so the minimum size follows its
        // visibility.
        bar->installEventFilter(this);
        FitMinimumSize();
    }
    return WindowVLX::event(event);
}

bool wndGame::eventFilter(QObject* watched, QEvent* event)
{
    // Relays out on every content resize, including one that the window's own signals do not
    // report.
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        LayoutControls();
    else if (watched == menuWidget()
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        FitMinimumSize();
    return WindowVLX::eventFilter(watched, event);
}

void wndGame::showEvent(QShowEvent* event)
{
    // The base runs first so the native window handle exists.
    WindowVLX::showEvent(event);
    QWindow* handle = windowHandle();
    if (handle == nullptr)
        return;
    // UniqueConnection keeps repeated shows from connecting twice.
    connect(handle, &QWindow::screenChanged, this, &wndGame::ScreenChanged, Qt::UniqueConnection);
    // While away, a show does not overwrite the remembered home screen.
    if (!mAway)
        mHomeScreen = handle->screen();
    // A game screen shown other than by the game creation fits the screen it
    // stands on.
    if (!mScreenArea.isValid())
        ScreenChanged(handle->screen());
}

void wndGame::ScreenChanged(QScreen* screen)
{
    // Moved by the host or the window manager; not off a screen that went.
    QScreen* standsOn = WindowScreenVLX::Showing(windowHandle());
    // The home screen moves only when both the old and the new screen are still present. A move
    // forced by a screen disappearing leaves mHomeScreen as it was.
    if (!mAway && isVisible() && WindowMetricsVLX::IsScreenPresent(mHomeScreen)
        && WindowMetricsVLX::IsScreenPresent(standsOn))
        mHomeScreen = standsOn;
    // The screen can be null when the window loses its screen.
    if (screen != nullptr)
        FitToScreen(screen->availableGeometry().size());
}

void wndGame::FitToScreen(const QSize& available)
{
    // Stored first, because FitMinimumSize reads it.
    mScreenArea = available;
    FitMinimumSize();
    // Full-screen and maximised windows are left to the system. A normal window wider or taller
    // than the area shrinks to the new minimum; for example, an area 720 high is below the design
    // height of 768, so the window shrinks.
    if (!isFullScreen() && !isMaximized() && (width() > available.width() || height() > available.height()))
        resize(minimumSize());
}

// The design size is that of the content, with a visible menu bar on top; on
// a screen too small for both, the design scaled down to what is left.
void wndGame::FitMinimumSize()
{
    const QWidget* bar = menuWidget();
    // A hidden bar, as in full screen, takes no height.
    const int barHeight = bar != nullptr && !bar->isHidden() ? bar->sizeHint().height() : 0;
    QSize content(kDesignWidth, kDesignHeight);
    // Until the screen is known, the minimum is the plain design size.
    if (mScreenArea.isValid())
        content = GameScreenScale::FittedDesign(mScreenArea - QSize(0, barHeight));
    setMinimumSize(content + QSize(0, barHeight));
}

// The design is laid out over the content in design pixels and scaled down
// as a whole where the content is smaller than the design.
void wndGame::LayoutControls()
{
    const QWidget* content = centralWidget();
    // Guards against calls made before the central widget exists.
    if (content == nullptr)
        return;
    // The scale is rebuilt from the content size; DesignArea is what the layout is computed over.
    mScale = GameScreenScale(content->size());
    const DesignLayout layout = LayoutFor(mScale.DesignArea());
    const auto place = [this](GameCanvas* canvas, const QRect& design) {
        canvas->setGeometry(mScale.Map(design));
        // Canvases are told the factor and their design size so they can draw in design pixels.
        canvas->SetDesignScale(mScale.Factor(), design.size());
    };
    const auto placeLabel = [this](QLabel* label, const QRect& design, int textSize) {
        label->setGeometry(mScale.Map(design));
        // QFont does not take a pixel size below 1.
        const int pixels = std::max(1, mScale.Map(textSize));
        // The font is set only when it changed, so a resize drag does not re-set an unchanged font
        // on every step.
        if (label->font().pixelSize() != pixels) {
            QFont font = label->font();
            font.setPixelSize(pixels);
            label->setFont(font);
        }
    };
    place(mScoreScroller, layout.ScoreScroller);
    placeLabel(mHint1, layout.Hint1, kHintTextSize);
    placeLabel(mHint2, layout.Hint2, kHintTextSize);
    placeLabel(mHint3, layout.Hint3, kHintTextSize);
    placeLabel(mRemainingText, layout.RemainingText, kRemainingTextSize);
    place(mBtnPause, layout.btnPause);
    place(mBtnAward, layout.btnAward);
    place(mBtnEndGamePush, layout.btnEndGamePush);
    place(mBtnAddTeamPush, layout.btnAddTeamPush);
    place(mBtnSkipSongPush, layout.btnSkipSongPush);
}

double wndGame::DrawScale() const
{
    // This is the backing scale of the window's screen, used to choose between the 1x and the 2x
    // pictures.
    return UniversalExtension::BackingScaleFactorVLX(this);
}

// The bar tiled along the bottom edge except where the three push buttons
// draw their own faces; tiled in design pixels, like the buttons. A tile that
// reaches out from under a button is drawn: a button off the tiles' grid
// would leave a notch of the window's black beside it.
void wndGame::Event_Paint(QPainter& g)
{
    if (mHoldsWarmUp) {
        // Once this frame is on the screen.
        mHoldsWarmUp = false;
        // Deferred to the event loop, so the resume runs after this paint has finished rather than
        // inside it.
        QTimer::singleShot(0, this, [] { MediaWarmUpVLX::ResumeSteps(); });
    }
    const PictureVLX bar(ProjectImages::picBarBackdrop(), ProjectImages::picBarBackdrop2x());
    const int tileWidth = bar.Pic.width();
    // A zero width would also stop the tiling loop from ever advancing.
    if (tileWidth <= 0)
        return;
    const QWidget* content = centralWidget();
    g.save();
    // Drawing starts below the menu bar, at the content's top.
    g.translate(0, content != nullptr ? content->y() : 0);
    // The painter works in design pixels; smoothing is switched on only when scaling.
    if (mScale.Factor() != 1.0) {
        g.scale(mScale.Factor(), mScale.Factor());
        g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    const QSize area = mScale.DesignArea();
    const DesignLayout layout = LayoutFor(area);
    const QRect pushButtons[] = {layout.btnEndGamePush, layout.btnAddTeamPush, layout.btnSkipSongPush};
    const double scale = DrawScale();
    // Tiles start at 0 and continue while x ≤ width, so the last one may run past the right edge
    // and be clipped.
    for (int x = 0; x <= area.width(); x += tileWidth) {
        bool covered = false;
        for (const QRect& button : pushButtons) {
            // A tile is skipped only when it lies wholly inside a button's horizontal span. With
            // 100-pixel tiles and End Game at 224–400, the tile at 300–400 is skipped, but the
            // tile at 200–300 is drawn because it reaches out to the left of the button.
            if (x >= button.left() && x + tileWidth <= button.left() + button.width()) {
                covered = true;
                break;
            }
        }
        if (!covered)
            mBarPictures.Draw(g, bar, x, area.height() - bar.Pic.height(), scale);
    }
    g.restore();
}

class wndGame::Game* wndGame::Game() const
{
    return mGame;
}

QTimer* wndGame::Timer1() const
{
    return mTimer1;
}

ButtonCanvas* wndGame::btnPause() const
{
    return mBtnPause;
}

GameCanvas* wndGame::ScoreScroller() const
{
    return mScoreScroller;
}

QTimer* wndGame::AnimTimer() const
{
    return mAnimTimer;
}

ButtonCanvas* wndGame::btnAward() const
{
    return mBtnAward;
}

MoviePlayerVLX* wndGame::movGameSong() const
{
    // Null until MakeSongPlayer has run; the window keeps ownership of the player.
    return mMovGameSong.get();
}

QLabel* wndGame::Hint1() const
{
    return mHint1;
}

QLabel* wndGame::Hint2() const
{
    return mHint2;
}

QLabel* wndGame::Hint3() const
{
    return mHint3;
}

ButtonCanvas* wndGame::btnSkipSongPush() const
{
    return mBtnSkipSongPush;
}

ButtonCanvas* wndGame::btnAddTeamPush() const
{
    return mBtnAddTeamPush;
}

ButtonCanvas* wndGame::btnEndGamePush() const
{
    return mBtnEndGamePush;
}

QTimer* wndGame::tmrAutoCloseWindow() const
{
    return mTmrAutoCloseWindow;
}

QLabel* wndGame::RemainingText() const
{
    return mRemainingText;
}

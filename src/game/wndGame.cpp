#include "game/wndGame.h"

#include "core/GlobalImages.h"
#include "game/ButtonCanvas.h"
#include "game/GameCanvas.h"
#include "platform/MoviePlayerVLX.h"
#include "ui/images/ProjectImages.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtCore/QChildEvent>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace {

constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;

QLabel* MakeLabel(QWidget* parent, const QString& name, int pointSize, bool multiLine, const QRect& bounds)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = QApplication::font();
    font.setPixelSize(pointSize);
    font.setBold(true);
    font.setItalic(false);
    font.setUnderline(false);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(multiLine);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setGeometry(bounds);
    return label;
}

ButtonCanvas* MakeButton(QWidget* parent, const QString& name, const QRect& bounds, bool enabled)
{
    auto* button = new ButtonCanvas(parent);
    button->setObjectName(name);
    button->setGeometry(bounds);
    button->setEnabled(enabled);
    return button;
}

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
    Layout();
    CreateControls();
    AddMenuHandlers();
}

wndGame::~wndGame()
{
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
    setMinimumSize(kDesignWidth, kDesignHeight);
    setMaximumSize(32000, 32000);
    resize(kDesignWidth, kDesignHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
}

void wndGame::CreateControls()
{
    _CreateControls0();
}

void wndGame::_CreateControls0()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);
    content->installEventFilter(this);

    mGame = new class Game(this);
    mGame->setObjectName(QStringLiteral("Game"));
    mGame->ButtonsEnabled = false;
    mGame->Randomized = false;
    connect(mGame, &CNLGame::SongChanged, this, &wndGame::Game_SongChanged);
    connect(mGame, &CNLGame::ShowHint, this, &wndGame::Game_ShowHint);
    connect(mGame, &CNLGame::GameOver, this, &wndGame::Game_GameOver);
    connect(mGame, &CNLGame::Paused, this, &wndGame::Game_Paused);
    connect(mGame, &CNLGame::Resumed, this, &wndGame::Game_Resumed);
    connect(mGame, &CNLGame::RevealAnswer, this, &wndGame::Game_RevealAnswer);

    mTimer1 = MakeTimer(this, QStringLiteral("Timer1"), 250, true);
    connect(mTimer1, &QTimer::timeout, this, &wndGame::Timer1_Action);

    mBtnPause = MakeButton(content, QStringLiteral("btnPause"), QRect(0, 579, 196, 189), false);
    connect(mBtnPause, &GameCanvas::Paint, this, &wndGame::btnPause_Paint);
    connect(mBtnPause, &ButtonCanvas::Action, this, &wndGame::btnPause_Action);

    mScoreScroller = new GameCanvas(content);
    mScoreScroller->setObjectName(QStringLiteral("ScoreScroller"));
    mScoreScroller->setGeometry(0, 0, kDesignWidth, 50);
    connect(mScoreScroller, &GameCanvas::Paint, this, &wndGame::ScoreScroller_Paint);
    connect(mScoreScroller, &CanvasVLX::Open, this, &wndGame::ScoreScroller_Open);

    mAnimTimer = MakeTimer(this, QStringLiteral("AnimTimer"), 1000, false);
    connect(mAnimTimer, &QTimer::timeout, this, &wndGame::AnimTimer_Action);

    mBtnAward = MakeButton(content, QStringLiteral("btnAward"), QRect(828, 579, 196, 189), false);
    connect(mBtnAward, &GameCanvas::Paint, this, &wndGame::btnAward_Paint);
    connect(mBtnAward, &ButtonCanvas::Action, this, &wndGame::btnAward_Action);

    // The song player has no picture of its own: it only plays the sound.
    mMovGameSong = MoviePlayerVLX::Create();
    mMovGameSong->setObjectName(QStringLiteral("movGameSong"));
    mMovGameSong->SetLooping(true);
    connect(mMovGameSong.get(), &MoviePlayerVLX::MovieFailed, this, [this](const QString& path) {
        // A failure that arrives late for an earlier song is no longer news.
        if (!mSongPath.isEmpty() && QFileInfo(path).absoluteFilePath() == QFileInfo(mSongPath).absoluteFilePath())
            SongFileFailed(mSongSerial);
    });

    mHint1 = MakeLabel(content, QStringLiteral("Hint1"), 45, true, QRect(0, 102, kDesignWidth, 120));
    mHint2 = MakeLabel(content, QStringLiteral("Hint2"), 45, true, QRect(0, 234, kDesignWidth, 120));
    mHint3 = MakeLabel(content, QStringLiteral("Hint3"), 45, true, QRect(0, 366, kDesignWidth, 120));

    mBtnSkipSongPush = MakeButton(content, QStringLiteral("btnSkipSongPush"), QRect(624, 636, 176, 132), false);
    mBtnSkipSongPush->SetEraseBackground(true);
    connect(mBtnSkipSongPush, &GameCanvas::Paint, this, &wndGame::btnSkipSongPush_Paint);
    connect(mBtnSkipSongPush, &ButtonCanvas::Action, this, &wndGame::btnSkipSongPush_Action);

    mBtnAddTeamPush = MakeButton(content, QStringLiteral("btnAddTeamPush"), QRect(424, 636, 176, 132), false);
    connect(mBtnAddTeamPush, &GameCanvas::Paint, this, &wndGame::btnAddTeamPush_Paint);
    connect(mBtnAddTeamPush, &ButtonCanvas::Action, this, &wndGame::btnAddTeamPush_Action);

    mBtnEndGamePush = MakeButton(content, QStringLiteral("btnEndGamePush"), QRect(224, 636, 176, 132), true);
    connect(mBtnEndGamePush, &GameCanvas::Paint, this, &wndGame::btnEndGamePush_Paint);
    connect(mBtnEndGamePush, &ButtonCanvas::Action, this, &wndGame::btnEndGamePush_Action);

    mTmrAutoCloseWindow = MakeTimer(this, QStringLiteral("tmrAutoCloseWindow"), 100, false);
    mTmrAutoCloseWindow->setSingleShot(true);
    connect(mTmrAutoCloseWindow, &QTimer::timeout, this, &wndGame::tmrAutoCloseWindow_Action);

    mRemainingText = MakeLabel(content, QStringLiteral("RemainingText"), 35, false, QRect(224, 565, 576, 59));

    QWidget::setTabOrder(mScoreScroller, mHint1);
    QWidget::setTabOrder(mHint1, mHint2);
    QWidget::setTabOrder(mHint2, mHint3);
    QWidget::setTabOrder(mHint3, mRemainingText);

    connect(this, &WindowVLX::Paint, this, &wndGame::Event_Paint);
    connect(this, &WindowVLX::Close, this, &wndGame::Event_GameClose);
    connect(this, &WindowVLX::Resized, this, &wndGame::LayoutControls);
    connect(this, &WindowVLX::Resizing, this, &wndGame::LayoutControls);
}

void wndGame::AddMenuHandlers()
{
    BindMenuHandler(MenuCommandVLX::WindowMinimize, [this] { return _WindowMinimize_Action(); });
    BindMenuHandler(MenuCommandVLX::WindowZoom, [this] { return _WindowZoom_Action(); });
    BindMenuHandler(MenuCommandVLX::FileClose, [this] { return _FileClose_Action(); });
}

bool wndGame::event(QEvent* event)
{
    if (event->type() == QEvent::ChildPolished && menuWidget() != nullptr
        && static_cast<QChildEvent*>(event)->child() == menuWidget()) {
        QWidget* bar = menuWidget();
        // The bar would inherit the screen's black and draw black on black;
        // every role is marked as set so that none is inherited.
        QPalette palette = QApplication::palette(bar);
        palette.setResolveMask(~QPalette::ResolveMask(0));
        bar->setPalette(palette);
        bar->installEventFilter(this);
        FitMenuBar();
    }
    return WindowVLX::event(event);
}

bool wndGame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        LayoutControls();
    else if (watched == menuWidget() && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        FitMenuBar();
    return WindowVLX::eventFilter(watched, event);
}

// The design size is that of the content: a visible menu bar comes on top.
void wndGame::FitMenuBar()
{
    const QWidget* bar = menuWidget();
    const int barHeight = bar != nullptr && !bar->isHidden() ? bar->sizeHint().height() : 0;
    setMinimumSize(kDesignWidth, kDesignHeight + barHeight);
}

// Controls keep their distances to the edges they are anchored to; the
// Add Team button stays in the middle.
void wndGame::LayoutControls()
{
    const QWidget* content = centralWidget();
    if (content == nullptr)
        return;
    const int w = std::max(content->width(), kDesignWidth);
    const int h = std::max(content->height(), kDesignHeight);
    mScoreScroller->setGeometry(0, 0, w, 50);
    mHint1->setGeometry(0, 102, w, 120);
    mHint2->setGeometry(0, 234, w, 120);
    mHint3->setGeometry(0, 366, w, 120);
    mRemainingText->setGeometry(224, 565, w - 448, 59);
    mBtnPause->setGeometry(0, h - 189, 196, 189);
    mBtnAward->setGeometry(w - 196, h - 189, 196, 189);
    mBtnEndGamePush->setGeometry(224, h - 132, 176, 132);
    mBtnAddTeamPush->setGeometry((w - 176) / 2, h - 132, 176, 132);
    mBtnSkipSongPush->setGeometry(w - 400, h - 132, 176, 132);
}

double wndGame::DrawScale() const
{
    return UniversalExtension::BackingScaleFactorVLX(this);
}

// Black, with the bar tiled along the bottom edge except where the three
// push buttons draw their own faces.
void wndGame::Event_Paint(QPainter& g)
{
    g.fillRect(rect(), Qt::black);
    const PictureVLX bar(ProjectImages::picBarBackdrop(), ProjectImages::picBarBackdrop2x());
    const int tileWidth = bar.Pic.width();
    if (tileWidth <= 0)
        return;
    const QWidget* content = centralWidget();
    const int offsetY = content != nullptr ? content->y() : 0;
    const int contentHeight = content != nullptr ? content->height() : height();
    const ButtonCanvas* pushButtons[] = {mBtnEndGamePush, mBtnAddTeamPush, mBtnSkipSongPush};
    const double scale = DrawScale();
    for (int x = 0; x <= width(); x += tileWidth) {
        bool covered = false;
        for (const ButtonCanvas* button : pushButtons) {
            if (x >= button->x() && x < button->x() + button->width()) {
                covered = true;
                break;
            }
        }
        if (!covered)
            GlobalImages::DrawPictureVLX(g, bar, x, offsetY + contentHeight - bar.Pic.height(), scale);
    }
}

void wndGame::SetFullScreenVLX(bool fullScreen)
{
    if (QWidget* bar = menuWidget())
        bar->setVisible(!fullScreen);
    if (fullScreen) {
        // A Wayland compositor gives the full-screen window the output of the
        // window's screen, which the window system may have changed since.
        PutOnTargetScreen();
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
    else
        setWindowState(windowState() & ~Qt::WindowFullScreen);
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

// The game follows its monitors: a TV that drops out mid-game leaves the
// game paused and out of sight with the host panel on the host's screen, and
// a TV that comes back takes the game again, full screen, waiting for Resume.
#include "GameScreenFixture.h"
#include "support/QtTestPrinters.h"

#include "game/wndGameHostPanel.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

using WindowMetricsVLX::ScreenVLX;

QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

ScreenVLX Present(QScreen* screen)
{
    return {screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio(), screen};
}

// A monitor whose RandR monitor was deleted: the screen is there, of no size.
ScreenVLX Collapsed(QScreen* screen)
{
    return {QRect(screen->geometry().topLeft(), QSize()), QRect(), 1.0, screen};
}

void ChangeScreens(const QList<ScreenVLX>& screens)
{
    WindowMetricsVLX::SetScreens(screens);
    WindowMetricsVLX::AnnounceScreensChanged();
}

// What the host and the room see: where the game is, whether it runs, and
// what the panel shows where.
struct Seen
{
    bool gameShown;
    bool gameFullScreen;
    QString gameOn;
    bool paused;
    QString panelOn;
    QString panelShows;
    QString pauseCaption;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& s)
    {
        return out << (s.gameShown ? "game shown" : "game hidden") << (s.gameFullScreen ? " full screen" : "") << " on "
                   << s.gameOn.toStdString() << (s.paused ? ", paused" : ", running") << "; panel on "
                   << s.panelOn.toStdString() << " shows " << s.panelShows.toStdString() << ", "
                   << s.pauseCaption.toStdString();
    }
};

QStringList Scores(const QList<CNLTeam>& teams)
{
    QStringList lines;
    for (const CNLTeam& team : teams)
        lines.append(team.Name + QStringLiteral(": ") + QString::number(team.Points));
    return lines;
}

QString ScreenName(const QWidget& window)
{
    return window.windowHandle() != nullptr && window.windowHandle()->screen() != nullptr
        ? window.windowHandle()->screen()->name()
        : QStringLiteral("none");
}

} // namespace

class wndGameScreensTest : public GameScreenFixture
{
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        tv = ScreenNamed(QStringLiteral("main"));
        laptop = ScreenNamed(QStringLiteral("host"));
        ASSERT_TRUE(tv != nullptr && laptop != nullptr);
        WindowMetricsVLX::SetScreens(QList<ScreenVLX>{Present(laptop), Present(tv)});
    }

    void TearDown() override
    {
        WindowMetricsVLX::SetScreens(std::nullopt);
        GameScreenFixture::TearDown();
    }

    // A game full screen on gameOn, its panel on panelOn (owned by the
    // screen when they share one, as the game creation does).
    void StartOn(QScreen* gameOn, QScreen* panelOn)
    {
        StartGame({Song("One"), Song("Two"), Song("Three")});
        screen->MoveToScreenVLX(gameOn);
        screen->ShowOnItsScreen(true);
        panel = new wndGameHostPanel(panelOn == gameOn ? screen.data() : nullptr);
        panel->wParent = screen.data();
        panel->MoveToScreenVLX(panelOn);
        screen->UpdateAdminPanel(panel);
        panel->show();
        ASSERT_EQ(ScreenName(*screen), gameOn->name());
        ASSERT_EQ(ScreenName(*panel), panelOn->name());
    }

    Seen Look() const
    {
        const QList<const QWidget*> secrets = {panel->lblCorrectAnswer(), panel->lblFirstHint(), panel->lblSecondHint(),
            panel->lblThirdHint(), panel->lblNotes()};
        const bool answer = std::all_of(secrets.cbegin(), secrets.cend(), [](auto* l) { return !l->isHidden(); })
            && panel->lblOwnScreen()->isHidden();
        return {screen->isVisible(), screen->isFullScreen(), ScreenName(*screen), screen->Game()->IsPaused(),
            panel->isVisible() ? ScreenName(*panel) : QStringLiteral("nowhere"),
            answer ? QStringLiteral("answer") : QStringLiteral("drag line"), panel->btnPause()->text()};
    }

    QScreen* tv = nullptr;
    QScreen* laptop = nullptr;
    QPointer<wndGameHostPanel> panel;
};

// Mid-song the TV goes: the clock stops as with the host's Pause, the game
// hides, the panel keeps the answer on the laptop; the TV back, the game is
// full screen on it with its scores and waits for the panel's Resume.
TEST_F(wndGameScreensTest, ATVThatDropsOutMidSongKeepsTheGamePausedUntilItIsBackAndTheHostResumes)
{
    StartOn(tv, laptop);
    screen->Game()->NextSong(screen->Game()->Leaderboard().first());
    FireDelay();
    TickSeconds(5);
    const QStringList scores = Scores(screen->Game()->Leaderboard());
    ASSERT_GT(screen->Game()->Leaderboard().first().Points, 0);
    const qint32 secondsLeft = screen->Game()->SecondsRemaining();
    const QString song = screen->Game()->CurrentSong()->SongName;
    EXPECT_EQ(Look(), (Seen{true, true, "main", false, "host", "answer", "Pause"}));

    ChangeScreens({Present(laptop)});
    EXPECT_EQ(Look(), (Seen{false, true, "main", true, "host", "answer", "Resume"}));
    TickSeconds(20);
    EXPECT_EQ(screen->Game()->SecondsRemaining(), secondsLeft) << "the clock stands while the TV is away";
    EXPECT_TRUE(Player()->playing) << "the music plays on, as with the host's Pause";
    ChangeScreens({Present(laptop)});
    EXPECT_FALSE(screen->isVisible()) << "nothing comes back on the host's screen";

    ChangeScreens({Present(laptop), Present(tv)});
    EXPECT_EQ(Look(), (Seen{true, true, "main", true, "host", "answer", "Resume"}));
    EXPECT_TRUE(QRect(tv->geometry()).contains(screen->geometry().center()));
    EXPECT_EQ(Scores(screen->Game()->Leaderboard()), scores);
    EXPECT_EQ(screen->Game()->CurrentSong()->SongName, song);
    TickSeconds(5);
    EXPECT_EQ(screen->Game()->SecondsRemaining(), secondsLeft) << "the game waits for the host";

    panel->btnPause()->click();
    EXPECT_EQ(Look(), (Seen{true, true, "main", false, "host", "answer", "Pause"}));
    TickSeconds(5);
    EXPECT_EQ(screen->Game()->SecondsRemaining(), secondsLeft - 5);
}

// How the screens come and go, and where each window then stands.
TEST_F(wndGameScreensTest, EachWindowFollowsTheScreensThatRemain)
{
    struct Case
    {
        const char* what;
        bool panelOnTV;
        QList<QList<ScreenVLX>> steps; // after StartOn, one announced change each
        Seen seen; // after the last step
    };
    ScreenVLX laptopScreen = Present(laptop);
    ScreenVLX tvScreen = Present(tv);
    const QList<Case> cases = {
        {"the TV's monitor deleted", false, {{laptopScreen, Collapsed(tv)}},
            {false, true, "main", true, "host", "answer", "Resume"}},
        {"the TV's monitor set again", false, {{laptopScreen, Collapsed(tv)}, {laptopScreen, tvScreen}},
            {true, true, "main", true, "host", "answer", "Resume"}},
        {"the laptop's screen gone", false, {{tvScreen}}, {true, true, "main", false, "main", "drag line", "Pause"}},
        {"the one screen of both gone", true, {{laptopScreen}},
            {false, true, "main", true, "host", "answer", "Resume"}},
        {"and back", true, {{laptopScreen}, {laptopScreen, tvScreen}},
            {true, true, "main", true, "host", "answer", "Resume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowMetricsVLX::SetScreens(QList<ScreenVLX>{laptopScreen, tvScreen});
        StartOn(tv, c.panelOnTV ? tv : laptop);
        for (const QList<ScreenVLX>& step : c.steps)
            ChangeScreens(step);
        EXPECT_EQ(Look(), c.seen);
        delete panel.data();
        delete screen.data();
    }
}

// The results of a finished game show no answer: they stay where the window
// manager puts them, for the host to close.
TEST_F(wndGameScreensTest, AFinishedGameStaysForItsResults)
{
    StartOn(tv, laptop);
    onMessage = [&](const QString&) {
        ChangeScreens({Present(laptop)});
        EXPECT_TRUE(screen->isVisible());
    };
    screen->btnEndGamePush_Action();
    EXPECT_EQ(messages.size(), 1);
}

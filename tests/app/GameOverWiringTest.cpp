// The end of a game that ends as it begins, through the program as the start
// routine wires it: a set whose every song is skipped, Yes to the question,
// the results in the program's own message box, then the New Game window.
#include "ShellFixture.h"
#include "ShellWindows.h"

#include "app/QuestionBox.h"
#include "app/Startup.h"
#include "core/AppHooks.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "game/wndGame.h"
#include "game/wndGameSetup.h"
#include "platform/MoviePlayerVLX.h"
#include "support/WaitFor.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/windows/MsgBoxWindowVLX.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

class NoPlayer final : public MoviePlayerVLX
{
public:
    bool OpenMovie(const QString&) override { return false; }
    bool HasMovie() const override { return false; }
    void Play() override { }
    void Stop() override { }
    void CloseMovie() override { }
    void SetLooping(bool) override { }
};

using ShellWindows::Open;

class GameOverWiringTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        InstallProgramServices();
        services.MoviePlayers = [] { return std::make_unique<NoPlayer>(); };
        // Alerts are answered from the list; the program's message boxes are
        // its own windows, shown and waited for.
        services.Questions.Ask = [this, recorded = Answerer()](const Question& question) {
            if (question.icon != Question::Icon::Program)
                return recorded(question);
            messages.append(FullText(question));
            return QuestionBox::Ask(question);
        };
        Composition::Install(services);
        for (QLatin1StringView key : {PreferenceKeys::FullScreen, PreferenceKeys::HostPanelEnabled})
            CorePreferences::SetPrefsValue(key, false, false);
        ASSERT_TRUE(Startup::LoadEssentials());
        ASSERT_TRUE(Startup::StandardInitialize(true, true));
        messages.clear();
    }

    // A set beside the program whose songs all name media files it lacks,
    // listed in the open New Game windows.
    void MakeSetOfMissingSongs(const QString& name)
    {
        const QString set = QDir(temp.path()).filePath(QStringLiteral("Local Support/Trivia Sets/") + name);
        ASSERT_TRUE(QDir().mkpath(set + QStringLiteral("/media")));
        QFile setup(set + QStringLiteral("/setup.xml"));
        ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
        setup.write("<root><songs>"
                    "<song><FileName>gone.wav</FileName><SongName>Gone</SongName></song>"
                    "<song><FileName>lost.wav</FileName><SongName>Lost</SongName></song>"
                    "</songs></root>");
        setup.close();
        AppHooks::ReloadTriviaLists();
    }
};

// The game ends inside Begin, before its screen is shown: the results still
// stand on screen until the host presses OK, and only then does the New Game
// window come back.
TEST_F(GameOverWiringTest, EverySongSkippedAndYesShowsTheTiedResultsThenTheNewGameWindow)
{
    MakeSetOfMissingSongs(QStringLiteral("All Missing"));
    ASSERT_EQ(Open<wndGameSetup>().size(), 1);
    wndGameSetup* wizard = Open<wndGameSetup>().first();
    answers = {QStringLiteral("Yes")};

    // What the host sees of each results box on screen, and the game screens
    // open meanwhile; OK is pressed once it has been seen.
    QStringList seen;
    int screensMeanwhile = 0;
    QTimer host;
    host.setInterval(10);
    QObject::connect(&host, &QTimer::timeout, [&] {
        for (WindowVLX* window : WindowListVLX::Windows()) {
            auto* box = qobject_cast<wndMsgBoxModal*>(window);
            if (box == nullptr || !box->isVisible() || box->bClosedForSure)
                continue;
            seen.append(box->lblHeader()->text());
            for (WindowVLX* other : WindowListVLX::Windows())
                screensMeanwhile += qobject_cast<wndGame*>(other) != nullptr ? 1 : 0;
            box->btnDismiss()->click();
        }
    });
    host.start();
    ShellWindows::BeginGame(*wizard, {QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("All Missing"));

    ASSERT_EQ(questions.size(), 1) << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(questions.first().startsWith(QStringLiteral("Some errors occured while loading the setup file.")))
        << questions.first().toStdString();
    CANTRELO_WAIT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.first().contains(QStringLiteral("Reds")) && seen.first().contains(QStringLiteral("Blues"))
        && seen.first().contains(QStringLiteral("in a tie with 0 points")))
        << seen.first().toStdString();
    EXPECT_EQ(screensMeanwhile, 1) << "the game screen waits for the answer";
    CANTRELO_WAIT_TRUE(Open<wndGame>().isEmpty() && Open<wndGameSetup>().size() == 1);
    EXPECT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
}

} // namespace

#include "ShellFixture.h"
#include "ShellWindows.h"

#include "app/Startup.h"
#include "core/AppHooks.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "game/GameSetReader.h"
#include "game/wndGameSetup.h"
#include "ui/windows/WindowVLX.h"
#include "ui/windows/wndWarnXMLSize.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The program as its start routine wires it: the shell's services installed,
// then the start-up sequence run.
class ShellWiringTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        InstallProgramServices();
    }
    void TearDown() override
    {
        AnswerModalWindows({});
        services.GameDialogs = {};
        services.ShowNewGameWindow = {};
        Composition::Install(services);
        ShellFixture::TearDown();
    }
};

} // namespace

// Start-up leaves the media backend out of the program: the New Game window
// starts its warm-up when it turns to its page of trivia sets, once however
// often the window is made or turned, so that the first game's player is
// ready by the time the host presses Begin.
TEST_F(ShellWiringTest, TheNewGameWindowStartsTheMediaWarmUpOnceAtItsPageOfSets)
{
    ASSERT_TRUE(Startup::LoadEssentials() && Startup::StandardInitialize(true, true));
    QList<wndGameSetup*> windows = ShellWindows::Open<wndGameSetup>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(mediaWarmUps, 0) << "not for the window alone";
    windows.front()->btnNext()->click();
    EXPECT_EQ(mediaWarmUps, 1);
    windows.front()->btnPrevious()->click();
    windows.front()->btnNext()->click();
    EXPECT_EQ(mediaWarmUps, 1);
    CloseAllWindows();
    AppHooks::ShowNewGameWindow();
    windows = ShellWindows::Open<wndGameSetup>();
    ASSERT_EQ(windows.size(), 1);
    windows.front()->btnNext()->click();
    EXPECT_EQ(mediaWarmUps, 1);
}

TEST_F(ShellWiringTest, TheStartRoutineInstallsTheLargeFileQuestion)
{
    ASSERT_TRUE(Startup::LoadEssentials() && Startup::StandardInitialize(true, true));
    const QString set = MakeFolder(QStringLiteral("Huge Set"), true, false);
    QFile setup(QDir(set).filePath(QStringLiteral("setup.xml")));
    ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
    ASSERT_TRUE(setup.resize(50'000'001)); // sparse
    setup.close();

    QStringList asked;
    AnswerModalWindows([&asked](WindowVLX& shown) {
        auto* question = qobject_cast<wndWarnXMLSize*>(&shown);
        ASSERT_NE(question, nullptr);
        asked.append(question->lblWarning()->text());
        question->chkRemember()->click();
        question->btnNo()->click();
    });
    const GameSetReader::Result result = GameSetReader::Read(set);
    EXPECT_EQ(result.Refusal, GameSetupMessages::Message::ConfigurationNotLoaded);
    EXPECT_EQ(asked,
        QStringList{QStringLiteral("The XML file \"setup.xml\" is over 50 MB in size (50.0 MB). Are you "
                                   "sure you wish to load it?")});
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::WarnLargeXML));
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::SkipLargeXML));

    // The remembered answer skips the file without asking again.
    EXPECT_EQ(GameSetReader::Read(set).Refusal, GameSetupMessages::Message::ConfigurationNotLoaded);
    EXPECT_EQ(asked.size(), 1);
}

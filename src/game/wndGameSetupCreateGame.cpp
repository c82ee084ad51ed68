// The game creation of the New Game window: "Begin" on the trivia-set page.
#include "game/wndGameSetup.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "engine/CNLTeam.h"
#include "game/GameSetReader.h"
#include "game/GameSetupMessages.h"
#include "game/TeamNameRules.h"
#include "game/wndGame.h"
#include "game/wndGameHostPanel.h"
#include "sets/TriviaSetReadProgress.h"
#include "sets/TriviaSetReader.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/windows/SheetHostVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtWidgets/QMenuBar>

namespace {

Q_LOGGING_CATEGORY(lcGameSetup, "cantrelo.gamesetup")

void Refuse(GameSetupMessages::Message message)
{
    GlobalMethods::MsgBoxVLX(GameSetupMessages::Text(message), false, true);
}

// The screen at index, counted as the rest of the program counts screens
// (the primary one first); an index that names no screen counts as 0. Of
// empty area without any screen.
WindowMetricsVLX::ScreenVLX ScreenAt(qint32& index)
{
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    if (index < 0 || index >= screens.size())
        index = 0;
    return screens.isEmpty() ? WindowMetricsVLX::ScreenVLX{} : screens.at(index);
}

void CentreOn(WindowVLX& window, const QRect& area)
{
    if (area.isEmpty())
        return;
    window.SetLeft(area.left() + (area.width() - window.Width()) / 2);
    window.SetTop(area.top() + (area.height() - window.Height()) / 2);
}

} // namespace

void wndGameSetup::CreateGame()
{
    // One game at a time: every running game ends first, whatever follows.
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        if (auto* screen = qobject_cast<wndGame*>(windows.at(i)); screen != nullptr && !screen->Game()->GameIsOver())
            screen->Game()->StopGame(true);
    }

    const qint32 selected = lstTriviaSet()->ListIndex();
    if (selected < 0) {
        Refuse(GameSetupMessages::Message::NoTriviaSet);
        return;
    }
    const QString setFolder = mTriviaSetRows.RowTag(selected).toString();
    if (!GameSetReader::IsReachable(setFolder)) {
        Refuse(GameSetupMessages::Message::TriviaSetUnreachable);
        return;
    }

    QStringList names;
    for (qint32 row = 0; row < mTeamRows.RowCount(); ++row)
        names.append(mTeamRows.Text(row, 0));
    if (const auto fault = TeamNameRules::CheckNames(names)) {
        Refuse(*fault);
        return;
    }
    if (names.size() < 2) {
        Refuse(GameSetupMessages::Message::TooFewTeams);
        return;
    }
    QList<CNLTeam> teams;
    for (const QString& name : names)
        teams.append(CNLTeam{name, 0});

    if (mSetReader)
        return; // this set is being read already
    if (const auto refusal = GameSetReader::CheckMediaFolder(setFolder)) {
        Refuse(*refusal);
        return;
    }
    if (!TriviaSetReader::WantsWorker(setFolder)) {
        BeginGame(setFolder, teams, GameSetReader::Read(setFolder));
        return;
    }
    // A large set is read on a worker, the window responsive, with a
    // progress window after a moment; its Cancel leaves the window as it was.
    mSetReader = new TriviaSetReader(setFolder, GameSetReader::kMaxSongs, this);
    auto* progress = new TriviaSetReadProgress(*mSetReader, this, QFileInfo(setFolder).fileName());
    connect(progress, &TriviaSetReadProgress::Cancelled, this, [this] { mSetReader->deleteLater(); });
    connect(
        mSetReader, &TriviaSetReader::Finished, this, [this, setFolder, teams](const TriviaSetReader::Result& read) {
            mSetReader->deleteLater();
            BeginGame(setFolder, teams, GameSetReader::FromSetRead(read));
        });
    mSetReader->Start();
}

void wndGameSetup::BeginGame(const QString& setFolder, const QList<CNLTeam>& teams, const GameSetReader::Result& set)
{
    if (set.Refusal) {
        if (*set.Refusal == GameSetupMessages::Message::MediaFolderMissing)
            Refuse(*set.Refusal);
        else
            Alert(GameSetupMessages::Text(*set.Refusal), false);
        return;
    }
    QPointer<wndGameSetup> self(this);
    if (!set.SkippedLines.isEmpty() && !Alert(GameSetupMessages::SkippedEntriesQuestion(set.SkippedLines), true))
        return;
    if (!self)
        return;

    qint32 screenIndex = qint32(CorePreferences::GetPrefsNumberValue(PreferenceKeys::GameScreen));
    const WindowMetricsVLX::ScreenVLX gameScreen = ScreenAt(screenIndex);
    // The resolution is the monitor's own: display scaling makes the screen
    // look smaller to the program than it is, and the game's layout scales
    // down with it.
    if (const QSize resolution = WindowMetricsVLX::MonitorPixels(gameScreen);
        resolution.width() < 1024 || resolution.height() < 768) {
        Refuse(GameSetupMessages::Message::ScreenTooSmall);
        return;
    }

    QPointer<wndGame> screen = new wndGame();
    screen->ScreenIndex = screenIndex;
    screen->SetScreenVLX(gameScreen.Screen);
    screen->FitToScreen(gameScreen.Available.size());
    CentreOn(*screen, gameScreen.Geometry);
    screen->Game()->Randomized = CorePreferences::GetPrefsBoolValue(PreferenceKeys::PickSongsAtRandom);
    if (!screen->Game()->Setup(set.Songs, teams)) {
        qCWarning(lcGameSetup) << "the game could not store the songs and teams of" << setFolder;
        delete screen.data();
        Refuse(GameSetupMessages::Message::GameNotStored);
        return;
    }
    screen->Game()->Start();
    // A set without playable songs ends at once; the screen then closes itself.
    if (screen) {
        screen->BeginAnimation();
        screen->ShowOnItsScreen(CorePreferences::GetPrefsBoolValue(PreferenceKeys::FullScreen));
    }

    if (screen && CorePreferences::GetPrefsBoolValue(PreferenceKeys::HostPanelEnabled)) {
        qint32 panelIndex = qint32(CorePreferences::GetPrefsNumberValue(PreferenceKeys::HostPanelScreen));
        const WindowMetricsVLX::ScreenVLX panelScreen = ScreenAt(panelIndex);
        // On the game's own monitor it is owned by the game screen, so that the
        // window manager keeps it above the screen even when that is full
        // screen. On another monitor it stands alone: compositors that keep a
        // full-screen window's children below it (weston) would hide it.
        const bool sameScreen = panelScreen.Screen == gameScreen.Screen;
        auto* panel = new wndGameHostPanel(sameScreen ? screen.data() : nullptr);
        panel->wParent = screen.data();
        panel->SetScreenVLX(panelScreen.Screen);
        CentreOn(*panel, panelScreen.Geometry);
        if (QWidget* bar = screen->menuWidget(); bar != nullptr && panel->menuWidget() != nullptr)
            panel->menuWidget()->setVisible(bar->isVisible());
        panel->ScreenIndex = panelIndex;
        // The panel's keys answer the game's dialogs and messages.
        if (SheetHostVLX* host = SheetHostVLX::Of(screen.data()))
            host->PassKeysFrom(*panel);
        screen->UpdateAdminPanel(panel);
        panel->ShowOnItsScreen();
        panel->WatchItsScreen();
    }

    if (self)
        close();
}

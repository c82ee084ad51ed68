// The game screen's play flow: the engine's events, the commands, the
// in-game dialogs, the host panel's updates and the end of the game.
#include "game/wndGame.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "core/SmartFolderItemVLX.h"
#include "game/ButtonCanvas.h"
#include "game/GameResultsText.h"
#include "game/wndGameHostPanel.h"
#include "platform/MoviePlayerVLX.h"
#include "ui/windows/MsgBoxWindowVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <iterator>
#include <utility>

Q_LOGGING_CATEGORY(lcGameScreen, "cantrelo.game.screen")

namespace {

std::function<void()>& ShowNewGameWindowHook()
{
    static std::function<void()> hook;
    return hook;
}

wndGame::DialogMaker& DialogMakerHook()
{
    static wndGame::DialogMaker maker;
    return maker;
}

// Weston's XWayland window manager opens a dialog that is transient for a
// window on the output under the pointer (beneath the full-screen game when
// that is the TV), and one that is not where the program put it. Under
// XWayland the host panel's dialogs are therefore not its own: modal to the
// whole program, they stand centred over it.
bool OwnsItsDialogs(const WindowVLX* source)
{
    return qobject_cast<const wndGameHostPanel*>(source) == nullptr || !WindowMetricsVLX::RunsOnXWayland();
}

// How long a song's clock waits for the player to report its sound: longer
// than the first song of a run takes on a busy machine, as the media backend
// loads.
constexpr int kSoundWaitMs = 4000;

void SetHintColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

void wndGame::SetDialogMaker(DialogMaker maker)
{
    DialogMakerHook() = std::move(maker);
}

void wndGame::SetShowNewGameWindowHook(std::function<void()> hook)
{
    ShowNewGameWindowHook() = std::move(hook);
}

void wndGame::SetCommandButtonsEnabled(bool enabled)
{
    for (ButtonCanvas* button : {mBtnPause, mBtnAward, mBtnSkipSongPush, mBtnAddTeamPush, mBtnEndGamePush}) {
        button->setEnabled(enabled);
        button->update();
    }
}

void wndGame::Game_SongChanged(const CNLSong& song)
{
    UpdateTickerImage();
    mRemainingText->setText(GameResultsText::RemainingSongsText(mGame->RemainingSongs() - 1));
    mHint1->clear();
    mHint2->clear();
    mHint3->clear();
    mHintLinesFilled = 0;
    // A new song ends any pause.
    mThemePausedByHost = false;
    SetHintColor(mHint2, Qt::white);
    mGame->ButtonsEnabled = true;
    SetCommandButtonsEnabled(true);
    UpdateAdminPanel();

    const quint64 serial = ++mSongSerial;
    mSongPath = song.MediaFile ? song.MediaFile->GetFile() : QString();
    mSongWaitsForPlayer = !mMovGameSong;
    if (!mSongWaitsForPlayer)
        PlaySong(serial);
}

void wndGame::PlaySong(quint64 serial)
{
    if (!mSongPath.isEmpty() && mMovGameSong->OpenMovie(mSongPath)) {
        // Opened during the host's pause (the first song, when the media
        // backend was still warming up), it is heard at the resume.
        if (mThemePausedByHost)
            return;
        WaitForSound();
        mMovGameSong->Play();
        return;
    }
    mSongPath.clear();
    mMovGameSong->CloseMovie();
    SongFileFailed(serial);
}

// The question's clock starts when the room hears the song, not when the
// player is asked to play it, so that every hint and the time-out fall where
// they belong in the music.
void wndGame::WaitForSound()
{
    if (mSoundWait == nullptr) {
        mSoundWait = new QTimer(this);
        mSoundWait->setObjectName(QStringLiteral("SoundWait"));
        mSoundWait->setSingleShot(true);
        mSoundWait->setInterval(kSoundWaitMs);
        connect(mSoundWait, &QTimer::timeout, this, [this] {
            if (mGame->IsClockWaitingForSong()) {
                qCWarning(lcGameScreen) << "the song was not heard in time: its clock starts anyway";
                mGame->StartQuestionClock();
            }
        });
    }
    mSoundWait->start();
}

// The clock counts from the moment the sound came out, however late the
// player's news of it arrived.
void wndGame::SongHeard(int heardForMs)
{
    if (mSoundWait != nullptr)
        mSoundWait->stop();
    mGame->StartQuestionClock(heardForMs);
}

// The song's file cannot be played: the host is told, then the song goes to
// nobody. The question clock stands still while the message is open, so the
// song cannot time out meanwhile and is skipped exactly once.
void wndGame::SongFileFailed(quint64 songSerial)
{
    if (songSerial != mSongSerial || mGame->GameIsOver())
        return;
    const std::optional<CNLSong> song = mGame->CurrentSong();
    const QString name = song ? song->SongName : QString();
    qCWarning(lcGameScreen) << "cannot play the song" << name;
    const bool pausedHere = !mGame->IsPaused();
    if (pausedHere)
        mGame->PauseTimer();
    const QString eol = GlobalMethods::EndOfLine();
    QPointer<wndGame> self(this);
    const MsgBoxOwnerVLX owner(this);
    GlobalMethods::MsgBoxVLX(QStringLiteral("Error loading song file \"") + name + QStringLiteral("\".") + eol + eol
            + QStringLiteral("Please remove this song from the song list next time you play."),
        false, true);
    if (!self || songSerial != mSongSerial || mGame->GameIsOver())
        return;
    if (pausedHere && mGame->IsPaused())
        mGame->ResumeTimer();
    mGame->NextSong(-1);
}

// A hint goes into the next free line; with every line taken it is dropped.
void wndGame::Game_ShowHint(const QString& hint)
{
    QLabel* const lines[] = {mHint1, mHint2, mHint3};
    if (hint.isEmpty() || mHintLinesFilled >= static_cast<int>(std::size(lines)))
        return;
    lines[mHintLinesFilled++]->setText(hint);
}

void wndGame::Game_Paused()
{
    UpdateAdminPanel();
}

void wndGame::Game_Resumed()
{
    UpdateAdminPanel();
}

void wndGame::Game_RevealAnswer(bool correct)
{
    UpdateTickerImage();
    if (mMovGameSong && mMovGameSong->HasMovie())
        mMovGameSong->Stop();
    mSongWaitsForPlayer = false;
    mHint1->clear();
    mHint3->clear();
    // The answer holds the hint lines until the next song.
    mHintLinesFilled = 3;
    const std::optional<CNLSong> song = mGame->CurrentSong();
    mHint2->setText(song ? song->SongName : QString());
    SetHintColor(mHint2, correct ? QColor(0x00, 0x00, 0xFF) : QColor(0xFF, 0x00, 0x00));
    mGame->ButtonsEnabled = false;
    SetCommandButtonsEnabled(false);
    UpdateAdminPanel();

    // The next song is due as the answer's time is over, and is heard then.
    const std::optional<CNLSong> next = mGame->UpcomingSong();
    const QString nextPath = next && next->MediaFile ? next->MediaFile->GetFile() : QString();
    if (!mMovGameSong)
        return;
    if (nextPath.isEmpty())
        mMovGameSong->DiscardPreparedMovie();
    else
        mMovGameSong->PrepareMovie(nextPath, CNLGame::RevealMilliseconds);
}

void wndGame::Game_GameOver(bool aborted)
{
    UpdateTickerImage();
    mRemainingText->setText(QStringLiteral("Game Over"));
    mGame->ButtonsEnabled = false;
    SetCommandButtonsEnabled(false);
    UpdateAdminPanel();
    mSongWaitsForPlayer = false;
    if (mMovGameSong)
        mMovGameSong->DiscardPreparedMovie();
    if (!aborted) {
        QPointer<wndGame> self(this);
        // On the screen the room sees, whichever window ended the game.
        const MsgBoxOwnerVLX owner(this);
        GlobalMethods::MsgBoxVLX(
            GameResultsText::ResultsText(mGame->Leaderboard(), GlobalMethods::EndOfLine()), false, true);
        if (!self)
            return;
    }
    // A screen that is closing already needs no closing timer.
    if (!bClosedForSure)
        mTmrAutoCloseWindow->start();
}

void wndGame::Timer1_Action()
{
    if (mPauseDrawn != CountdownFace{mGame->IsPaused(), mGame->SecondsRemaining()})
        mBtnPause->update();
    if (mPointsDrawn != mGame->CurrentPoints())
        mBtnAward->update();
}

void wndGame::btnPause_Action()
{
    TogglePause();
}

void wndGame::btnAward_Action()
{
    AwardPoints(this);
}

void wndGame::btnSkipSongPush_Action()
{
    mGame->SkipSong();
}

void wndGame::btnAddTeamPush_Action()
{
    AddTeam();
}

void wndGame::btnEndGamePush_Action()
{
    mGame->StopGame(false);
}

void wndGame::TogglePause()
{
    if (mGame->IsPaused()) {
        mGame->ResumeTimer();
        // The music comes back if this pause stopped it.
        if (std::exchange(mThemePausedByHost, false) && mMovGameSong && mMovGameSong->HasMovie()) {
            if (mGame->IsClockWaitingForSong())
                WaitForSound();
            mMovGameSong->Play();
        }
    } else {
        mGame->PauseTimer();
        mThemePausedByHost = CorePreferences::GetPrefsBoolValue(PreferenceKeys::PauseThemeWhenPausingTimer);
        if (mThemePausedByHost && mMovGameSong && mMovGameSong->HasMovie())
            mMovGameSong->Stop();
    }
}

// Within the screen a dialog is a sheet over the whole screen, and the panel's
// commands are off meanwhile; within the panel it is application-modal. So
// neither the screen nor the host panel can steer the game while one of them
// is open.
void wndGame::ShowDialogWithin(WindowVLX* dialog, WindowVLX* source)
{
    dialog->ApplicationModalWhenShowWithin = true;
    if (qobject_cast<wndGameHostPanel*>(source) != nullptr) {
        // Hiding the floating windows would hide a host panel that is itself
        // the source, and the dialog with it.
        dialog->HideFloatersWhenShowWithin = false;
        if (!OwnsItsDialogs(source)) {
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->CentreOverVLX(source);
            dialog->Show(true);
            return;
        }
    }
    dialog->ShowWithin(source);
}

void wndGame::AwardPoints(WindowVLX* source)
{
    if (source == nullptr)
        source = this;
    const bool mustType = CorePreferences::GetPrefsBoolValue(PreferenceKeys::MustTypeSongNameToAward);
    const bool fromPanel = qobject_cast<wndGameHostPanel*>(source) != nullptr;
    const DialogKind kind = mustType && !fromPanel ? DialogKind::EnterSongName : DialogKind::AwardTeam;
    if (!DialogMakerHook()) {
        qCWarning(lcGameScreen) << "no maker for the award dialogs";
        return;
    }
    WindowVLX* dialog = DialogMakerHook()(kind, *mGame, source);
    if (dialog != nullptr)
        ShowDialogWithin(dialog, source);
}

void wndGame::AddTeam(WindowVLX* source)
{
    if (source == nullptr)
        source = this;
    if (!DialogMakerHook()) {
        qCWarning(lcGameScreen) << "no maker for the Add Team dialog";
        return;
    }
    QPointer<wndGame> self(this);
    QPointer<WindowVLX> dialog = DialogMakerHook()(DialogKind::AddTeam, *mGame, source);
    if (dialog) {
        // Owned by the source window: a sheet within the screen; over the
        // panel a dialog that the window manager keeps above it, modal to
        // the whole program.
        if (OwnsItsDialogs(source))
            dialog->setParent(source, dialog->windowFlags());
        dialog->CentreOverVLX(source);
        dialog->ShowModal();
        delete dialog.data();
    }
    if (self)
        UpdateTickerImage();
}

void wndGame::tmrAutoCloseWindow_Action()
{
    mClosingAfterGame = true;
    close();
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (WindowVLX* window : windows) {
        auto* screen = qobject_cast<wndGame*>(window);
        if (screen != nullptr && screen != this && !screen->bClosedForSure)
            return;
    }
    if (ShowNewGameWindowHook())
        ShowNewGameWindowHook()();
}

void wndGame::Event_GameClose()
{
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        auto* panel = qobject_cast<wndGameHostPanel*>(windows.at(i));
        if (panel != nullptr && panel->wParent == this)
            panel->close();
    }
    if (!mGame->GameIsOver())
        mGame->StopGame(true);
    if (isFullScreen())
        SetFullScreenVLX(false);
    if (mMovGameSong)
        mMovGameSong->CloseMovie();
    mSongWaitsForPlayer = false;
    mSongPath.clear();
    mTimer1->stop();
    mAnimTimer->stop();
    mTmrAutoCloseWindow->stop();
    if (!mClosingAfterGame)
        ShowNewGameWindowIfAlone();
}

// A host who closes the game screen goes back to the New Game window rather
// than out of the program, when no other window of it is left.
void wndGame::ShowNewGameWindowIfAlone()
{
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (const WindowVLX* window : windows) {
        if (window != this && !window->bClosedForSure && window->isVisible())
            return;
    }
    if (ShowNewGameWindowHook())
        ShowNewGameWindowHook()();
}

wndGameHostPanel* wndGame::FindGameHostPanel() const
{
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (WindowVLX* window : windows) {
        auto* panel = qobject_cast<wndGameHostPanel*>(window);
        if (panel != nullptr && panel->wParent == this && !panel->bClosedForSure)
            return panel;
    }
    return nullptr;
}

void wndGame::UpdateAdminPanel(wndGameHostPanel* panel)
{
    wndGameHostPanel* target = panel != nullptr ? panel : FindGameHostPanel();
    if (target == nullptr)
        return;
    const std::optional<CNLSong> song = mGame->CurrentSong();
    const QString none = QStringLiteral("--");
    target->lblCorrectAnswer()->setText(song ? song->SongName : none);
    target->lblFirstHint()->setText(song ? song->Hint1 : none);
    target->lblSecondHint()->setText(song ? song->Hint2 : none);
    target->lblThirdHint()->setText(song ? song->Hint3 : none);
    target->lblNotes()->setText(song ? song->Notes : none);
    target->btnPause()->setText(mGame->IsPaused() ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    // A dialog over the screen holds the game: the panel waits for it too.
    const bool enabled = mGame->ButtonsEnabled && !ShowsSheet();
    for (QPushButton* button :
        {target->btnAddTeam(), target->btnAward(), target->btnEndGame(), target->btnPause(), target->btnSkipSong()})
        button->setEnabled(enabled);
}

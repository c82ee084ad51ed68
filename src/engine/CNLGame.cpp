#include "engine/CNLGame.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "engine/CNLTimer.h"
#include "platform/MicrosecondClock.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcGame, "cantrelo.engine")

const QString kQuestionTimer = QStringLiteral("questionTimer");
const QString kDelayTimer = QStringLiteral("delayTimer");

constexpr double kQuestionTimeout = 40'000'000.0; // microseconds
constexpr double kHintStep = 10'000'000.0; // microseconds of question time per hint
constexpr int kQuestionTimerPeriod = 500; // milliseconds
constexpr int kRevealDelay = CNLGame::RevealMilliseconds;
constexpr int kNextSongDelay = 1; // milliseconds
constexpr qint32 kPointsBeforeHints = 4;

double Now()
{
    return MicrosecondClock::Microseconds();
}

} // namespace

CNLGame::CNLGame(QObject* parent)
    : QObject(parent)
    , Rand(QRandomGenerator::securelySeeded())
{
}

CNLGame::~CNLGame()
{
    if (DelayTimer)
        DelayTimer->SetMode(CNLTimer::TimerMode::Off);
    if (QuestionTimer)
        QuestionTimer->SetMode(CNLTimer::TimerMode::Off);
}

bool CNLGame::Setup(const QList<CNLSong>& songs, const QList<CNLTeam>& teams)
{
    return Data.Setup(songs, teams);
}

qint32 CNLGame::TeamCount() const
{
    return Data.TeamCount();
}

std::optional<CNLTeam> CNLGame::TeamAtIndex(qint32 index) const
{
    return Data.TeamAtIndex(index);
}

std::optional<CNLTeam> CNLGame::TeamWithName(const QString& name) const
{
    return Data.TeamWithName(name);
}

qint32 CNLGame::SongCount() const
{
    return Data.SongCount();
}

std::optional<CNLSong> CNLGame::CurrentSong() const
{
    if (mShownSong)
        return mShownSong;
    return Data.Song(SongID);
}

std::optional<CNLSong> CNLGame::UpcomingSong() const
{
    return mUpcomingSong;
}

qint32 CNLGame::RemainingSongs() const
{
    return Data.RemainingSongs();
}

bool CNLGame::AddTeam(const QString& name)
{
    return Data.AddTeam(name);
}

bool CNLGame::AddTeam(const CNLTeam& team)
{
    return AddTeam(team.Name);
}

QList<CNLTeam> CNLGame::Leaderboard() const
{
    return Data.Leaderboard();
}

bool CNLGame::GameIsOver() const
{
    return mGameIsOver;
}

void CNLGame::SeedRandomForTesting(quint32 seed)
{
    Rand.seed(seed);
}

bool CNLGame::IsPaused() const
{
    return TimeoutPaused != 0;
}

qint32 CNLGame::SecondsElapsed() const
{
    if (mClockWaiting)
        return 0;
    const double reading = IsPaused() ? TimeoutPaused : Now();
    return static_cast<qint32>(std::trunc(std::min(reading - TimeoutStart, TimeoutPeriod) / 1'000'000.0));
}

qint32 CNLGame::SecondsRemaining() const
{
    return std::max(static_cast<qint32>(TimeoutPeriod / 1'000'000.0) - SecondsElapsed(), 0);
}

qint32 CNLGame::CurrentPoints() const
{
    return kPointsBeforeHints - HintsShown;
}

void CNLGame::Start()
{
    ShowSong(UniqueSongID());
}

qint32 CNLGame::UniqueSongID()
{
    const qint32 remaining = RemainingSongs();
    if (remaining <= 0)
        return -1;
    const qint32 offset = Randomized ? static_cast<qint32>(Rand.bounded(remaining)) : 0;
    return Data.UnplayedSongAt(offset);
}

// The next song is chosen when the answer is recorded rather than when the
// delay timer fires: nothing in between changes the songs left, so the draw
// is the same, and the owner can make the song ready while the answer shows.
void CNLGame::ChooseUpcomingSong()
{
    mUpcomingSongID = UniqueSongID();
    mUpcomingSong = mUpcomingSongID == -1 ? std::nullopt : Data.Song(mUpcomingSongID);
}

void CNLGame::DiscardUpcomingSong()
{
    mUpcomingSongID = -1;
    mUpcomingSong.reset();
}

void CNLGame::ShowSong(qint32 songID)
{
    if (mGameIsOver)
        return;
    SongID = songID;
    mShownSong.reset();
    std::optional<CNLSong> song;
    if (songID != -1)
        song = mUpcomingSong && mUpcomingSongID == songID ? mUpcomingSong : Data.Song(songID);
    DiscardUpcomingSong();
    if (songID == -1) {
        StopGame(false);
        return;
    }
    if (!song) {
        qCWarning(lcGame) << "no song has the id" << songID;
        return;
    }
    mShownSong = song;
    HintsShown = 0;
    SetTimeoutForSong();
    Q_EMIT SongChanged(*song);
}

void CNLGame::SetTimeoutForSong()
{
    TimeoutPeriod = kQuestionTimeout;
    TimeoutStart = Now();
    // A pause left over from between songs ends here, without a Resumed.
    TimeoutPaused = 0;
    mQuestionRunning = true;
    mClockWaiting = QuestionClockWaitsForSong;
    CNLTimer* timer = MakeTimer(QuestionTimer, kQuestionTimer);
    timer->SetPeriod(kQuestionTimerPeriod);
    timer->SetMode(CNLTimer::TimerMode::Repeating);
}

CNLTimer* CNLGame::MakeTimer(CNLTimer*& field, const QString& name)
{
    // One timer per name, restarted for each use: a restarted timer's earlier
    // countdown never fires, and a timer restarted inside its own tick stays valid.
    if (!field)
        field = new CNLTimer(
            name, [this](const QString& timerName) { TimerFired(timerName); }, this);
    return field;
}

void CNLGame::TimerFired(const QString& timerName)
{
    if (timerName == kDelayTimer) {
        ShowSong(mUpcomingSongID);
        return;
    }
    if (timerName != kQuestionTimer || !mQuestionRunning)
        return;

    // A question paused as its time ran out, before this tick saw it (the
    // host's Award on a busy machine), is skipped only once it resumes.
    if (SecondsRemaining() == 0) {
        if (!IsPaused())
            SkipSong();
        return; // no hint belongs to a question that is over
    }
    const qint32 due = static_cast<qint32>(std::floor(SecondsElapsed() * 1'000'000.0 / kHintStep));
    if (HintsShown >= due)
        return;
    const std::optional<CNLSong> song = Data.Song(SongID, false);
    if (!song)
        return;
    QString hint;
    switch (HintsShown) {
    case 0:
        hint = song->Hint1;
        break;
    case 1:
        hint = song->Hint2;
        break;
    case 2:
        hint = song->Hint3;
        break;
    default:
        break;
    }
    // An empty hint is neither shown nor counted, so the later ones stay hidden too.
    if (hint.isEmpty())
        return;
    ++HintsShown;
    Q_EMIT ShowHint(hint);
}

void CNLGame::NextSong(qint32 teamID)
{
    // Outside a question (between songs, after the end) an award or skip would
    // credit the same song twice.
    if (!mQuestionRunning || mGameIsOver)
        return;
    mQuestionRunning = false;
    if (teamID != -1 && !Data.HasTeam(teamID))
        teamID = -1; // an id that names no team is a skip, as an unknown name is

    const qint32 points = CurrentPoints();
    if (!Data.RecordAnswer(SongID, SecondsElapsed(), points, teamID))
        qCWarning(lcGame) << "the answer to song" << SongID << "was not recorded";
    mClockWaiting = false;
    ChooseUpcomingSong();

    const bool reveal = teamID == -1 || CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowAnswerIfCorrect);
    if (reveal)
        Q_EMIT RevealAnswer(teamID != -1);
    if (QuestionTimer)
        QuestionTimer->SetMode(CNLTimer::TimerMode::Off);
    if (mGameIsOver)
        return; // the RevealAnswer handler ended the game
    CNLTimer* delay = MakeTimer(DelayTimer, kDelayTimer);
    delay->SetPeriod(reveal ? kRevealDelay : kNextSongDelay);
    delay->SetMode(CNLTimer::TimerMode::Once);

    TimeoutPeriod = points * kHintStep;
    TimeoutStart = Now() - TimeoutPeriod;
}

void CNLGame::NextSong(const std::optional<CNLTeam>& team)
{
    NextSong(team ? Data.TeamIDWithName(team->Name) : -1);
}

void CNLGame::SkipSong()
{
    NextSong(-1);
}

void CNLGame::PauseTimer()
{
    // A second pause keeps the first pause point: paused time never counts.
    if (!IsPaused())
        TimeoutPaused = Now();
    Q_EMIT Paused();
}

void CNLGame::ResumeTimer()
{
    if (!IsPaused())
        return;
    TimeoutStart += Now() - TimeoutPaused;
    TimeoutPaused = 0;
    Q_EMIT Resumed();
}

void CNLGame::StartQuestionClock(qint32 heardForMs)
{
    if (!mClockWaiting || !mQuestionRunning)
        return;
    mClockWaiting = false;
    // Started while paused, the clock counts from the resume. While waiting,
    // TimeoutStart holds the moment the song came.
    if (IsPaused())
        TimeoutStart = TimeoutPaused;
    else
        TimeoutStart = std::max(TimeoutStart, Now() - std::max(heardForMs, 0) * 1000.0);
}

bool CNLGame::IsClockWaitingForSong() const
{
    return mClockWaiting;
}

void CNLGame::StopGame(bool aborted)
{
    if (mGameIsOver)
        return;
    if (!IsPaused())
        PauseTimer();
    if (QuestionTimer)
        QuestionTimer->SetMode(CNLTimer::TimerMode::Off);
    if (DelayTimer)
        DelayTimer->SetMode(CNLTimer::TimerMode::Off);
    mGameIsOver = true;
    mQuestionRunning = false;
    DiscardUpcomingSong();
    Q_EMIT GameOver(aborted);
}

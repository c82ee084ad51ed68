#pragma once

#include "engine/CNLGameStore.h"
#include "engine/CNLSong.h"
#include "engine/CNLTeam.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QString>

#include <optional>

class CNLTimer;

// Runs one game for the screen that owns it: chooses the songs, times every
// question with a pausable clock, shows a hint for every ten seconds (each one
// lowers the song's points from 4 towards 1), skips a song nobody names within
// forty seconds, records answers and credits teams. Its signals are delivered
// synchronously and may call back into the engine. Use: construct, set
// Randomized, Setup, Start; one engine serves one game.
class CNLGame : public QObject
{
    Q_OBJECT

public:
    explicit CNLGame(QObject* parent = nullptr);
    ~CNLGame() override;

    // False when the store could not be created or filled; the game cannot start then.
    virtual bool Setup(const QList<CNLSong>& songs, const QList<CNLTeam>& teams);
    virtual qint32 TeamCount() const;
    virtual std::optional<CNLTeam> TeamAtIndex(qint32 index) const;
    virtual std::optional<CNLTeam> TeamWithName(const QString& name) const;
    virtual qint32 SongCount() const;
    virtual std::optional<CNLSong> CurrentSong() const;
    // Records the answer to the current question; -1 (or a team that does not
    // exist) records a skip. Does nothing while no question is running.
    virtual void NextSong(qint32 teamID);
    virtual void NextSong(const std::optional<CNLTeam>& team);
    virtual void Start();
    virtual qint32 CurrentPoints() const;
    virtual qint32 SecondsElapsed() const;
    virtual qint32 SecondsRemaining() const;
    virtual void PauseTimer();
    virtual void ResumeTimer();
    virtual qint32 RemainingSongs() const;
    virtual bool AddTeam(const QString& name);
    virtual bool AddTeam(const CNLTeam& team);
    virtual QList<CNLTeam> Leaderboard() const;
    virtual bool IsPaused() const;
    virtual void SkipSong();
    // aborted is true when the screen closes mid-game, false when the host ends it.
    virtual void StopGame(bool aborted);

    bool GameIsOver() const;
    // Between songs: the song that comes next, chosen when the answer was
    // recorded, with the media reference that its SongChanged will carry.
    // Nil when no song is left, during a question and after the end.
    std::optional<CNLSong> UpcomingSong() const;

    // Starts the current question's clock, when it waits for its song
    // (QuestionClockWaitsForSong); otherwise it does nothing. The song has
    // been heard for heardForMs already: the clock counts from then, though
    // never from before the song came, nor from before a pause that is on.
    void StartQuestionClock(qint32 heardForMs = 0);
    // True from SongChanged until StartQuestionClock when the clock waits for
    // the song; meanwhile no time counts and SecondsElapsed reads 0.
    bool IsClockWaitingForSong() const;

    // Draws from a generator seeded with seed from now on, so that a test
    // can replay a game's sequence of songs.
    void SeedRandomForTesting(quint32 seed);

    // Kept for the owner's host panel; the engine never reads it.
    bool ButtonsEnabled = false;
    // Songs are drawn at random when true, in the order given to Setup otherwise.
    bool Randomized = false;
    // When true, each question's clock stands at zero from SongChanged until
    // the owner calls StartQuestionClock, as the song is first heard.
    bool QuestionClockWaitsForSong = false;

    // How long the answer is shown before the next song (milliseconds).
    static constexpr int RevealMilliseconds = 3000;

Q_SIGNALS:
    void SongChanged(const CNLSong& song);
    void ShowHint(const QString& hint);
    void GameOver(bool aborted);
    void Paused();
    void Resumed();
    void RevealAnswer(bool correct);

private:
    void SetTimeoutForSong();
    void ShowSong(qint32 songID);
    void TimerFired(const QString& timerName);
    qint32 UniqueSongID();
    void ChooseUpcomingSong();
    void DiscardUpcomingSong();
    CNLTimer* MakeTimer(CNLTimer*& field, const QString& name);

    CNLGameStore Data;
    qint32 SongID = 0;
    double TimeoutStart = 0;
    double TimeoutPeriod = 0;
    CNLTimer* QuestionTimer = nullptr;
    double TimeoutPaused = 0;
    QRandomGenerator Rand;
    qint32 HintsShown = 0;
    CNLTimer* DelayTimer = nullptr;
    bool mGameIsOver = false;
    // True from the moment a song is shown until its answer or skip is recorded.
    bool mQuestionRunning = false;
    // The current question's clock has not started yet: its song is not heard.
    bool mClockWaiting = false;
    // The song the delay timer shows next (-1: none is left), and the song on
    // show, kept so that neither is read and resolved from the store again.
    qint32 mUpcomingSongID = -1;
    std::optional<CNLSong> mUpcomingSong;
    std::optional<CNLSong> mShownSong;
};

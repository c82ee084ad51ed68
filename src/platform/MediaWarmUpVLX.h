#pragma once

#include "platform/MediaModule.h"

#include <QtCore/QObject>

#include <functional>

class QTimer;

// Readies the media module and its backend before the first game needs them,
// so that the first song's player is made as fast as any later one: the
// module loads on a worker, then the backend makes and drops a sound output
// and a player on the main thread, one short step per turn of the event
// loop. The New Game window starts it; a game screen that finds it running
// makes its player when Finished comes. The composition record may replace
// the work (SetWork).
class MediaWarmUpVLX final : public QObject
{
    Q_OBJECT

public:
    // The work of a warm-up: it calls `done` on the main thread when it ends,
    // with whether the backend is ready.
    using Work = std::function<void(std::function<void(bool ready)> done)>;

    static MediaWarmUpVLX& Instance();

    // Starts the warm-up unless it has started already.
    static void Start();
    // Started and not finished yet.
    static bool IsRunning();

    // Lets a window just shown draw first: the warm-up's remaining steps wait
    // until ResumeSteps, or a second at most, so that a game begun during the
    // warm-up shows before the backend takes the main thread again.
    static void HoldSteps();
    static void ResumeSteps();
    static bool IsHeld();

    // The media module's work: the module loads on a worker, then the backend
    // steps run on the main thread.
    static void ModuleWork(std::function<void(bool ready)> done);
    // An empty work restores the media module's.
    static void SetWork(Work work);
    // Forgets the warm-up, as if it had never started; a warm-up still
    // running then ends unheard.
    static void ResetForTesting();

Q_SIGNALS:
    void Finished(bool ready);

private:
    MediaWarmUpVLX() = default;
    void Run();
    static void RunStep(MediaModule::WarmUpStepEntry step, int index, std::function<void(bool)> done);

    enum class State { NotStarted, Running, Done };
    State mState = State::NotStarted;
    // Tells a reset's stale completion from the current one.
    quint64 mRun = 0;
    bool mHeld = false;
    // The step that came due while the steps were held.
    std::function<void()> mHeldStep;
    QTimer* mHoldLimit = nullptr;
};

/*
 * Runs the media warm-up at most once between resets, through one instance that is never
 * destroyed. Start calls Run, which bumps mRun and hands a completion callback to the installed
 * Work or to ModuleWork. ModuleWork finds the module's step entry on a worker. RunStep then runs
 * one step per event-loop turn on the main thread, parking the step that comes due in mHeldStep
 * while the steps are held. The callback emits Finished only for the current run while it is still
 * Running.
 */
#include "platform/MediaWarmUpVLX.h"

#include "platform/BackgroundTaskVLX.h"
#include "platform/MediaModule.h"
#include "platform/QtModuleVLX.h"

#include <QtCore/QTimer>

#include <memory>
#include <utility>

namespace {

constexpr int kHoldLimitMs = 1000;

MediaWarmUpVLX::Work& InstalledWork()
{
    static MediaWarmUpVLX::Work work;
    return work;
}

} // namespace

MediaWarmUpVLX& MediaWarmUpVLX::Instance()
{
    // Never destroyed: a worker may still be loading the module at exit.
    static auto* instance = new MediaWarmUpVLX;
    return *instance;
}

void MediaWarmUpVLX::Start()
{
    if (Instance().mState == State::NotStarted)
        Instance().Run();
}

bool MediaWarmUpVLX::IsRunning()
{
    return Instance().mState == State::Running;
}

void MediaWarmUpVLX::HoldSteps()
{
    MediaWarmUpVLX& warmUp = Instance();
    warmUp.mHeld = true;
    // The timer is made once, and each HoldSteps restarts it, so the one-second limit counts from
    // the latest hold.
    if (warmUp.mHoldLimit == nullptr) {
        warmUp.mHoldLimit = new QTimer(&warmUp);
        warmUp.mHoldLimit->setSingleShot(true);
        warmUp.mHoldLimit->setInterval(kHoldLimitMs);
        connect(warmUp.mHoldLimit, &QTimer::timeout, &warmUp, &MediaWarmUpVLX::ResumeSteps);
    }
    warmUp.mHoldLimit->start();
}

void MediaWarmUpVLX::ResumeSteps()
{
    MediaWarmUpVLX& warmUp = Instance();
    warmUp.mHeld = false;
    if (warmUp.mHoldLimit != nullptr)
        warmUp.mHoldLimit->stop();
    // Taking the held step out before running it means it runs once, and a later hold stores a new
    // one.
    if (const std::function<void()> step = std::exchange(warmUp.mHeldStep, {}))
        step();
}

bool MediaWarmUpVLX::IsHeld()
{
    return Instance().mHeld;
}

// Loads the module on a worker, then runs its steps on the main thread.
void MediaWarmUpVLX::ModuleWork(std::function<void(bool)> done)
{
    // Shared so that the worker can store the entry and the main-thread completion can read it;
    // nullptr means the module or its entry is missing.
    auto step = std::make_shared<MediaModule::WarmUpStepEntry>(nullptr);
    BackgroundTaskVLX::Run(
        &MediaWarmUpVLX::Instance(),
        [step] {
            *step = reinterpret_cast<MediaModule::WarmUpStepEntry>(
                QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kWarmUpStep));
        },
        [step, done = std::move(done)]() mutable {
            if (*step == nullptr)
                done(false);
            else
                RunStep(*step, 0, std::move(done));
        });
}

// One step of the module's warm-up per turn of the event loop, until it says
// none is left; a step that comes due while the steps are held waits.
void MediaWarmUpVLX::RunStep(MediaModule::WarmUpStepEntry step, int index, std::function<void(bool)> done)
{
    // A zero-delay timer gives back the event loop between steps.
    QTimer::singleShot(0, &Instance(), [step, index, done = std::move(done)] {
        MediaWarmUpVLX& warmUp = Instance();
        if (warmUp.mHeld) {
            // Resuming goes through RunStep again, so the held step still waits one turn.
            warmUp.mHeldStep = [step, index, done] { RunStep(step, index, done); };
            return;
        }
        // For example, if steps 0 and 1 return true and step 2 returns false, done(true) comes
        // after three turns.
        if (step(index))
            RunStep(step, index + 1, done);
        else
            done(true);
    });
}

void MediaWarmUpVLX::SetWork(Work work)
{
    InstalledWork() = std::move(work);
}

void MediaWarmUpVLX::ResetForTesting()
{
    Instance().mState = State::NotStarted;
    // Bumping mRun makes the pending completion of the old run return without emitting.
    ++Instance().mRun;
    Instance().mHeldStep = {};
    ResumeSteps();
}

void MediaWarmUpVLX::Run()
{
    mState = State::Running;
    const quint64 run = ++mRun;
    auto done = [this, run](bool ready) {
        if (run != mRun || mState != State::Running)
            return;
        mState = State::Done;
        Q_EMIT Finished(ready);
    };
    if (InstalledWork())
        InstalledWork()(std::move(done));
    else
        ModuleWork(std::move(done));
}

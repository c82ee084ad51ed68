#include "platform/MediaWarmUpVLX.h"

#include "platform/BackgroundTaskVLX.h"
#include "platform/MediaModule.h"
#include "platform/QtModuleVLX.h"

#include <QtCore/QTimer>

#include <memory>

namespace {

MediaWarmUpVLX::Work& TestWork()
{
    static MediaWarmUpVLX::Work work;
    return work;
}

// One step of the module's warm-up per turn of the event loop, until it says
// none is left.
void RunSteps(MediaModule::WarmUpStepEntry step, int index, std::function<void(bool)> done)
{
    QTimer::singleShot(0, &MediaWarmUpVLX::Instance(), [step, index, done = std::move(done)]() mutable {
        if (step(index))
            RunSteps(step, index + 1, std::move(done));
        else
            done(true);
    });
}

// Loads the module on a worker, then runs its steps on the main thread.
void ModuleWork(std::function<void(bool)> done)
{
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
                RunSteps(*step, 0, std::move(done));
        });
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

void MediaWarmUpVLX::SetWorkForTesting(Work work)
{
    TestWork() = std::move(work);
}

void MediaWarmUpVLX::ResetForTesting()
{
    Instance().mState = State::NotStarted;
    ++Instance().mRun;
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
    if (TestWork())
        TestWork()(std::move(done));
    else
        ModuleWork(std::move(done));
}

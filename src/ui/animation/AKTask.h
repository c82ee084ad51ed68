#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <memory>

// One animation of one window or control, driven frame by frame by the
// animation kit's scheduler (AKCore). Tasks queued for the same item wait in
// the chain of the first one (NextTask) and run one after another. Clock
// values are microseconds of the program's clock.
class AKTask
{
public:
    using AKCompletionDelegate = std::function<void(AKTask&)>;

    AKTask();
    virtual ~AKTask() = default;

    AKTask(const AKTask&) = delete;
    AKTask& operator=(const AKTask&) = delete;

    void Start();
    double StartTime() const;
    double RunTime() const;
    bool HasStarted() const;

    // Appends the task at the end of this task's chain.
    void SetNextTask(std::shared_ptr<AKTask> task);
    std::shared_ptr<AKTask> NextTask() const;

    QWidget* Item() const;

    // One frame; final is true for the last one, which sets the end state exactly.
    virtual void Perform(bool final) = 0;
    virtual bool HasCompleted() const = 0;

    std::int32_t UniqueID() const;

    double LastFrameTime = 0;
    AKCompletionDelegate OnCompleteAction;

protected:
    // A nil item is refused with a logged message; the item stays as it was.
    void SetItem(QWidget* item);

    // Raised by Start once the start time is stamped.
    virtual void Started();

private:
    static std::int32_t Rand(std::int32_t low, std::int32_t high);

    double pStartTime = 0;
    std::shared_ptr<AKTask> pNextTask;
    QPointer<QWidget> pItem;
    std::int32_t mIdentifier = 0;
};

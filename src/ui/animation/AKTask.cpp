/*
 * Start stamps the clock and then calls the Started hook. RunTime and HasStarted both derive from
 * that stamp. Chained tasks are held through shared_ptr, and the item through a QPointer, so a
 * destroyed item reads as nullptr.
 */
#include "ui/animation/AKTask.h"

#include "platform/DebugLog.h"
#include "platform/MicrosecondClock.h"

#include <QtCore/QRandomGenerator>

AKTask::AKTask()
{
    // "1" and nine random digits: a ten-digit id that fits 32 bits.
    std::int32_t id = 1;
    // The largest possible id is 1,999,999,999, which is below the int32 maximum of 2,147,483,647.
    for (int digit = 0; digit < 9; ++digit)
        id = id * 10 + Rand(0, 9);
    mIdentifier = id;
}

void AKTask::Start()
{
    pStartTime = MicrosecondClock::Microseconds();
    Started();
}

double AKTask::StartTime() const
{
    return pStartTime;
}

double AKTask::RunTime() const
{
    return MicrosecondClock::Microseconds() - pStartTime;
}

bool AKTask::HasStarted() const
{
    // A start time of 0 is the not-started marker.
    return pStartTime != 0;
}

void AKTask::SetNextTask(std::shared_ptr<AKTask> task)
{
    // Recurses to the end of the chain, one call per task already in it.
    if (pNextTask)
        pNextTask->SetNextTask(std::move(task));
    else
        pNextTask = std::move(task);
}

std::shared_ptr<AKTask> AKTask::NextTask() const
{
    return pNextTask;
}

QWidget* AKTask::Item() const
{
    return pItem.data();
}

void AKTask::SetItem(QWidget* item)
{
    if (item == nullptr) {
        DebugLog::Write(QStringLiteral("AKTask must receive a non-nil item to animate."));
        return;
    }
    pItem = item;
}

void AKTask::Started()
{
}

std::int32_t AKTask::UniqueID() const
{
    return mIdentifier;
}

std::int32_t AKTask::Rand(std::int32_t low, std::int32_t high)
{
    static QRandomGenerator generator(QRandomGenerator::global()->generate());
    // bounded excludes its upper limit, hence high + 1. The generator is seeded once and shared by
    // all tasks.
    return static_cast<std::int32_t>(generator.bounded(low, high + 1));
}

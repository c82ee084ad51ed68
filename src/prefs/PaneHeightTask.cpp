/*
 * Started records the panel's height, and each frame Perform sets the fixed height from the easing
 * curve running from that height to the target. The duration is multiplied by a million to match
 * RunTime's units, both in HasCompleted and in the easing call.
 */
#include "prefs/PaneHeightTask.h"

#include "ui/animation/AKEasing.h"

#include <cmath>

PaneHeightTask::PaneHeightTask(QWidget* panel, int newHeight, double duration, std::int32_t easingMethod)
    : mNewHeight(newHeight)
    , mDuration(duration)
    , mEasing(easingMethod)
{
    SetItem(panel);
}

void PaneHeightTask::Started()
{
    if (QWidget* panel = Item())
        mStartHeight = panel->height();
}

bool PaneHeightTask::HasCompleted() const
{
    // Completion depends on elapsed run time alone, not on the height reached.
    return RunTime() >= mDuration * 1'000'000.0;
}

void PaneHeightTask::Perform(bool final)
{
    QWidget* panel = Item();
    if (panel == nullptr)
        return;
    int height = mNewHeight;
    if (!final) {
        const double eased = AKEasing::getEaseValue(
            mEasing, RunTime(), mStartHeight, mNewHeight - mStartHeight, mDuration * 1'000'000.0);
        // A non-finite easing result leaves the frame at the target height. Example: from 200 to
        // 300, halfway along a linear curve gives 250.
        if (std::isfinite(eased))
            height = static_cast<int>(std::lround(eased));
    }
    panel->setFixedHeight(height);
}

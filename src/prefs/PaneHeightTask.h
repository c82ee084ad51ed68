#pragma once

#include "ui/animation/AKTask.h"

// An animation-kit task that eases a page panel's fixed height to a new one;
// the window, whose layout keeps it at its content's size, follows frame by
// frame. The last frame sets the new height exactly.
class PaneHeightTask : public AKTask
{
public:
    PaneHeightTask(QWidget* panel, int newHeight, double duration, std::int32_t easingMethod);

    void Perform(bool final) override;
    bool HasCompleted() const override;

protected:
    void Started() override;

private:
    int mNewHeight;
    int mStartHeight = 0;
    double mDuration;
    std::int32_t mEasing;
};

#pragma once

#include "ui/animation/AKRect.h"
#include "ui/animation/AKTask.h"

// Moves and resizes a window or control from the bounds it has when the task
// starts to NewRect over Duration seconds, eased by the equation EasingMethod
// (AKEasing::getEaseValue). The last frame sets NewRect exactly.
class AKMoveTask : public AKTask
{
public:
    // NewRect starts as the item's current bounds.
    explicit AKMoveTask(QWidget* item);
    AKMoveTask(QWidget* item, const AKRect& newRect, double duration, std::int32_t easingMethod);

    double Duration = 0;
    std::int32_t EasingMethod = 0;
    AKRect NewRect;

    AKRect GetCurrentRect() const;
    AKRect OriginalRect() const;
    AKRect Delta() const;
    void SetRectNow(const AKRect& rect);

    void Perform(bool final) override;
    bool HasCompleted() const override;

protected:
    void Started() override;

private:
    AKRect pStartRect;
};

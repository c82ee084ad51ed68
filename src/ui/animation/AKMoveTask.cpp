/*
 * Each frame eases top, left, width and height separately from the bounds captured at start toward
 * NewRect, using the run time in microseconds. The results are rounded to whole numbers and
 * applied through AKCore::SetAKBounds. The task completes once the run time reaches Duration.
 */
#include "ui/animation/AKMoveTask.h"

#include "ui/animation/AKCore.h"
#include "ui/animation/AKEasing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Only whole numbers reach the item: a value that is not finite (a zero
// duration) takes the end value.
std::int32_t Whole(double value, double end)
{
    if (!std::isfinite(value))
        value = end;
    // Clamping into the int32 range comes before the cast, since casting an out-of-range double is
    // undefined. std::round sends 2.5 to 3.
    const double clamped = std::clamp(std::round(value), double(std::numeric_limits<std::int32_t>::min()),
        double(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(clamped);
}

} // namespace

AKMoveTask::AKMoveTask(QWidget* item)
{
    SetItem(item);
    NewRect = GetCurrentRect();
}

AKMoveTask::AKMoveTask(QWidget* item, const AKRect& newRect, double duration, std::int32_t easingMethod)
    : Duration(duration)
    , EasingMethod(easingMethod)
    , NewRect(newRect)
{
    SetItem(item);
}

void AKMoveTask::Started()
{
    // The start rect is captured when the task starts, not when it is built. A task waiting in a
    // chain therefore starts from wherever the previous one left the item.
    pStartRect = GetCurrentRect();
}

AKRect AKMoveTask::GetCurrentRect() const
{
    QWidget* item = Item();
    return item != nullptr ? AKCore::AKBounds(item) : AKRect{};
}

AKRect AKMoveTask::OriginalRect() const
{
    return pStartRect;
}

AKRect AKMoveTask::Delta() const
{
    return AKRect{NewRect.Left - pStartRect.Left, NewRect.Top - pStartRect.Top, NewRect.Width - pStartRect.Width,
        NewRect.Height - pStartRect.Height};
}

void AKMoveTask::SetRectNow(const AKRect& rect)
{
    if (QWidget* item = Item())
        AKCore::SetAKBounds(item, rect);
}

bool AKMoveTask::HasCompleted() const
{
    // Duration is in seconds: 0.5 becomes 500,000 µs. A zero duration completes on the first tick.
    return RunTime() >= Duration * 1'000'000.0;
}

void AKMoveTask::Perform(bool final)
{
    if (final) {
        SetRectNow(NewRect);
        return;
    }
    const AKRect start = OriginalRect();
    const AKRect change = Delta();
    const double d = Duration * 1'000'000.0;
    auto eased = [&](std::int32_t b, std::int32_t c) {
        // For example, with linearTween (index 0) at t = 250,000 of d = 500,000, b = 10 and c =
        // 100, the frame value is 60. A non-finite result, as when d is 0, takes the end value b +
        // c.
        return Whole(AKEasing::getEaseValue(EasingMethod, RunTime(), b, c, d), double(b) + c);
    };
    AKRect frame;
    frame.Top = eased(start.Top, change.Top);
    frame.Left = eased(start.Left, change.Left);
    frame.Width = eased(start.Width, change.Width);
    frame.Height = eased(start.Height, change.Height);
    SetRectNow(frame);
}

/*
 * Keeps the bounded list of whole states behind each control's undo.
 */
#include "ui/controls/edit/UndoHistoryVLX.h"

void UndoHistoryVLX::Reset(const UndoStateVLX& current)
{
    mStates.clear();
    mStates.append(current);
}

void UndoHistoryVLX::Record(const UndoStateVLX& state)
{
    mStates.append(state);
    // With 21 states held, a 22nd recording drops the oldest.
    while (mStates.size() > MaxStates)
        mStates.removeFirst();
}

std::optional<UndoStateVLX> UndoHistoryVLX::StepBack()
{
    if (!CanStepBack())
        return std::nullopt;
    mStates.removeLast();
    return mStates.last();
}

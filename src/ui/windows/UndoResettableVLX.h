#pragma once

// A text control that keeps its own undo history, which windows and panels
// reset after they have filled their controls.
class UndoResettableVLX
{
public:
    virtual ~UndoResettableVLX() = default;

    // Empties the history and keeps the current state as its only entry.
    virtual void ResetHistory() = 0;
};

#pragma once

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>

// Answers the Undo and Redo shortcuts for a control with its own history:
// Undo steps back through it, Redo (which the controls don't offer) is
// swallowed, so the Qt widget's built-in history is never reached. True when
// the event was one of the two.
template <typename UndoStep> bool HandleUndoKeysVLX(QKeyEvent* event, UndoStep undo)
{
    if (event->matches(QKeySequence::Undo)) {
        undo();
        event->accept();
        return true;
    }
    if (event->matches(QKeySequence::Redo)) {
        event->accept();
        return true;
    }
    return false;
}

/*
 * Drives EditFocusVLX through a fixed sequence of focus events and checks, after each step,
 * whether GotFocus or LostFocus is due and whether the control has focus. A popup focus-out keeps
 * the focus, and a popup focus-in only counts when focus was missing. A tab focus-in is still due
 * when the control already has focus.
 */
#include "ui/controls/edit/EditFocusVLX.h"

#include <QtGui/QFocusEvent>

#include <gtest/gtest.h>

namespace {

TEST(EditFocus, APopupNeitherTakesNorGivesTheFocus)
{
    struct Step
    {
        QEvent::Type type;
        Qt::FocusReason reason;
        bool due; // GotFocus or LostFocus is raised
        bool hasFocus;
    };
    const Step steps[] = {
        // A popup's focus-in still gives the focus to a control without it.
        {QEvent::FocusIn, Qt::PopupFocusReason, true, true},
        {QEvent::FocusOut, Qt::PopupFocusReason, false, true},
        {QEvent::FocusIn, Qt::PopupFocusReason, false, true},
        {QEvent::FocusIn, Qt::TabFocusReason, true, true},
        {QEvent::FocusOut, Qt::TabFocusReason, true, false},
        {QEvent::FocusOut, Qt::PopupFocusReason, false, false},
        {QEvent::FocusIn, Qt::MouseFocusReason, true, true},
    };
    EditFocusVLX focus;
    EXPECT_FALSE(focus.HasFocus());
    int index = 0;
    for (const Step& step : steps) {
        const QFocusEvent event(step.type, step.reason);
        // FocusIn and FocusOut return whether the event is due. The step index in each message
        // points at the failing row.
        const bool due = step.type == QEvent::FocusIn ? focus.FocusIn(event) : focus.FocusOut(event);
        EXPECT_EQ(due, step.due) << "step " << index;
        EXPECT_EQ(focus.HasFocus(), step.hasFocus) << "step " << index;
        ++index;
    }
}

} // namespace

#pragma once

struct Question;

// The program's windows for Questions: a question with the program's icon is
// the program's message box (MsgBoxService); every other one is an alert box
// of its icon's kind, with its buttons in the platform's order, over the
// window it belongs to and centred on that window's screen while the window
// is not shown.
namespace QuestionBox {

// Shows the question; returns the index of the button pressed, or -1 (a
// modeless message box, or an alert closed without a cancel button).
int Ask(const Question& question);

} // namespace QuestionBox

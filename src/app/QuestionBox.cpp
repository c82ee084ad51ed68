/*
 * Shows a Question in one of two windows. Ask sends a question with the program's icon to
 * MsgBoxService and every other one to a QMessageBox built from its icon, text, buttons, default
 * and cancel indexes, and modality. Both paths answer with an index into question.buttons, or -1.
 */
#include "app/QuestionBox.h"

#include "app/MsgBoxService.h"
#include "core/Questions.h"
#include "ui/windows/FrontScreenVLX.h"

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace QuestionBox {

namespace {

// Ask never routes the Program icon here; it shares Warning's fallback.
QMessageBox::Icon BoxIcon(Question::Icon icon)
{
    switch (icon) {
    case Question::Icon::Question:
        return QMessageBox::Question;
    case Question::Icon::Critical:
        return QMessageBox::Critical;
    case Question::Icon::Program:
    case Question::Icon::Warning:
        break;
    }
    return QMessageBox::Warning;
}

// The four standard roles use Qt's standard buttons with Qt's own titles, ignoring button.title.
// The other roles use button.title, and the role decides where the platform places the button.
QAbstractButton* AddButton(QMessageBox& box, const Question::Button& button)
{
    using Role = Question::Button::Role;
    switch (button.role) {
    case Role::OK:
        return box.addButton(QMessageBox::Ok);
    case Role::Cancel:
        return box.addButton(QMessageBox::Cancel);
    case Role::Yes:
        return box.addButton(QMessageBox::Yes);
    case Role::No:
        return box.addButton(QMessageBox::No);
    case Role::Accept:
        return box.addButton(button.title, QMessageBox::AcceptRole);
    case Role::Reject:
        return box.addButton(button.title, QMessageBox::RejectRole);
    case Role::Destructive:
        return box.addButton(button.title, QMessageBox::DestructiveRole);
    }
    // A null entry is still appended by the caller, so the list keeps one entry per question
    // button and indexes stay aligned.
    return nullptr;
}

int ShowMessageBox(const Question& question)
{
    // The blank line is where MsgBoxService::Split divides the text into heading and explanation.
    // The question's buttons are not shown.
    const QString text = question.informativeText.isEmpty()
        ? question.text
        : question.text + QStringLiteral("\n\n") + question.informativeText;
    const bool modal = question.modality != Question::Modality::Modeless;
    MsgBoxService::Show(text, modal);
    // A modal box returns 0 once it is dismissed. A modeless one returns -1 at once, while it is
    // still open.
    return modal ? 0 : -1;
}

int ShowAlert(const Question& question)
{
    // An owner that is not a widget gives a parentless box.
    auto* over = qobject_cast<QWidget*>(question.over);
    QMessageBox box(over);
    box.setIcon(BoxIcon(question.icon));
    box.setWindowTitle(question.windowTitle);
    box.setTextFormat(Qt::PlainText);
    box.setText(question.text);
    if (!question.informativeText.isEmpty())
        box.setInformativeText(question.informativeText);
    QList<QAbstractButton*> buttons;
    for (const Question::Button& button : question.buttons)
        buttons.append(AddButton(box, button));
    // Out-of-range indexes, such as -1, leave Qt's own default and escape choices.
    if (question.defaultButton >= 0 && question.defaultButton < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.at(question.defaultButton)));
    if (question.cancelButton >= 0 && question.cancelButton < buttons.size())
        box.setEscapeButton(buttons.at(question.cancelButton));
    // Window modality needs an owner; otherwise exec keeps the box application-modal.
    if (question.modality == Question::Modality::Window && over != nullptr)
        box.setWindowModality(Qt::WindowModal);
    // Over a window that is not on screen yet the box would open at the
    // screen's corner.
    if (over != nullptr && !over->isVisible()) {
        // The size is settled first, so that the centring uses the final width and height.
        box.adjustSize();
        CentreOnFrontScreenVLX(box, box.size());
    }
    box.exec();
    // With buttons Yes and No, pressing No returns 1. When no listed button was pressed, indexOf
    // gives -1.
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

} // namespace

int Ask(const Question& question)
{
    if (question.icon == Question::Icon::Program)
        return ShowMessageBox(question);
    return ShowAlert(question);
}

} // namespace QuestionBox

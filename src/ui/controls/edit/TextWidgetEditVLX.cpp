/*
 * Maps Qt's own text widgets onto the shared edit commands. Availability sorts the widget into a
 * line edit (including the one inside an editable combo box), a QTextEdit or a QPlainTextEdit and
 * derives its flags, and Run acts only when those flags allow the command. The two document
 * editors share one template for flags and one for commands, and the speech flags are always
 * cleared here.
 */
#include "ui/controls/edit/TextWidgetEditVLX.h"

#include "ui/controls/edit/TextEditAvailabilityVLX.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace TextWidgetEditVLX {

namespace {

QLineEdit* LineEditOf(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line;
    // A non-editable combo box has no line edit, so it yields null and later counts as no text
    // control.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    return nullptr;
}

EditAvailabilityVLX Without(EditAvailabilityVLX available)
{
    available.startSpeaking = false;
    available.stopSpeaking = false;
    return available;
}

// QTextEdit and QPlainTextEdit share these members without a common base.
template <typename Edit> EditAvailabilityVLX OfDocumentEdit(const Edit& edit)
{
    const QTextDocument* document = edit.document();
    EditAvailabilityVLX available = TextEditAvailabilityVLX(
        !edit.isReadOnly(), int(edit.textCursor().selectedText().size()), int(document->characterCount() - 1));
    // Undo follows the widget's own document history.
    available.undo = !edit.isReadOnly() && edit.isUndoRedoEnabled() && document->isUndoAvailable();
    return Without(available);
}

template <typename Edit> void RunOnDocumentEdit(Edit& edit, EditCommandVLX command)
{
    switch (command) {
    case EditCommandVLX::EditUndo:
        edit.undo();
        break;
    case EditCommandVLX::EditCut:
        edit.cut();
        break;
    case EditCommandVLX::EditCopy:
        edit.copy();
        break;
    case EditCommandVLX::EditPaste:
        edit.paste();
        break;
    case EditCommandVLX::EditClear:
        // textCursor returns a copy, but removing its selection still edits the shared document.
        edit.textCursor().removeSelectedText();
        break;
    case EditCommandVLX::EditSelectAll:
        edit.selectAll();
        break;
    default:
        break;
    }
}

void RunOnLineEdit(QLineEdit& line, EditCommandVLX command)
{
    switch (command) {
    case EditCommandVLX::EditUndo:
        line.undo();
        break;
    case EditCommandVLX::EditCut:
        line.cut();
        break;
    case EditCommandVLX::EditCopy:
        line.copy();
        break;
    case EditCommandVLX::EditPaste:
        line.paste();
        break;
    case EditCommandVLX::EditClear:
        // del removes the selected text when there is a selection.
        line.del();
        break;
    case EditCommandVLX::EditSelectAll:
        line.selectAll();
        break;
    default:
        break;
    }
}

} // namespace

std::optional<EditAvailabilityVLX> Availability(QWidget* widget)
{
    if (QLineEdit* line = LineEditOf(widget)) {
        EditAvailabilityVLX available =
            TextEditAvailabilityVLX(!line->isReadOnly(), int(line->selectedText().size()), int(line->text().size()));
        available.undo = !line->isReadOnly() && line->isUndoAvailable();
        // A hidden text is never copied out.
        if (line->echoMode() != QLineEdit::Normal) {
            available.cut = false;
            available.copy = false;
        }
        return Without(available);
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return OfDocumentEdit(*text);
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return OfDocumentEdit(*plain);
    return std::nullopt;
}

bool Run(QWidget* widget, EditCommandVLX command)
{
    const std::optional<EditAvailabilityVLX> available = Availability(widget);
    // An unsupported widget or a disabled command returns false and changes nothing.
    if (!available || !available->Enabled(command))
        return false;
    // Availability has already matched one of these three kinds, so one branch always runs.
    if (QLineEdit* line = LineEditOf(widget))
        RunOnLineEdit(*line, command);
    else if (auto* text = qobject_cast<QTextEdit*>(widget))
        RunOnDocumentEdit(*text, command);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        RunOnDocumentEdit(*plain, command);
    return true;
}

} // namespace TextWidgetEditVLX

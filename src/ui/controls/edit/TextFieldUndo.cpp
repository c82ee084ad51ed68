/*
 * Implements the single-line field with its own undo: each textChanged runs TextChangePass, which
 * records the text through the recorder, cuts a trailing line ending and raises Action, then
 * raises TextChange. Undo restores an older text while the recorder's restoring flag is set, so
 * the pass it causes records nothing. Commands edit through ReplaceSelection and the clipboard
 * helpers, and a password field refuses cut, copy and speech.
 */
#include "ui/controls/edit/TextFieldUndo.h"

#include "ui/controls/edit/EditContextMenuVLX.h"
#include "ui/controls/edit/SpeechVLX.h"
#include "ui/controls/edit/TextEditAvailabilityVLX.h"
#include "ui/controls/edit/TextReplaceVLX.h"
#include "ui/controls/edit/UndoKeysVLX.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenu>

TextFieldUndo::TextFieldUndo(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextFieldUndo::TextChangePass);
    // The empty starting text becomes the only state; showEvent resets again once the field first
    // appears.
    ResetHistory();
}

void TextFieldUndo::ResetHistory()
{
    mRecorder.Reset({text(), {}, {}});
}

void TextFieldUndo::TextChangePass()
{
    const QString current = text();
    // Only the plain text is compared with the last text, so a pass that repeats the text records
    // nothing.
    mRecorder.RecordIfChanged({current, {}, {}});
    // The cut runs also while stepping back, so a restored state that ends in
    // a line ending is cut again and raises Action again.
    if (const int cut = TrailingLineEndingLengthVLX(current); cut > 0) {
        // setText emits textChanged again, so a nested pass runs for the shortened text before
        // this one goes on.
        setText(current.left(current.size() - cut));
        setCursorPosition(int(text().size()));
        Q_EMIT Action();
    }
    // Set after the cut so that the next pass compares against the text actually shown.
    mRecorder.SetLastText(text());
    Q_EMIT TextChange();
}

void TextFieldUndo::UndoAction()
{
    if (isReadOnly())
        return;
    mRecorder.StepBack([this](const UndoStateVLX& state) {
        setText(state.text);
        // This setText runs a pass while the recorder is restoring, so the restored text is not
        // recorded again.
        setCursorPosition(int(text().size()));
    });
}

void TextFieldUndo::ReplaceSelection(const QString& replacement)
{
    // insert() replaces the selection, and the change runs a pass of its own.
    insert(replacement);
}

void TextFieldUndo::StyleReplace(const QString& find, const QString& replacement)
{
    ReplaceOccurrences(find, replacement, false);
}

void TextFieldUndo::StyleReplaceAll(const QString& find, const QString& replacement)
{
    ReplaceOccurrences(find, replacement, true);
}

void TextFieldUndo::ReplaceOccurrences(const QString& find, const QString& replacement, bool all)
{
    if (isReadOnly())
        return;
    ReplaceTextVLX(
        find, replacement, all, [this] { return text(); },
        [this, &replacement](int start, int length) {
            setSelection(start, length);
            ReplaceSelection(replacement);
        });
}

bool TextFieldUndo::Password() const
{
    return echoMode() == QLineEdit::Password;
}

void TextFieldUndo::SetPassword(bool value)
{
    setEchoMode(value ? QLineEdit::Password : QLineEdit::Normal);
}

EditAvailabilityVLX TextFieldUndo::CurrentEditAvailability() const
{
    const bool password = Password();
    EditAvailabilityVLX available =
        TextEditAvailabilityVLX(!isReadOnly(), int(selectedText().size()), int(text().size()));
    // Undo depends only on editability and the history, since the field has no DisableUndo switch.
    available.undo = !isReadOnly() && mRecorder.CanStepBack();
    // A password is never copied or read aloud.
    available.cut = available.cut && !password;
    available.copy = available.copy && !password;
    available.startSpeaking = available.startSpeaking && !password;
    return available;
}

QString TextFieldUndo::SpokenText() const
{
    return hasSelectedText() ? selectedText() : text();
}

bool TextFieldUndo::RunEditCommand(EditCommandVLX command)
{
    const bool editable = !isReadOnly();
    const bool password = Password();
    switch (command) {
    case EditCommandVLX::EditUndo:
        UndoAction();
        break;
    case EditCommandVLX::EditCut:
        if (editable && !password && hasSelectedText()) {
            // Copies with the clipboard helper, then removes the selection through
            // ReplaceSelection so that the change runs the pass.
            EditContextMenuVLX::SetClipboardText(selectedText());
            ReplaceSelection({});
        }
        break;
    case EditCommandVLX::EditCopy:
        if (!password && hasSelectedText())
            EditContextMenuVLX::SetClipboardText(selectedText());
        break;
    case EditCommandVLX::EditPaste:
        if (editable && EditContextMenuVLX::ClipboardHasText())
            ReplaceSelection(EditContextMenuVLX::ClipboardText());
        break;
    case EditCommandVLX::EditClear:
        if (editable)
            ReplaceSelection({});
        break;
    case EditCommandVLX::EditSelectAll:
        selectAll();
        break;
    case EditCommandVLX::SpeechStartSpeaking:
        // A password field speaks nothing, even when the command is run directly.
        if (!password)
            SpeechVLX::Shared().Speak(SpokenText());
        break;
    case EditCommandVLX::SpeechStopSpeaking:
        SpeechVLX::Shared().Stop();
        break;
    }
    return true;
}

void TextFieldUndo::CreatePopup(QMenu& base) const
{
    EditContextMenuVLX::Populate(base, CurrentEditAvailability());
}

void TextFieldUndo::HandleMenuAction(const QString& action)
{
    EditContextMenuVLX::RunAction(*this, action);
}

bool TextFieldUndo::KeyDown(QKeyEvent*)
{
    return false;
}

void TextFieldUndo::keyPressEvent(QKeyEvent* event)
{
    // KeyDown is checked first: a key it takes is accepted and reaches neither Action nor the
    // field.
    if (KeyDown(event)) {
        event->accept();
        return;
    }
    // Action fires, but the key still goes on to the undo shortcuts and the base handler.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Q_EMIT Action();
    // Undo and Redo shortcuts never reach QLineEdit's own history.
    if (HandleUndoKeysVLX(event, [this] { UndoAction(); }))
        return;
    QLineEdit::keyPressEvent(event);
}

void TextFieldUndo::contextMenuEvent(QContextMenuEvent* event)
{
    EditContextMenuVLX::PopUp(
        *this, event->globalPos(), [this](QMenu& menu) { CreatePopup(menu); },
        [this](QAction* item) { HandleMenuAction(item->data().toString()); });
    event->accept();
}

void TextFieldUndo::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (mFocus.FocusIn(*event))
        Q_EMIT GotFocus();
}

void TextFieldUndo::focusOutEvent(QFocusEvent* event)
{
    // Read before the base handler, which can clear the selection on focus out.
    const bool selection = hasSelectedText();
    const int start = selectionStart();
    QLineEdit::focusOutEvent(event);
    // A popup leaves the field its selection too.
    if (!mFocus.FocusOut(*event))
        return;
    if (selection)
        setCursorPosition(start);
    Q_EMIT LostFocus();
}

void TextFieldUndo::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    // Only the first showing resets, so text set before the field appears becomes its only undo
    // state and later showings keep the history.
    if (!mOpened) {
        mOpened = true;
        ResetHistory();
        Q_EMIT Open();
    }
}

/*
 * Adds an undo history of whole texts and an edit menu to ComboBoxBugFix. Every TextChanged passes
 * the current text to the recorder. Open clears the history, so texts set before the first show
 * cannot be undone. Undo, the menu items and the edit commands all change the text through
 * SetText, which reports back by the same path.
 */
#include "ui/controls/edit/ComboBoxUndo.h"

#include "ui/controls/edit/EditContextMenuVLX.h"
#include "ui/controls/edit/SpeechVLX.h"
#include "ui/controls/edit/TextEditAvailabilityVLX.h"
#include "ui/controls/edit/UndoKeysVLX.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

ComboBoxUndo::ComboBoxUndo(QWidget* parent)
    : ComboBoxBugFix(parent)
{
    // The line edit's own menu would offer its own undo; ours comes instead.
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &ComboBoxBugFix::TextChanged, this, &ComboBoxUndo::TextChangePass);
    connect(this, &ComboBoxBugFix::Open, this, &ComboBoxUndo::ResetHistory);
    ResetHistory();
}

void ComboBoxUndo::ResetHistory()
{
    mRecorder.Reset({Text(), {}, {}});
}

void ComboBoxUndo::TextChangePass()
{
    const QString current = Text();
    mRecorder.RecordIfChanged({current, {}, {}});
    mRecorder.SetLastText(current);
}

void ComboBoxUndo::UndoAction()
{
    mRecorder.StepBack([this](const UndoStateVLX& state) {
        SetText(state.text);
        SetSelection(int(Text().size()), 0);
    });
}

void ComboBoxUndo::ReplaceSelection(const QString& text)
{
    const QString current = Text();
    const int start = SelStart();
    // For example "hello" with "ell" selected (start 1, length 3) and "a" gives "hao" with the
    // caret at 2.
    SetText(current.left(start) + text + current.mid(start + SelLength()));
    SetSelection(start + int(text.size()), 0);
}

EditAvailabilityVLX ComboBoxUndo::CurrentEditAvailability() const
{
    EditAvailabilityVLX available = TextEditAvailabilityVLX(true, SelLength(), int(Text().size()));
    // Undo follows the recorder rather than the line edit's own history.
    available.undo = mRecorder.CanStepBack();
    return available;
}

bool ComboBoxUndo::RunEditCommand(EditCommandVLX command)
{
    // Read before any command changes the text, so Cut copies exactly what it then removes.
    const QString selected = lineEdit()->selectedText();
    switch (command) {
    case EditCommandVLX::EditUndo:
        UndoAction();
        break;
    case EditCommandVLX::EditCut:
        EditContextMenuVLX::SetClipboardText(selected);
        ReplaceSelection({});
        break;
    case EditCommandVLX::EditCopy:
        EditContextMenuVLX::SetClipboardText(selected);
        break;
    case EditCommandVLX::EditPaste:
        ReplaceSelection(EditContextMenuVLX::ClipboardText());
        break;
    case EditCommandVLX::EditClear:
        ReplaceSelection({});
        break;
    case EditCommandVLX::EditSelectAll:
        SetSelection(0, int(Text().size()));
        break;
    case EditCommandVLX::SpeechStartSpeaking:
        SpeechVLX::Shared().Speak(SelLength() > 0 ? selected : Text());
        break;
    case EditCommandVLX::SpeechStopSpeaking:
        SpeechVLX::Shared().Stop();
        break;
    }
    // Every command counts as handled, including ones that changed nothing.
    return true;
}

void ComboBoxUndo::PopulateBase(QMenu& base) const
{
    EditContextMenuVLX::Populate(base, CurrentEditAvailability(), false);
}

void ComboBoxUndo::HandleItem(const QAction* item)
{
    // A null item does nothing; other items run by their text.
    if (item)
        EditContextMenuVLX::RunAction(*this, item->text());
}

void ComboBoxUndo::keyPressEvent(QKeyEvent* event)
{
    // Undo keys are taken here before the combo box or its line edit can handle them.
    if (HandleUndoKeysVLX(event, [this] { UndoAction(); }))
        return;
    ComboBoxBugFix::keyPressEvent(event);
}

void ComboBoxUndo::contextMenuEvent(QContextMenuEvent* event)
{
    EditContextMenuVLX::PopUp(
        *this, event->globalPos(), [this](QMenu& menu) { PopulateBase(menu); },
        [this](QAction* item) { HandleItem(item); });
    // Accepted so the event does not go on to the parent.
    event->accept();
}

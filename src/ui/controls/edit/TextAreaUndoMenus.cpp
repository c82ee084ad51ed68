// The text area's commands: its share of the Edit and Speech menus, its
// contextual menu, find and replace, selection styles and selection memory.
#include "ui/controls/edit/TextAreaUndo.h"

#include "ui/controls/edit/EditContextMenuVLX.h"
#include "ui/controls/edit/ParagraphAlignmentVLX.h"
#include "ui/controls/edit/SpeechVLX.h"
#include "ui/controls/edit/TextEditAvailabilityVLX.h"
#include "ui/controls/edit/TextReplaceVLX.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtWidgets/QMenu>

EditAvailabilityVLX TextAreaUndo::CurrentEditAvailability() const
{
    // Only undo is taken from this area's own state; the other flags come from editability and the
    // selection and text lengths.
    EditAvailabilityVLX available = TextEditAvailabilityVLX(!isReadOnly(), SelLength(), int(Text().size()));
    available.offersUndo = !mDisableUndo;
    // Undo also needs at least two held states, since stepping back restores the one before the
    // newest.
    available.undo = !isReadOnly() && !mDisableUndo && mRecorder.CanStepBack();
    return available;
}

bool TextAreaUndo::RunEditCommand(EditCommandVLX command)
{
    // Cut, copy, paste and clear check their own conditions here, and every command reports true.
    const bool editable = !isReadOnly();
    switch (command) {
    case EditCommandVLX::EditUndo:
        UndoAction();
        break;
    case EditCommandVLX::EditCut:
        if (editable && SelLength() > 0) {
            // The selection goes to the clipboard before SetSelText removes it.
            copy();
            SetSelText({});
        }
        break;
    case EditCommandVLX::EditCopy:
        if (SelLength() > 0)
            copy();
        break;
    case EditCommandVLX::EditPaste:
        if (editable && EditContextMenuVLX::ClipboardHasText())
            Paste();
        break;
    case EditCommandVLX::EditClear:
        if (editable)
            SetSelText({});
        break;
    case EditCommandVLX::EditSelectAll:
        selectAll();
        break;
    case EditCommandVLX::SpeechStartSpeaking:
        // Speaks only the selection when there is one, otherwise the whole text.
        SpeechVLX::Shared().Speak(SelLength() > 0 ? SelText() : Text());
        break;
    case EditCommandVLX::SpeechStopSpeaking:
        SpeechVLX::Shared().Stop();
        break;
    }
    return true;
}

void TextAreaUndo::CreatePopup(QMenu& base) const
{
    EditContextMenuVLX::Populate(base, CurrentEditAvailability());
}

void TextAreaUndo::HandleMenuAction(const QString& action)
{
    EditContextMenuVLX::RunAction(*this, action);
}

void TextAreaUndo::contextMenuEvent(QContextMenuEvent* event)
{
    // CreatePopup builds the menu, and the chosen item's data string, its action word, is handed
    // to HandleMenuAction.
    EditContextMenuVLX::PopUp(
        *this, event->globalPos(), [this](QMenu& menu) { CreatePopup(menu); },
        [this](QAction* item) { HandleMenuAction(item->data().toString()); });
    // The base handler is not called, so QTextEdit's own menu never appears, and the accepted
    // event does not reach the parent.
    event->accept();
}

void TextAreaUndo::StyleReplace(const QString& find, const QString& replacement)
{
    ReplaceOccurrences(find, replacement, false);
}

void TextAreaUndo::StyleReplaceAll(const QString& find, const QString& replacement)
{
    ReplaceOccurrences(find, replacement, true);
}

void TextAreaUndo::ReplaceOccurrences(const QString& find, const QString& replacement, bool all)
{
    // A read-only area returns before the walk starts; an empty find text is turned away inside
    // ReplaceTextVLX.
    if (isReadOnly())
        return;
    ReplaceTextVLX(
        find, replacement, all, [this] { return Text(); },
        [this, &replacement](int start, int length) {
            // Each occurrence is selected, then overwritten through SetSelText.
            Select(start, length);
            SetSelText(replacement);
        });
}

void TextAreaUndo::SaveSelectionVLX()
{
    // Plain positions are stored; edits made before RestoreSelectionVLX do not move them.
    mSavedSelStart = SelStart();
    mSavedSelLength = SelLength();
}

void TextAreaUndo::RestoreSelectionVLX()
{
    Select(mSavedSelStart, mSavedSelLength);
}

QTextCharFormat TextAreaUndo::SelectionFormat() const
{
    // The format of the first selected character.
    QTextCursor cursor(document());
    // charFormat reads the character before the cursor, so a selection starting at 4 reads
    // position 5, which gives character 4's format.
    cursor.setPosition(SelStart() + 1);
    return cursor.charFormat();
}

void TextAreaUndo::MergeSelectionFormat(const QTextCharFormat& format)
{
    if (SelLength() == 0)
        return;
    textCursor().mergeCharFormat(format);
}

bool TextAreaUndo::SelBold() const
{
    // Any weight at or above Bold counts, so heavier text also reads as bold.
    return SelLength() > 0 && SelectionFormat().fontWeight() >= QFont::Bold;
}

void TextAreaUndo::SetSelBold(bool value)
{
    QTextCharFormat format;
    format.setFontWeight(value ? QFont::Bold : QFont::Normal);
    MergeSelectionFormat(format);
}

bool TextAreaUndo::SelItalic() const
{
    return SelLength() > 0 && SelectionFormat().fontItalic();
}

void TextAreaUndo::SetSelItalic(bool value)
{
    QTextCharFormat format;
    format.setFontItalic(value);
    MergeSelectionFormat(format);
}

bool TextAreaUndo::SelUnderline() const
{
    return SelLength() > 0 && SelectionFormat().fontUnderline();
}

void TextAreaUndo::SetSelUnderline(bool value)
{
    QTextCharFormat format;
    format.setFontUnderline(value);
    MergeSelectionFormat(format);
}

int TextAreaUndo::SelAlignment() const
{
    if (SelLength() == 0)
        return 1;
    // Only the paragraph that holds the selection's start is read, even when the selection spans
    // several paragraphs.
    return ParagraphAlignmentVLX::ToCode(document()->findBlock(SelStart()).blockFormat().alignment());
}

void TextAreaUndo::SetSelAlignment(int code)
{
    if (SelLength() == 0)
        return;
    QTextBlockFormat format;
    format.setAlignment(ParagraphAlignmentVLX::FromCode(code));
    // mergeBlockFormat changes every paragraph the selection touches, not only the first.
    textCursor().mergeBlockFormat(format);
}

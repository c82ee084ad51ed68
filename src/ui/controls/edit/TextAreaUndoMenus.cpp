// The text area's commands: its share of the Edit and Speech menus, its
// contextual menu, find and replace, selection styles and selection memory.
#include "ui/controls/edit/TextAreaUndo.h"

#include "ui/controls/edit/EditContextMenuVLX.h"
#include "ui/controls/edit/ParagraphAlignmentVLX.h"
#include "ui/controls/edit/SpeechVLX.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtWidgets/QMenu>

EditAvailabilityVLX TextAreaUndo::CurrentEditAvailability() const
{
    const bool editable = !isReadOnly();
    const bool selection = SelLength() > 0;
    const int length = int(Text().size());
    EditAvailabilityVLX available;
    available.offersUndo = !mDisableUndo;
    available.undo = editable && !mDisableUndo && mRecorder.CanStepBack();
    // A read-only area is never changed from a menu.
    available.cut = editable && selection;
    available.copy = selection;
    available.paste = editable && EditContextMenuVLX::ClipboardHasText();
    available.clear = editable && selection;
    available.selectAll = SelLength() != length && length > 0;
    available.startSpeaking = length > 0;
    available.stopSpeaking = true;
    return available;
}

bool TextAreaUndo::RunEditCommand(EditCommandVLX command)
{
    const bool editable = !isReadOnly();
    switch (command) {
    case EditCommandVLX::EditUndo:
        UndoAction();
        break;
    case EditCommandVLX::EditCut:
        if (editable && SelLength() > 0) {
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
    if (const auto command = EditContextMenuVLX::CommandFromAction(action))
        RunEditCommand(*command);
}

void TextAreaUndo::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    CreatePopup(*menu);
    connect(menu, &QMenu::triggered, this, [this](QAction* item) {
        HandleMenuAction(item->data().toString());
    });
    menu->popup(event->globalPos());
    event->accept();
}

void TextAreaUndo::StyleReplace(const QString& find, const QString& replacement)
{
    if (isReadOnly() || find.isEmpty())
        return;
    const qsizetype at = Text().indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    Select(int(at), int(find.size()));
    SetSelText(replacement);
}

void TextAreaUndo::StyleReplaceAll(const QString& find, const QString& replacement)
{
    if (isReadOnly() || find.isEmpty())
        return;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = Text().indexOf(find, from, Qt::CaseInsensitive);
        if (at < 0)
            return;
        Select(int(at), int(find.size()));
        SetSelText(replacement);
        // Continue after the inserted text, so a replacement that contains
        // find is not replaced again.
        from = at + replacement.size();
    }
}

void TextAreaUndo::SaveSelectionVLX()
{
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
    return ParagraphAlignmentVLX::ToCode(document()->findBlock(SelStart()).blockFormat().alignment());
}

void TextAreaUndo::SetSelAlignment(int code)
{
    if (SelLength() == 0)
        return;
    QTextBlockFormat format;
    format.setAlignment(ParagraphAlignmentVLX::FromCode(code));
    textCursor().mergeBlockFormat(format);
}

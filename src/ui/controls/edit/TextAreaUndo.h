#pragma once

#include "ui/controls/edit/EditCommandTargetVLX.h"
#include "ui/controls/edit/EditFocusVLX.h"
#include "ui/controls/edit/TextUndoRecorderVLX.h"

#include <QtWidgets/QTextEdit>

class QMenu;

// The text area of the program's windows. It keeps its own history of whole
// states (plain text, for a styled area also the styled text and the paragraph
// alignments), at most 21; the text document's own undo is switched off. It
// answers the Edit and Speech commands, shows its own contextual menu, offers
// find-and-replace helpers, selection styles that read a fixed value while
// nothing is selected, and remembering the selection. A single-line area
// raises Action on Return or Enter and cuts a line ending that arrives at the
// end of its text.
//
// Selection starts and lengths count characters from 0, a paragraph break as
// one character.
class TextAreaUndo : public QTextEdit, public EditCommandTargetVLX
{
    Q_OBJECT

public:
    explicit TextAreaUndo(QWidget* parent = nullptr);

    void ResetHistory() override;
    const UndoHistoryVLX& History() const { return mRecorder.History(); }

    // Plain text and the selection, as the class's own operations set them.
    QString Text() const;
    void SetText(const QString& value);
    QString SelText() const;
    void SetSelText(const QString& value);
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int start);
    void SetSelLength(int length);
    void AppendText(const QString& text);
    void Paste();

    // One alignment code per paragraph (see ParagraphAlignmentVLX); the setter
    // changes as many paragraphs as it has values. Empty for a plain area.
    QList<qint32> ParaghraphAlignments() const;
    void SetParaghraphAlignments(const QList<qint32>& values);

    bool Styled() const { return mStyled; }
    void SetStyled(bool styled);
    bool MultiLine() const { return mMultiLine; }
    void SetMultiLine(bool multiLine);
    bool DisableUndo() const { return mDisableUndo; }
    void SetDisableUndo(bool disable) { mDisableUndo = disable; }
    bool KeepSelectionOnLosingFocus() const { return mKeepSelectionOnLosingFocus; }
    void SetKeepSelectionOnLosingFocus(bool keep) { mKeepSelectionOnLosingFocus = keep; }
    bool HasFocus() const { return mFocus.HasFocus(); }

    // Selection styles: False (alignment 1) while nothing is selected, and
    // setting them then changes nothing.
    bool SelBold() const;
    void SetSelBold(bool value);
    bool SelItalic() const;
    void SetSelItalic(bool value);
    bool SelUnderline() const;
    void SetSelUnderline(bool value);
    int SelAlignment() const;
    void SetSelAlignment(int code);

    // Replace the first, or every, occurrence of find (letter case ignored);
    // each replacement is an undo state of its own. Nothing happens in a
    // read-only area or for an empty find text.
    void StyleReplace(const QString& find, const QString& replacement);
    void StyleReplaceAll(const QString& find, const QString& replacement);

    void SaveSelectionVLX();
    void RestoreSelectionVLX();

    EditAvailabilityVLX CurrentEditAvailability() const override;
    bool RunEditCommand(EditCommandVLX command) override;

    // The contextual menu's items and its command runner, by action word.
    void CreatePopup(QMenu& base) const;
    void HandleMenuAction(const QString& action);

Q_SIGNALS:
    // Return or Enter in a single-line area, or a line ending cut off its end.
    void Action();
    // After the area's own pass over a text change.
    void TextChange();
    // The first time the area is shown; its text is then the only undo state.
    void Open();
    void GotFocus();
    void LostFocus();

protected:
    // Runs after a single-line area has raised Action for Return or Enter and
    // before the area handles the key; true keeps the key from the area.
    virtual bool KeyDown(QKeyEvent* event);

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void TextChangePass();
    UndoStateVLX CurrentState() const;
    void UndoAction();
    void Select(int start, int length);
    void ReplaceOccurrences(const QString& find, const QString& replacement, bool all);
    QTextCharFormat SelectionFormat() const;
    void MergeSelectionFormat(const QTextCharFormat& format);

    TextUndoRecorderVLX mRecorder;
    bool mStyled = true;
    bool mMultiLine = true;
    bool mDisableUndo = false;
    bool mKeepSelectionOnLosingFocus = false;
    EditFocusVLX mFocus;
    bool mOpened = false;
    int mSavedSelStart = 0;
    int mSavedSelLength = 0;
};

#pragma once

#include "ui/controls/edit/EditCommandTargetVLX.h"
#include "ui/controls/edit/EditFocusVLX.h"
#include "ui/controls/edit/TextUndoRecorderVLX.h"

#include <QtWidgets/QLineEdit>

class QMenu;

// The single-line text field of the program's windows. It keeps its own undo
// history of whole texts (at most 21; Qt's own undo of the line edit is never
// used), raises Action on Return or Enter and when a line ending arrives at the
// end of the text (the line ending is cut off), answers the Edit and Speech
// commands and shows its own contextual menu of edit commands.
//
// A window that fills its fields calls ResetHistory (through the window's
// ResetUndo) afterwards, so that the loaded text is the only undo state.
class TextFieldUndo : public QLineEdit, public EditCommandTargetVLX
{
    Q_OBJECT

public:
    explicit TextFieldUndo(QWidget* parent = nullptr);

    void ResetHistory() override;
    const UndoHistoryVLX& History() const { return mRecorder.History(); }

    // Replace the first, or every, occurrence of find (letter case ignored);
    // each replacement is an undo state of its own. Nothing happens in a
    // read-only field or for an empty find text.
    void StyleReplace(const QString& find, const QString& replacement);
    void StyleReplaceAll(const QString& find, const QString& replacement);

    bool Password() const;
    void SetPassword(bool value);

    // True from the field's focus-in to its focus-out.
    bool HasFocus() const { return mFocus.HasFocus(); }

    EditAvailabilityVLX CurrentEditAvailability() const override;
    bool RunEditCommand(EditCommandVLX command) override;

    // The contextual menu's items and its command runner, by action word.
    void CreatePopup(QMenu& base) const;
    void HandleMenuAction(const QString& action);

Q_SIGNALS:
    // After the field's own pass over a text change.
    void TextChange();
    // Return or Enter, or a line ending cut off the end of the text.
    void Action();
    // The first time the field is shown; its text is then the only undo state.
    void Open();
    void GotFocus();
    void LostFocus();

protected:
    // Runs before the field handles a key; true consumes the key (no Action).
    virtual bool KeyDown(QKeyEvent* event);

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void TextChangePass();
    void UndoAction();
    void ReplaceSelection(const QString& text);
    void ReplaceOccurrences(const QString& find, const QString& replacement, bool all);
    QString SpokenText() const;

    TextUndoRecorderVLX mRecorder;
    EditFocusVLX mFocus;
    bool mOpened = false;
};

#pragma once

#include "ui/controls/edit/ComboBoxBugFix.h"
#include "ui/controls/edit/EditCommandTargetVLX.h"
#include "ui/controls/edit/TextUndoRecorderVLX.h"

class QMenu;

// The combo box with an undo history of whole texts (at most 21, like the
// text controls; the line edit's own undo is never used) and its own
// contextual menu of edit commands. It answers the Edit and Speech commands
// like the text controls do.
class ComboBoxUndo : public ComboBoxBugFix, public EditCommandTargetVLX
{
    Q_OBJECT

public:
    explicit ComboBoxUndo(QWidget* parent = nullptr);

    void ResetHistory() override;
    const UndoHistoryVLX& History() const { return mRecorder.History(); }

    EditAvailabilityVLX CurrentEditAvailability() const override;
    bool RunEditCommand(EditCommandVLX command) override;

    // The contextual menu's items and its command runner, by item text.
    void PopulateBase(QMenu& base) const;
    void HandleItem(const QAction* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void TextChangePass();
    void UndoAction();
    // Replaces the selection by text through the box's text; the caret goes
    // after the inserted text.
    void ReplaceSelection(const QString& text);

    TextUndoRecorderVLX mRecorder;
};

#pragma once

#include "ui/controls/edit/UndoHistoryVLX.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <functional>

// The snapshot rules of the text controls with undo: a text-change pass
// records the control's state when the text differs from the last text seen
// (letter case counts), except while a step back is restoring a state. The
// controls call the steps in the order of their own pass; this class only
// keeps the history, the last text and the restoring flag.
class TextUndoRecorderVLX
{
public:
    const UndoHistoryVLX& History() const { return mHistory; }

    // Makes the state the history's only one; the last text is not touched.
    void Reset(const UndoStateVLX& current) { mHistory.Reset(current); }

    // Records the state when not restoring and its text differs from the last
    // text; true when it was recorded. The last text is not changed here.
    bool RecordIfChanged(const UndoStateVLX& current);

    const QString& LastText() const { return mLastText; }
    void SetLastText(const QString& text) { mLastText = text; }

    bool IsUndoing() const { return mUndoing; }
    bool CanStepBack() const { return mHistory.CanStepBack(); }

    // Steps back one state: drops the newest and hands the one before it to
    // restore, with IsUndoing() true meanwhile so that the pass the restore
    // causes records nothing. False when there was nothing to step back to.
    bool StepBack(const std::function<void(const UndoStateVLX&)>& restore);

private:
    UndoHistoryVLX mHistory;
    QString mLastText;
    bool mUndoing = false;
};

// The length of the one line ending at the end of text: 2 for CR LF, 1 for a
// lone CR or LF, 0 for none.
int TrailingLineEndingLengthVLX(QStringView text);

/*
 * Carries out the recorder's snapshot and step-back rules over UndoHistoryVLX, and measures
 * trailing line endings for the controls.
 */
#include "ui/controls/edit/TextUndoRecorderVLX.h"

bool TextUndoRecorderVLX::RecordIfChanged(const UndoStateVLX& current)
{
    // Only the plain text is compared, so a change of style or alignment alone records nothing.
    if (mUndoing || current.text == mLastText)
        return false;
    mHistory.Record(current);
    return true;
}

bool TextUndoRecorderVLX::StepBack(const std::function<void(const UndoStateVLX&)>& restore)
{
    if (!mHistory.CanStepBack())
        return false;
    const auto previous = mHistory.StepBack();
    mUndoing = true;
    restore(*previous);
    mUndoing = false;
    return true;
}

int TrailingLineEndingLengthVLX(QStringView text)
{
    if (text.endsWith(u"\r\n"))
        return 2;
    if (text.endsWith(u'\r') || text.endsWith(u'\n'))
        return 1;
    return 0;
}

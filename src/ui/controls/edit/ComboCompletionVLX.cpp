/*
 * Works out the inline completion after a typed key: the text, without its selection and with the
 * key appended, is matched ignoring case against the rows, and the first longer row starting with
 * it supplies the selected rest.
 */
#include "ui/controls/edit/ComboCompletionVLX.h"

std::optional<ComboCompletionVLX::Result> ComboCompletionVLX::Complete(
    const QString& text, int selStart, int selLength, const QString& key, const QStringList& rows)
{
    // Keys that insert nothing (arrows, Backspace, Return, shortcuts) never
    // complete.
    if (key.isEmpty() || key.at(0).category() == QChar::Other_Control)
        return std::nullopt;

    const QString typed = selLength > 0 ? text.left(selStart) + text.mid(selStart + selLength) + key : text + key;
    const int point = selStart + 1;

    QString completion;
    for (const QString& row : rows) {
        if (row.size() != typed.size() && row.startsWith(typed, Qt::CaseInsensitive)) {
            completion = row.mid(typed.size());
            break;
        }
    }
    if (completion.isEmpty() || selStart + selLength != text.size())
        return std::nullopt;
    // For example "ap", caret 2, key "p" and row "Apple" give "apple" with selection 3, 2.
    return Result{typed.left(point) + completion, point, int(completion.size())};
}

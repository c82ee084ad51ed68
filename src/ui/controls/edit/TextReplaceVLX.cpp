/*
 * Walks a text's occurrences one at a time and reads the text again after every replacement.
 */
#include "ui/controls/edit/TextReplaceVLX.h"

void ReplaceTextVLX(const QString& find, const QString& replacement, bool all, const std::function<QString()>& text,
    const std::function<void(int start, int length)>& replaceAt)
{
    if (find.isEmpty())
        return;
    qsizetype from = 0;
    do {
        const QString before = text();
        const qsizetype at = before.indexOf(find, from, Qt::CaseInsensitive);
        if (at < 0)
            return;
        replaceAt(int(at), int(find.size()));
        // With find "ab" at 0 and replacement "xaby", the search resumes at 4, past the inserted
        // text; if the text did not change, it resumes at 2.
        from = text() == before ? at + find.size() : at + replacement.size();
    } while (all);
}

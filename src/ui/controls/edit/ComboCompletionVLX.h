#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The completion rule of the combo box: the text as it would stand with the
// typed key added at the end is completed from the first row that begins with
// it (letter case ignored) and is longer than it; the completed part is
// selected. Only while the caret, or the end of the selection, stands at the
// end of the text.
class ComboCompletionVLX
{
public:
    struct Result
    {
        QString text;
        int selStart = 0;
        int selLength = 0;
    };

    // Nothing when the key is to be left to the box.
    static std::optional<Result> Complete(
        const QString& text, int selStart, int selLength, const QString& key, const QStringList& rows);
};

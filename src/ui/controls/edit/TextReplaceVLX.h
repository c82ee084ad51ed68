#pragma once

#include <QtCore/QString>

#include <functional>

// The find-and-replace walk of the text controls. It finds find in text()
// (letter case ignored) and has replaceAt put the replacement over each
// occurrence, only the first unless all is true. The search goes on after the
// inserted text, so a replacement that contains find is not replaced again,
// and past an occurrence whose replacement the control refused (its text stayed
// the same). An empty find text replaces nothing.
void ReplaceTextVLX(const QString& find, const QString& replacement, bool all, const std::function<QString()>& text,
    const std::function<void(int start, int length)>& replaceAt);

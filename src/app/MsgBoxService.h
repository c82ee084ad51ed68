#pragma once

#include <QtCore/QString>

// The program's message box behind GlobalMethods::MsgBoxVLX: the text before
// the first blank line is the bold heading, the rest the explanation; the
// window (wndMsgBoxModal or wndMsgBox) is sized to both and shows one "OK"
// button beside the program icon.
namespace MsgBoxService {

struct Parts
{
    QString heading;
    QString explanation;
};

// Line endings (CR, LF, CR LF) become "\n"; the text is split at the first
// "\n\n", which neither part keeps. Without one, all of it is the heading.
Parts Split(const QString& text);

// Makes, fills and shows a message box: a modal one returns once dismissed.
void Show(const QString& text, bool modal);

} // namespace MsgBoxService

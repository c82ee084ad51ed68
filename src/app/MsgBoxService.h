#pragma once

#include <QtCore/QString>

class QLabel;
class QPushButton;
class QWidget;
class WindowVLX;

// The program's message box behind GlobalMethods::MsgBoxVLX: the text before
// the first blank line is the bold heading, the rest the explanation; the
// window is sized to both and shows one "OK" button beside the program icon.
namespace MsgBoxService {

struct Parts
{
    QString heading;
    QString explanation;
};

// Line endings (CR, LF, CR LF) become "\n"; the text is split at the first
// "\n\n", which neither part keeps. Without one, all of it is the heading.
Parts Split(const QString& text);

// Fills and sizes a message-box window's four controls: heading height from
// its text (hidden when empty), explanation 8 below it, the button 12 below
// the lower of explanation and icon, the window 20 below the button.
void Layout(WindowVLX& window, QWidget& icon, QLabel& header, QLabel& description, QPushButton& button,
    const Parts& parts);

// Makes, fills and shows a message box: modal ones return once dismissed.
void Show(const QString& text, bool modal);

// Installs Show as the program's message box; Uninstall restores the default.
void Install();
void Uninstall();

} // namespace MsgBoxService

#include "app/MsgBoxService.h"

#include "ui/windows/MsgBoxWindowVLX.h"

#include <QtCore/QPointer>

namespace MsgBoxService {

Parts Split(const QString& text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const qsizetype separator = normal.indexOf(QLatin1String("\n\n"));
    if (separator < 0)
        return {normal, QString()};
    return {normal.left(separator), normal.mid(separator + 2)};
}

void Show(const QString& text, bool modal)
{
    const Parts parts = Split(text);
    // A box belongs to the window it speaks for, so that the window system
    // keeps it above that window, even a full-screen game.
    WindowVLX* owner = MsgBoxWindowVLX::OwnerOfNewBox();
    if (modal) {
        // Closing the owner meanwhile takes the box with it.
        QPointer<wndMsgBoxModal> box = new wndMsgBoxModal(owner);
        box->FillAndSizeVLX(parts.heading, parts.explanation);
        box->ShowModal();
        delete box.data();
        return;
    }
    auto* box = new wndMsgBox(owner);
    box->FillAndSizeVLX(parts.heading, parts.explanation);
    box->Show(true);
}

} // namespace MsgBoxService

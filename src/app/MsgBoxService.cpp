#include "app/MsgBoxService.h"

#include "app/MsgBoxWindow.h"
#include "core/GlobalMethods.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace MsgBoxService {

namespace {

// The height the label's text needs wrapped at the label's width; 0 when empty.
int BestHeight(const QLabel& label)
{
    if (label.text().isEmpty())
        return 0;
    return label.heightForWidth(label.width()) > 0 ? label.heightForWidth(label.width())
                                                   : label.sizeHint().height();
}

} // namespace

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

void Layout(WindowVLX& window, QWidget& icon, QLabel& header, QLabel& description, QPushButton& button,
    const Parts& parts)
{
    if (!parts.heading.isEmpty()) {
        header.setText(parts.heading);
        header.setFixedHeight(BestHeight(header));
        description.move(description.x(), header.y() + header.height() + 8);
    } else {
        header.hide();
        description.move(description.x(), header.y());
    }
    description.setText(parts.explanation);
    description.setFixedHeight(BestHeight(description));
    const int buttonTop =
        std::max(description.y() + description.height() + 12, icon.y() + icon.height() + 12);
    button.move(button.x(), buttonTop);
    window.setFixedHeight(buttonTop + button.height() + 20);
}

void Show(const QString& text, bool modal)
{
    const Parts parts = Split(text);
    auto* window = new MsgBoxWindow(modal);
    Layout(*window, *window->cvsAppIcon, *window->lblHeader, *window->lblDescription, *window->btnDismiss, parts);
    if (modal) {
        window->ShowModal();
        delete window;
    } else {
        window->Show(true);
    }
}

void Install()
{
    GlobalMethods::SetMsgBoxHook(&Show);
}

void Uninstall()
{
    GlobalMethods::SetMsgBoxHook({});
}

} // namespace MsgBoxService

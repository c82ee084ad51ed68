/*
 * Builds the message box's window with fixed geometry: a 64 by 64 icon label, a bold heading label
 * and a smaller explanation label beside it, and an OK button that closes the window when clicked.
 * The constructor lays out and names every control. Event_Open then loads the icon at the screen's
 * pixel ratio, centres the window on the primary screen and puts focus on the button.
 */
#include "app/MsgBoxWindow.h"

#include "app/BundleResources.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The labels start at 104 and are 347 wide, so they end at 451. That leaves 24 on the right,
// matching the icon's 24 on the left; the button's 371 + 80 also ends at 451.
constexpr int kWidth = 475;

// Plain text shows markup characters in a message literally. Selection lets the user copy the
// text. The scale multiplies the inherited point size, for example 0.9 for the explanation.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, bool bold, qreal scale)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setBold(bold);
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

} // namespace

MsgBoxWindow::MsgBoxWindow(bool modal, QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(modal ? QStringLiteral("wndMsgBoxModal") : QStringLiteral("wndMsgBox"));
    // A modal box is a movable modal frame; a modeless one is an ordinary document window.
    SetFrameType(modal ? FrameTypeVLX::MovableModal : FrameTypeVLX::Document);
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    if (modal)
        SetHasCloseBoxVLX(false);
    IncludeInWindowMenu = false;
    setWindowTitle(QString());

    auto* content = new QWidget(this);
    setCentralWidget(content);
    // The height fits the button: 66 + 28 = 94, leaving 12 below it.
    setFixedSize(kWidth, 106);

    cvsAppIcon = new QLabel(content);
    cvsAppIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    cvsAppIcon->setGeometry(24, 15, 64, 64);
    lblHeader = MakeLabel(content, "lblHeader", QRect(104, 15, 347, 17), true, 1.0);
    lblDescription = MakeLabel(content, "lblDescription", QRect(104, 40, 347, 14), false, 0.9);
    btnDismiss = new QPushButton(QStringLiteral("OK"), content);
    btnDismiss->setObjectName(QStringLiteral("btnDismiss"));
    btnDismiss->setGeometry(371, 66, 80, 28);
    btnDismiss->setDefault(true);
    SetDefaultButtonVLX(btnDismiss);
    // Closing the window is how both kinds are dismissed.
    connect(btnDismiss, &QPushButton::clicked, this, &QWidget::close);
}

void MsgBoxWindow::Event_Open()
{
    WindowVLX::Event_Open();
    // Set again after the base Event_Open, so the box stays out of the Window menu whatever that
    // call leaves the flag as.
    IncludeInWindowMenu = false;
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the 1x icon is used and the window is not moved.
    const qreal scale = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    QPixmap icon(BundleResources::File({scale >= 2.0 ? QStringLiteral("picAppIcon@2x.png") : QStringLiteral("picAppIcon.png")}));
    if (!icon.isNull()) {
        // The @2x file is chosen only at a ratio of 2 or more; 1.5 gets the 1x file. Marking the
        // pixmap 2.0 draws the larger image at half its pixel size. A file that fails to load
        // leaves the label empty.
        icon.setDevicePixelRatio(scale >= 2.0 ? 2.0 : 1.0);
        cvsAppIcon->setPixmap(icon);
    }
    if (screen != nullptr)
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    btnDismiss->setFocus();
}

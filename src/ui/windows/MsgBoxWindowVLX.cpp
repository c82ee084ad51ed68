#include "ui/windows/MsgBoxWindowVLX.h"

#include "ui/windows/ApplicationIconCanvasFactory.h"
#include "ui/windows/UniversalWidgetExtension.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& name, const QFont& font, const QRect& bounds)
{
    auto* label = new QLabel(name, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFont(font);
    label->setGeometry(bounds);
    return label;
}

} // namespace

MsgBoxWindowVLX::MsgBoxWindowVLX(FrameTypeVLX frame, bool closeBox, QWidget* parent)
    : WindowVLX(parent)
{
    SetFrameType(frame);
    SetHasCloseBoxVLX(closeBox);
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    setWindowTitle(QString());
    resize(475, 106);
    SetResizeableVLX(false);

    auto* content = new QWidget(this);
    setCentralWidget(content);
    mIcon = CreateApplicationIconCanvasVLX(content);
    mIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    mIcon->setGeometry(24, 15, 64, 64);
    QFont bold = UniversalExtension::SystemFontVLX();
    bold.setBold(true);
    mHeader = MakeLabel(content, QStringLiteral("lblHeader"), bold, QRect(104, 15, 347, 17));
    mDescription = MakeLabel(
        content, QStringLiteral("lblDescription"), UniversalExtension::SmallSystemFontVLX(), QRect(104, 40, 347, 14));
    mDismiss = new QPushButton(QStringLiteral("OK"), content);
    mDismiss->setObjectName(QStringLiteral("btnDismiss"));
    mDismiss->setGeometry(371, 66, 80, 20);
    SetDefaultButtonVLX(mDismiss);
    connect(mDismiss, &QPushButton::clicked, this, &MsgBoxWindowVLX::btnDismiss_Action);
}

QWidget* MsgBoxWindowVLX::cvsAppIcon() const
{
    return mIcon;
}

QLabel* MsgBoxWindowVLX::lblHeader() const
{
    return mHeader;
}

QLabel* MsgBoxWindowVLX::lblDescription() const
{
    return mDescription;
}

QPushButton* MsgBoxWindowVLX::btnDismiss() const
{
    return mDismiss;
}

void MsgBoxWindowVLX::Event_Open()
{
    IncludeInWindowMenu = false;
    WindowVLX::Event_Open();
}

void MsgBoxWindowVLX::btnDismiss_Action()
{
    close();
}

void MsgBoxWindowVLX::FillAndSizeVLX(const QString& heading, const QString& explanation)
{
    if (!heading.isEmpty()) {
        mHeader->setText(heading);
        mHeader->resize(mHeader->width(), UniversalExtension::GetBestHeightVLX(mHeader));
        mDescription->move(mDescription->x(), mHeader->y() + mHeader->height() + 8);
    } else {
        mHeader->hide();
        mDescription->move(mDescription->x(), mHeader->y());
    }
    mDescription->setText(explanation);
    mDescription->resize(mDescription->width(), UniversalExtension::GetBestHeightVLX(mDescription));
    const int belowText = mDescription->y() + mDescription->height() + 12;
    const int belowIcon = mIcon->y() + mIcon->height() + 12;
    mDismiss->move(mDismiss->x(), std::max(belowText, belowIcon));
    SetHeight(mDismiss->y() + mDismiss->height() + 20);
    CentreOnFrontWindowsScreen();
}

// Centred on the screen of the frontmost other window, as a box that belongs
// to it; on the main screen when there is none.
void MsgBoxWindowVLX::CentreOnFrontWindowsScreen()
{
    QRect area;
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (WindowVLX* window : windows) {
        if (window != this && window->isVisible() && window->screen() != nullptr) {
            area = window->screen()->availableGeometry();
            break;
        }
    }
    if (area.isNull()) {
        const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
        if (screens.isEmpty())
            return;
        area = screens.first().Available;
    }
    SetLeft(area.x() + (area.width() - Width()) / 2);
    SetTop(area.y() + (area.height() - Height()) / 2);
}

wndMsgBoxModal::wndMsgBoxModal(QWidget* parent)
    : MsgBoxWindowVLX(FrameTypeVLX::MovableModal, false, parent)
{
}

wndMsgBox::wndMsgBox(QWidget* parent)
    : MsgBoxWindowVLX(FrameTypeVLX::Document, true, parent)
{
}

void wndMsgBox::Show(bool)
{
    WindowVLX::Show(true);
}

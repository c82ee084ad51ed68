/*
 * Builds the fallback tool bar's widgets from item records and routes clicks and menu choices back
 * through ButtonInterface. AddItemVLX maps each record's Style to a separator, a fixed or
 * stretching spacer, or a tool button whose object name is the record's identifier. A click
 * reports that name to ButtonPressed, and a Style 3 button's menu reports the button and the
 * chosen action to DropDownMenuAction.
 */
#include "ui/toolbar/KelToolbarVLX.h"

#include "core/GlobalImages.h"
#include "core/GlobalMethods.h"
#include "ui/toolbar/CrossToolbarItemVLX.h"
#include "ui/windows/ButtonInterfaceVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

KelToolbarVLX::KelToolbarVLX(QWidget* parent)
    : QToolBar(parent)
{
    setMovable(false);
}

void KelToolbarVLX::AddItemVLX(CrossToolbarVLX*, const CrossToolbarItemVLX& record)
{
    // The style is remapped by the OS check: a Style 2 toggle becomes a plain button (0) where the
    // check fails, and a Style 1 separator becomes a fixed spacer (5) where it passes. For
    // example, Style 1 on such a system reaches the spacer branch and gets width 16.
    const bool modern = GlobalMethods::IsAtLeastOS(0x1070);
    int style = record.Style;
    if (style == 2 && !modern)
        style = 0;
    else if (style == 1 && modern)
        style = 5;
    if (style == 1) {
        addSeparator();
        return;
    }
    if (style == 5 || style == 6) {
        auto* spacer = new QWidget(this);
        if (style == 6)
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        else
            spacer->setFixedWidth(16);
        addWidget(spacer);
        return;
    }
    auto* button = new QToolButton(this);
    // The object name carries the identifier that Event_Action later hands to ButtonPressed.
    button->setObjectName(record.Identifier);
    button->setText(record.Caption);
    button->setProperty("Tag", record.Tag);
    if (record.Icon) {
        const double scale = UniversalExtension::BackingScaleFactorVLX(this);
        const QImage& image = GlobalImages::PictureForScaleVLX(*record.Icon, scale);
        if (!image.isNull()) {
            QPixmap pixmap = QPixmap::fromImage(image);
            pixmap.setDevicePixelRatio(GlobalImages::PixelRatioForScaleVLX(scale));
            button->setIcon(QIcon(pixmap));
        }
    }
    if (style == 2) {
        button->setCheckable(true);
        button->setChecked(record.Pushed);
    } else if (style == 3) {
        auto* menu = new QMenu(button);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // The lambda captures the button, so DropDownMenuAction learns whose menu was used.
        connect(menu, &QMenu::triggered, this,
            [this, button](QAction* chosen) { Event_DropDownMenuAction(button, chosen); });
    }
    button->setEnabled(record.Enabled);
    // Style 3 buttons also get this, so pressing the button's main part reports a press while its
    // arrow opens the menu.
    connect(button, &QToolButton::clicked, this, [this, button] { Event_Action(button); });
    addWidget(button);
}

void KelToolbarVLX::Event_Action(QToolButton* item)
{
    if (ButtonInterface != nullptr)
        ButtonInterface->ButtonPressed(item->objectName());
}

void KelToolbarVLX::Event_DropDownMenuAction(QToolButton* item, QAction* chosen)
{
    if (ButtonInterface != nullptr)
        ButtonInterface->DropDownMenuAction(item, chosen);
}

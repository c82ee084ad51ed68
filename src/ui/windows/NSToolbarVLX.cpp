/*
 * Keeps the items of a QToolBar-based toolbar in xItems, in the order they were added, and answers
 * the identifier queries from that list. AddItemVLX turns each record into a flexible space, a
 * fixed space, a separator or a button. Toggle buttons are also put in one exclusive action group,
 * so at most one is checked, and the selected-item methods read and set that group. Display and
 * size modes map onto Qt's tool button style and icon size.
 */
#include "ui/windows/NSToolbarVLX.h"

#include "core/GlobalImages.h"
#include "core/GlobalMethods.h"
#include "ui/windows/CrossToolbarItemVLX.h"
#include "ui/windows/CrossToolbarVLX.h"
#include "ui/windows/NSToolbarItemVLX.h"

#include <QtGui/QActionGroup>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

// A flexible spacer expands across the spare width; a fixed one is 16 pixels wide.
QWidget* Spacer(bool flexible)
{
    auto* spacer = new QWidget;
    if (flexible)
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
        spacer->setFixedWidth(16);
    return spacer;
}

QIcon IconOf(const QImage& image, double scale)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    // The pixmap carries the ratio GlobalImages gives for the scale, so a larger image drawn for a
    // higher scale keeps its logical size.
    pixmap.setDevicePixelRatio(GlobalImages::PixelRatioForScaleVLX(scale));
    return QIcon(pixmap);
}

} // namespace

NSToolbarVLX::NSToolbarVLX(const QString& identifier, QWidget* parent)
    : QToolBar(parent)
    , mIdentifier(identifier)
    , mToggles(new QActionGroup(this))
{
    setObjectName(identifier);
    setMovable(false);
    setFloatable(false);
    mToggles->setExclusive(true);
}

QString NSToolbarVLX::identifier() const
{
    return mIdentifier;
}

void NSToolbarVLX::AddItemVLX(CrossToolbarVLX* toolbar, const CrossToolbarItemVLX& record)
{
    NSToolbarItemVLX* item = nullptr;
    switch (record.Style) {
    // Record styles as this switch reads them: 6 flexible space, 1 separator, 5 fixed space, 2
    // toggle button, anything else a plain button.
    case 6:
        item = new NSToolbarItemVLX(NSToolbarItemVLX::FlexibleSpaceItemIdentifier, this);
        item->setDefaultWidget(Spacer(true));
        break;
    case 1:
        // Separators show as spaces on current systems.
        if (GlobalMethods::IsAtLeastOS(0x1070)) {
            item = new NSToolbarItemVLX(NSToolbarItemVLX::SpaceItemIdentifier, this);
            item->setDefaultWidget(Spacer(false));
        } else {
            item = new NSToolbarItemVLX(NSToolbarItemVLX::SeparatorItemIdentifier, this);
            item->setSeparator(true);
        }
        break;
    case 5:
        item = new NSToolbarItemVLX(NSToolbarItemVLX::SpaceItemIdentifier, this);
        item->setDefaultWidget(Spacer(false));
        break;
    default: {
        item = new NSToolbarItemVLX(record.Identifier, this);
        item->SetEnabled(record.Enabled);
        if (record.Icon) {
            // Without a CrossToolbarVLX the image is picked for scale 1.0.
            const double scale = toolbar != nullptr ? toolbar->Scaling : 1.0;
            const QImage& image = GlobalImages::PictureForScaleVLX(*record.Icon, scale);
            // A null image leaves the button with a caption only.
            if (!image.isNull())
                item->setIcon(IconOf(image, scale));
        }
        item->setText(record.Caption);
        item->setPaletteLabel(record.Caption);
        item->ButtonInterface = toolbar;
        item->IsToggleButton = record.Style == 2;
        if (item->IsToggleButton) {
            item->setCheckable(true);
            // The group is exclusive, so checking this item unchecks any other toggle.
            mToggles->addAction(item);
        }
        break;
    }
    }
    // Every item, spacers included, is kept in xItems and added as an action, with the toolbar as
    // its parent.
    xItems.append(item);
    addAction(item);
}

NSToolbarItemVLX* NSToolbarVLX::itemForItemIdentifier(const QString& identifier) const
{
    // Returns the first match; spacers share identifiers, so several items can match one.
    for (NSToolbarItemVLX* item : xItems) {
        if (item->itemIdentifier() == identifier)
            return item;
    }
    return nullptr;
}

QStringList NSToolbarVLX::toolbarAllowedItemIdentifiers() const
{
    QStringList identifiers;
    // One entry per item, duplicates included, in the order of adding.
    for (const NSToolbarItemVLX* item : xItems)
        identifiers.append(item->itemIdentifier());
    return identifiers;
}

QStringList NSToolbarVLX::toolbarDefaultItemIdentifiers() const
{
    return toolbarAllowedItemIdentifiers();
}

QStringList NSToolbarVLX::toolbarSelectableItemIdentifiers() const
{
    QStringList identifiers;
    for (const NSToolbarItemVLX* item : xItems) {
        // Only toggle buttons can be selected.
        if (item->IsToggleButton)
            identifiers.append(item->itemIdentifier());
    }
    return identifiers;
}

int NSToolbarVLX::displayMode() const
{
    return mDisplayMode;
}

void NSToolbarVLX::setDisplayMode(int mode)
{
    mDisplayMode = mode;
    switch (mode) {
    case 1: setToolButtonStyle(Qt::ToolButtonTextUnderIcon); break;
    case 2: setToolButtonStyle(Qt::ToolButtonIconOnly); break;
    case 3: setToolButtonStyle(Qt::ToolButtonTextOnly); break;
    // Mode 0 and any unknown mode look like mode 1.
    default: setToolButtonStyle(Qt::ToolButtonTextUnderIcon); break;
    }
}

int NSToolbarVLX::sizeMode() const
{
    return mSizeMode;
}

void NSToolbarVLX::setSizeMode(int mode)
{
    mSizeMode = mode;
    // Size mode 2 gives 24-pixel icons; every other mode gives 32.
    setIconSize(mode == 2 ? QSize(24, 24) : QSize(32, 32));
}

QString NSToolbarVLX::selectedItemIdentifier() const
{
    const QAction* checked = mToggles->checkedAction();
    const auto* item = qobject_cast<const NSToolbarItemVLX*>(checked);
    // An empty string when no toggle is checked.
    return item != nullptr ? item->itemIdentifier() : QString();
}

void NSToolbarVLX::setSelectedItemIdentifier(const QString& identifier)
{
    for (NSToolbarItemVLX* item : xItems) {
        // An identifier that names no toggle leaves the current selection as it is.
        if (item->IsToggleButton && item->itemIdentifier() == identifier)
            item->setChecked(true);
    }
}

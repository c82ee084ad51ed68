/*
 * Builds the native toolbar from item records and lets its shown items be set by a list of
 * identifiers. AddItemVLX turns each record into an NSToolbarItemVLX, either a space kind or a
 * button, keeps it in xItems and shows it. SetItemIdentifiers later rebuilds the shown actions
 * from xItems plus extra space items it makes on demand. Toggle buttons share one exclusive action
 * group, so selectedItemIdentifier reads its checked action. Display and size modes are stored as
 * numbers and mapped to Qt's tool button style and icon size.
 */
#include "ui/toolbar/NSToolbarVLX.h"

#include "core/GlobalImages.h"
#include "core/GlobalMethods.h"
#include "ui/toolbar/CrossToolbarItemVLX.h"
#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/NSToolbarItemVLX.h"
#include "ui/toolbar/ToolbarConfigurationVLX.h"

#include <QtGui/QActionGroup>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {

QWidget* Spacer(bool flexible)
{
    // A fixed spacer is 16 pixels wide; a flexible one takes the remaining width through an
    // expanding size policy.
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
    // The pixel ratio sets the image's logical size, so a picture chosen for a higher scale is not
    // drawn larger.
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
    // Without a menu of its own (ToolbarDisplayMenuVLX) a toolbar has none:
    // the window's would offer an unlabelled item that hides the toolbar.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Exclusive, so checking one toggle item unchecks any other toggle item.
    mToggles->setExclusive(true);
}

QString NSToolbarVLX::identifier() const
{
    return mIdentifier;
}

void NSToolbarVLX::AddItemVLX(CrossToolbarVLX* toolbar, const CrossToolbarItemVLX& record)
{
    NSToolbarItemVLX* item = nullptr;
    // Style 6 is a flexible space, 1 a separator and 5 a fixed space. Every other style, 3
    // included, becomes a button, and only style 2 makes it checkable.
    switch (record.Style) {
    case 6:
        item = NewSpaceItem(NSToolbarItemVLX::FlexibleSpaceItemIdentifier);
        break;
    case 1:
        // Separators show as spaces on current systems.
        item = NewSpaceItem(GlobalMethods::IsAtLeastOS(0x1070) ? NSToolbarItemVLX::SpaceItemIdentifier
                                                               : NSToolbarItemVLX::SeparatorItemIdentifier);
        break;
    case 5:
        item = NewSpaceItem(NSToolbarItemVLX::SpaceItemIdentifier);
        break;
    default: {
        item = new NSToolbarItemVLX(record.Identifier, this);
        item->SetEnabled(record.Enabled);
        if (record.Icon) {
            // Without a CrossToolbarVLX the icon is picked for scale 1.0.
            const double scale = toolbar != nullptr ? toolbar->Scaling : 1.0;
            const QImage& image = GlobalImages::PictureForScaleVLX(*record.Icon, scale);
            if (!image.isNull())
                item->setIcon(IconOf(image, scale));
        }
        item->setText(record.Caption);
        item->setPaletteLabel(record.Caption);
        // Presses reach the toolbar's ButtonPressed with the record's identifier; with a null
        // toolbar the item reports nothing.
        item->ButtonInterface = toolbar;
        item->IsToggleButton = record.Style == 2;
        if (item->IsToggleButton) {
            item->setCheckable(true);
            mToggles->addAction(item);
        }
        break;
    }
    }
    // Space items are kept in xItems too, so they count among the allowed and default identifiers.
    xItems.append(item);
    addAction(item);
}

NSToolbarItemVLX* NSToolbarVLX::NewSpaceItem(const QString& identifier)
{
    auto* item = new NSToolbarItemVLX(identifier, this);
    // A separator is a plain separator action; the other space kinds show a spacer widget.
    if (identifier == NSToolbarItemVLX::SeparatorItemIdentifier)
        item->setSeparator(true);
    else
        item->setDefaultWidget(Spacer(identifier == NSToolbarItemVLX::FlexibleSpaceItemIdentifier));
    return item;
}

QStringList NSToolbarVLX::ItemIdentifiers() const
{
    QStringList identifiers;
    // Only actions that are NSToolbarItemVLX count, in display order.
    for (QAction* action : actions()) {
        if (const auto* item = qobject_cast<const NSToolbarItemVLX*>(action))
            identifiers.append(item->itemIdentifier());
    }
    return identifiers;
}

void NSToolbarVLX::SetItemIdentifiers(const QStringList& identifiers)
{
    // Each held item is used at most once, by taking it out of this copy. Example: with xItems A
    // and space S and identifiers [S, A, S, A], the first S and A are taken; the second S finds
    // none left, and since xItems holds an S, a new space item is made; the second A is skipped.
    QList<NSToolbarItemVLX*> unused = xItems + mExtraSpaceItems;
    QList<QAction*> shown;
    for (const QString& identifier : identifiers) {
        const auto found = std::find_if(unused.begin(), unused.end(),
            [&identifier](const NSToolbarItemVLX* item) { return item->itemIdentifier() == identifier; });
        if (found != unused.end()) {
            shown.append(*found);
            unused.erase(found);
        } else if (ToolbarConfigurationVLX::IsSpaceItem(identifier) && itemForItemIdentifier(identifier) != nullptr) {
            mExtraSpaceItems.append(NewSpaceItem(identifier));
            shown.append(mExtraSpaceItems.last());
        }
    }
    // When the result equals the current actions, nothing is removed, so the toolbar is not
    // rebuilt needlessly.
    if (shown == actions())
        return;
    // Removed actions stay children of the toolbar, so they can be shown again later.
    for (QAction* action : actions())
        removeAction(action);
    addActions(shown);
}

NSToolbarItemVLX* NSToolbarVLX::itemForItemIdentifier(const QString& identifier) const
{
    // Returns the first item with the identifier; a space kind held several times gives its first
    // one.
    for (NSToolbarItemVLX* item : xItems) {
        if (item->itemIdentifier() == identifier)
            return item;
    }
    return nullptr;
}

QStringList NSToolbarVLX::toolbarAllowedItemIdentifiers() const
{
    QStringList identifiers;
    for (const NSToolbarItemVLX* item : xItems)
        identifiers.append(item->itemIdentifier());
    return identifiers;
}

QStringList NSToolbarVLX::toolbarDefaultItemIdentifiers() const
{
    // The default set is the same list as the allowed one, in record order.
    return toolbarAllowedItemIdentifiers();
}

QStringList NSToolbarVLX::toolbarSelectableItemIdentifiers() const
{
    QStringList identifiers;
    // Only style 2 items are toggle buttons, so only they are selectable.
    for (const NSToolbarItemVLX* item : xItems) {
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
    case 1:
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    case 2:
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        break;
    case 3:
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        break;
    // Mode 0 and any unknown value show icon and label, like mode 1.
    default:
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    }
}

int NSToolbarVLX::sizeMode() const
{
    return mSizeMode;
}

void NSToolbarVLX::setSizeMode(int mode)
{
    mSizeMode = mode;
    // Size mode 2 uses 24-pixel icons; 0, 1 and any other value use 32.
    setIconSize(mode == 2 ? QSize(24, 24) : QSize(32, 32));
}

QString NSToolbarVLX::selectedItemIdentifier() const
{
    const QAction* checked = mToggles->checkedAction();
    const auto* item = qobject_cast<const NSToolbarItemVLX*>(checked);
    // Gives an empty string when no toggle is checked.
    return item != nullptr ? item->itemIdentifier() : QString();
}

void NSToolbarVLX::setSelectedItemIdentifier(const QString& identifier)
{
    // An identifier that names no toggle item changes nothing, and the current selection stays.
    for (NSToolbarItemVLX* item : xItems) {
        if (item->IsToggleButton && item->itemIdentifier() == identifier)
            item->setChecked(true);
    }
}

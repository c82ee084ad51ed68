/*
 * Implements the native toolbar item. Its identifier becomes its object name, its triggered signal
 * turns into ButtonPressed with that identifier, and its enabled flag is mirrored into a field
 * that validate reports.
 */
#include "ui/toolbar/NSToolbarItemVLX.h"

#include "ui/toolbar/ToolbarConfigurationVLX.h"
#include "ui/windows/ButtonInterfaceVLX.h"

// The identifiers are copied from the configuration's constants, so toolbar items and
// configuration lists compare equal strings.
const QString NSToolbarItemVLX::FlexibleSpaceItemIdentifier(ToolbarConfigurationVLX::FlexibleSpaceItemIdentifier);
const QString NSToolbarItemVLX::SpaceItemIdentifier(ToolbarConfigurationVLX::SpaceItemIdentifier);
const QString NSToolbarItemVLX::SeparatorItemIdentifier(ToolbarConfigurationVLX::SeparatorItemIdentifier);

NSToolbarItemVLX::NSToolbarItemVLX(const QString& identifier, QObject* parent)
    : QWidgetAction(parent)
    , mIdentifier(identifier)
{
    setObjectName(identifier);
    connect(this, &QAction::triggered, this, &NSToolbarItemVLX::Event_Action);
}

QString NSToolbarItemVLX::itemIdentifier() const
{
    return mIdentifier;
}

QString NSToolbarItemVLX::paletteLabel() const
{
    return mPaletteLabel;
}

void NSToolbarItemVLX::setPaletteLabel(const QString& label)
{
    mPaletteLabel = label;
}

bool NSToolbarItemVLX::Enabled() const
{
    return mEnabled;
}

void NSToolbarItemVLX::SetEnabled(bool value)
{
    setEnabled(value);
    mEnabled = value;
}

bool NSToolbarItemVLX::validate() const
{
    return mEnabled;
}

void NSToolbarItemVLX::Event_Action()
{
    if (ButtonInterface != nullptr)
        ButtonInterface->ButtonPressed(mIdentifier);
}

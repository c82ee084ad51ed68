/*
 * Keeps a toolbar's allowed, default and shown identifier lists and converts them to and from a
 * variant map. Every change to the shown list goes through CanAdd, either directly in Add or
 * through SetItems. As a result the list holds only allowed identifiers, with each non-space one
 * at most once. The constructor and FromStored both rebuild it that way.
 */
#include "ui/toolbar/ToolbarConfigurationVLX.h"

#include <QtCore/QVariantList>

#include <algorithm>
#include <optional>

namespace {

const QString kItems = QStringLiteral("Items");
const QString kIdentifier = QStringLiteral("Identifier");
const QString kDisplayMode = QStringLiteral("DisplayMode");
const QString kSizeMode = QStringLiteral("SizeMode");

// The stored number when it is a whole number in the range.
std::optional<int> ModeEntry(const QVariantMap& stored, const QString& key, int highest)
{
    const auto found = stored.constFind(key);
    if (found == stored.constEnd())
        return std::nullopt;
    bool ok = false;
    const double value = found->toDouble(&ok);
    if (!ok || value < 0 || value > highest || value != double(int(value)))
        return std::nullopt;
    return int(value);
}

} // namespace

ToolbarConfigurationVLX::ToolbarConfigurationVLX(const QStringList& allowed, const QStringList& defaults)
{
    // A repeated allowed identifier is kept once, at its first position.
    for (const QString& identifier : allowed) {
        if (!mAllowed.contains(identifier))
            mAllowed.append(identifier);
    }
    SetItems(defaults);
    // The defaults are kept after filtering, so UseDefaultItems restores a list that already obeys
    // the rules.
    mDefaults = mItems;
}

bool ToolbarConfigurationVLX::IsSpaceItem(const QString& identifier)
{
    return identifier == FlexibleSpaceItemIdentifier || identifier == SpaceItemIdentifier
        || identifier == SeparatorItemIdentifier;
}

const QStringList& ToolbarConfigurationVLX::AllowedItems() const
{
    return mAllowed;
}

const QStringList& ToolbarConfigurationVLX::DefaultItems() const
{
    return mDefaults;
}

const QStringList& ToolbarConfigurationVLX::Items() const
{
    return mItems;
}

bool ToolbarConfigurationVLX::CanAdd(const QString& identifier) const
{
    return mAllowed.contains(identifier) && (IsSpaceItem(identifier) || !mItems.contains(identifier));
}

bool ToolbarConfigurationVLX::Add(const QString& identifier, qsizetype position)
{
    if (!CanAdd(identifier))
        return false;
    // Example: with three items, position 7 inserts at 3, the end, and position -2 inserts at 0.
    mItems.insert(std::clamp<qsizetype>(position, 0, mItems.size()), identifier);
    return true;
}

bool ToolbarConfigurationVLX::Remove(qsizetype index)
{
    if (index < 0 || index >= mItems.size())
        return false;
    mItems.removeAt(index);
    return true;
}

bool ToolbarConfigurationVLX::Move(qsizetype from, qsizetype position)
{
    if (from < 0 || from >= mItems.size() || position < 0 || position > mItems.size())
        return false;
    // Example: with items [A, B, C], Move(0, 2) gives to = 1 and [B, A, C], placing A before C.
    // Move(0, 1) gives to = 0 and returns false, since A already stands before B.
    const qsizetype to = position > from ? position - 1 : position;
    if (to == from)
        return false;
    mItems.move(from, to);
    return true;
}

void ToolbarConfigurationVLX::UseDefaultItems()
{
    mItems = mDefaults;
}

void ToolbarConfigurationVLX::SetItems(const QStringList& identifiers)
{
    mItems.clear();
    // Each entry is added at the end in order; entries that CanAdd refuses, such as a repeated
    // button, are skipped.
    for (const QString& identifier : identifiers)
        Add(identifier, mItems.size());
}

QVariantMap ToolbarConfigurationVLX::ToStored() const
{
    QVariantList items;
    for (const QString& identifier : mItems)
        items.append(QVariantMap{{kIdentifier, identifier}});
    return QVariantMap{{kItems, items}, {kDisplayMode, DisplayMode}, {kSizeMode, SizeMode}};
}

void ToolbarConfigurationVLX::FromStored(const QVariantMap& stored)
{
    const auto items = stored.constFind(kItems);
    // A missing Items entry, or one that is not a list, leaves the current items. Each list entry
    // is read as a map with an Identifier field.
    if (items != stored.constEnd() && items->typeId() == QMetaType::QVariantList) {
        QStringList identifiers;
        for (const QVariant& entry : items->toList())
            identifiers.append(entry.toMap().value(kIdentifier).toString());
        SetItems(identifiers);
    }
    if (const std::optional<int> mode = ModeEntry(stored, kDisplayMode, 3))
        DisplayMode = *mode;
    if (const std::optional<int> mode = ModeEntry(stored, kSizeMode, 2))
        SizeMode = *mode;
}

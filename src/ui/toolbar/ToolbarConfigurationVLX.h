#pragma once

#include <QtCore/QLatin1StringView>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

// A display mode a user may choose, with its caption.
struct ToolbarDisplayModeChoiceVLX
{
    int Mode;
    const char* Caption;
};

// The configuration of a customisable toolbar: the items it may hold (each
// allowed identifier once), its default set, the items it shows in order, and
// its display and size modes. The customisation sheet edits it and the
// toolbar stores it; a standard space, flexible space or separator may stand
// in the toolbar any number of times, every other item at most once.
// Display modes: 0 default, 1 icon and label, 2 icon only, 3 label only; size
// modes: 0 default, 1 regular, 2 small.
class ToolbarConfigurationVLX
{
public:
    static constexpr QLatin1StringView FlexibleSpaceItemIdentifier{"NSToolbarFlexibleSpaceItem"};
    static constexpr QLatin1StringView SpaceItemIdentifier{"NSToolbarSpaceItem"};
    static constexpr QLatin1StringView SeparatorItemIdentifier{"NSToolbarSeparatorItem"};

    // The allowed list may name an identifier several times; the items start
    // as the default set, which keeps only allowed identifiers.
    ToolbarConfigurationVLX(const QStringList& allowed, const QStringList& defaults);

    // The display modes offered to the user, in their order.
    static constexpr ToolbarDisplayModeChoiceVLX DisplayModeChoices[] = {
        {1, "Icon and Text"},
        {2, "Icon Only"},
        {3, "Text Only"},
    };

    static bool IsSpaceItem(const QString& identifier);

    const QStringList& AllowedItems() const;
    const QStringList& DefaultItems() const;
    const QStringList& Items() const;

    int DisplayMode = 1;
    int SizeMode = 1;

    // Whether the identifier can be added: allowed, and a space item or not
    // yet in the toolbar.
    bool CanAdd(const QString& identifier) const;
    // Inserts the item before the one at the position (clamped to the ends).
    bool Add(const QString& identifier, qsizetype position);
    bool Remove(qsizetype index);
    // Moves the item at from to stand before the item now at position
    // (Items().size() for the end).
    bool Move(qsizetype from, qsizetype position);
    void UseDefaultItems();
    // Takes the items that can stand in the toolbar, in order; the others
    // are dropped.
    void SetItems(const QStringList& identifiers);

    QVariantMap ToStored() const;
    // Takes a stored configuration: items that no allowed identifier names
    // are dropped; an entry that is missing or not understood keeps the
    // current value.
    void FromStored(const QVariantMap& stored);

private:
    QStringList mAllowed;
    QStringList mDefaults;
    QStringList mItems;
};

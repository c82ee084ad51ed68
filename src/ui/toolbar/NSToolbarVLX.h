#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QToolBar>

class CrossToolbarVLX;
class NSToolbarItemVLX;
class QActionGroup;
struct CrossToolbarItemVLX;

// The window's native toolbar (Qt's own): it keeps every item added to it and
// answers which items it holds, shows and lets be selected from that list.
// Display modes: 0 default, 1 icon and label, 2 icon only, 3 label only; size
// modes: 0 default, 1 regular, 2 small.
class NSToolbarVLX : public QToolBar
{
    Q_OBJECT

public:
    explicit NSToolbarVLX(const QString& identifier, QWidget* parent = nullptr);

    QList<NSToolbarItemVLX*> xItems;

    QString identifier() const;
    void AddItemVLX(CrossToolbarVLX* toolbar, const CrossToolbarItemVLX& item);

    NSToolbarItemVLX* itemForItemIdentifier(const QString& identifier) const;
    QStringList toolbarAllowedItemIdentifiers() const;
    QStringList toolbarDefaultItemIdentifiers() const;
    QStringList toolbarSelectableItemIdentifiers() const;

    // The identifiers of the items the toolbar shows, in order.
    QStringList ItemIdentifiers() const;
    // Shows the items of these identifiers in this order: a button item at
    // most once, a space item of a kind the toolbar holds as often as named;
    // an identifier that no item carries is skipped.
    void SetItemIdentifiers(const QStringList& identifiers);

    bool allowsUserCustomization = false;
    bool autosavesConfiguration = false;

    int displayMode() const;
    void setDisplayMode(int mode);
    int sizeMode() const;
    void setSizeMode(int mode);
    QString selectedItemIdentifier() const;
    void setSelectedItemIdentifier(const QString& identifier);

private:
    NSToolbarItemVLX* NewSpaceItem(const QString& identifier);

    QString mIdentifier;
    // Space items made for a configuration that names a kind more often
    // than xItems holds it.
    QList<NSToolbarItemVLX*> mExtraSpaceItems;
    int mDisplayMode = 0;
    int mSizeMode = 0;
    QActionGroup* mToggles;
};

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

    bool allowsUserCustomization = false;
    bool autosavesConfiguration = false;

    int displayMode() const;
    void setDisplayMode(int mode);
    int sizeMode() const;
    void setSizeMode(int mode);
    QString selectedItemIdentifier() const;
    void setSelectedItemIdentifier(const QString& identifier);

private:
    QString mIdentifier;
    int mDisplayMode = 0;
    int mSizeMode = 0;
    QActionGroup* mToggles;
};

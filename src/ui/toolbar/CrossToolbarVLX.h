#pragma once

#include "ui/toolbar/CrossToolbarItemVLX.h"
#include "ui/windows/ButtonInterfaceVLX.h"
#include "ui/windows/NonVisualControlVLX.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class KelToolbarVLX;
class NSToolbarItemVLX;
class NSToolbarVLX;
class QMenu;
class QWidget;
class ToolbarConfigurationVLX;
class wndCustomizeToolbar;

// A window's toolbar built from item records and addressed by identifier. A
// non-visual control of its window: CreateToolbar builds the native toolbar
// and attaches it to the window; presses come back as Action with the item's
// record (a Style 3 item shows a menu instead). Without a native toolbar every
// setter does nothing and every getter gives false, 0, "" or nullptr.
class CrossToolbarVLX : public QObject, public ButtonInterfaceVLX, public NonVisualControlVLX
{
    Q_OBJECT

public:
    explicit CrossToolbarVLX(QWidget* window);
    ~CrossToolbarVLX() override;

    KelToolbarVLX* xWinToolbar = nullptr;
    QPointer<NSToolbarVLX> xMacToolbar;
    QList<CrossToolbarItemVLX> xItems;
    // The backing scale factor of the window, as the window reports it.
    double Scaling = 0;

    void CreateToolbar(KelToolbarVLX* fallback, const QString& identifier, bool allowCustomization,
        bool autosaveConfiguration, int displayMode, int sizeMode, bool visible,
        const QList<CrossToolbarItemVLX>* items);

    void ButtonPressed(const QString& identifier) override;
    void DropDownMenuAction(QToolButton* item, QAction* chosen) override;

    void SetButtonEnabled(const QString& identifier, bool enabled);
    bool IsCustomizable() const;
    void SetVisible(bool visible);
    bool Visible() const;
    // Opens the customisation sheet on the window (brings it forward when it
    // is open); nothing for a toolbar that does not allow customisation.
    void ShowCustomizationSheet();
    void SetButtonPushed(const QString& identifier, bool pushed);
    void SetButtonCaption(const QString& identifier, const QString& caption);
    QString GetButtonCaption(const QString& identifier) const;
    NSToolbarItemVLX* GetToolbarItemMac(const QString& identifier) const;
    QToolButton* GetToolbarItemKel(const QString& identifier) const;
    int ViewMode() const;
    int ViewSize() const;
    void SetViewMode(int mode);
    void SetViewSize(int size);

    // The native toolbar's allowed and default items, the items it shows and
    // its modes.
    ToolbarConfigurationVLX Configuration() const;
    // Shows the configuration's items and modes; a toolbar that autosaves
    // stores them under its identifier.
    void ApplyConfiguration(const ToolbarConfigurationVLX& configuration);

    void Event_Open() override;
    void Event_Close() override;

Q_SIGNALS:
    void Action(const CrossToolbarItemVLX& item);
    void DropDownMenuActionRaised(const CrossToolbarItemVLX& item, QAction* chosen);
    void RequestToolbarDetails();
    void Open();
    void CreateMenuForItem(const CrossToolbarItemVLX& item, QMenu*& menu);
    void Close();

private:
    void RestoreConfiguration();
    void AutosaveConfiguration() const;

    QWidget* mWindow;
    QPointer<wndCustomizeToolbar> mSheet;
};

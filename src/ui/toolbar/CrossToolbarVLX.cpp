/*
 * Drives a window's toolbar. CreateToolbar builds an NSToolbarVLX from CrossToolbarItemVLX records
 * and keeps the records in xItems. It then applies any stored layout and adds the bar to a main
 * window. Presses come back through ButtonPressed, which finds the record by identifier and emits
 * Action; a drop-down item instead asks listeners for a menu and reports the chosen action. The
 * setters work on the live items of xMacToolbar and do nothing before CreateToolbar has run.
 * Changes made through SetViewMode, SetViewSize and ApplyConfiguration are written to the
 * preferences under the toolbar's identifier when autosave is on.
 */
#include "ui/toolbar/CrossToolbarVLX.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "ui/toolbar/KelToolbarVLX.h"
#include "ui/toolbar/MenuPopupVLX.h"
#include "ui/toolbar/NSToolbarItemVLX.h"
#include "ui/toolbar/NSToolbarVLX.h"
#include "ui/toolbar/ToolbarConfigurationVLX.h"
#include "ui/toolbar/wndCustomizeToolbar.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtGui/QCursor>
#include <QtGui/QScreen>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// The shared prefix followed by the toolbar's identifier, so toolbars with different identifiers
// keep separate stored layouts.
QString ConfigurationKey(const QString& identifier)
{
    return QString(PreferenceKeys::ToolbarConfigurationPrefix) + identifier;
}

} // namespace

// Parented to the window, so Qt deletes this object along with it.
CrossToolbarVLX::CrossToolbarVLX(QWidget* window)
    : QObject(window)
    , mWindow(window)
{
}

// The items belong to the toolbar, not to this object, so their back pointers are cleared to leave
// none pointing at a deleted object.
CrossToolbarVLX::~CrossToolbarVLX()
{
    if (xMacToolbar) {
        for (NSToolbarItemVLX* item : std::as_const(xMacToolbar->xItems))
            item->ButtonInterface = nullptr;
    }
}

void CrossToolbarVLX::Event_Open()
{
    Q_EMIT Open();
    Q_EMIT RequestToolbarDetails();
}

void CrossToolbarVLX::Event_Close()
{
    Q_EMIT Close();
}

// The fallback bar is hidden at once but deleted only later, once control is back in the event
// loop. Any earlier toolbar is deleted before the new one replaces it.
void CrossToolbarVLX::CreateToolbar(KelToolbarVLX* fallback, const QString& identifier, bool allowCustomization,
    bool autosaveConfiguration, int displayMode, int sizeMode, bool visible, const QList<CrossToolbarItemVLX>* items)
{
    if (fallback != nullptr) {
        fallback->hide();
        fallback->deleteLater();
    }
    QWidget* top = mWindow != nullptr ? mWindow->window() : nullptr;
    if (xMacToolbar)
        delete xMacToolbar.data();
    xMacToolbar = new NSToolbarVLX(identifier, top);
    xMacToolbar->allowsUserCustomization = allowCustomization;
    xMacToolbar->autosavesConfiguration = autosaveConfiguration;
    xMacToolbar->setDisplayMode(displayMode);
    xMacToolbar->setSizeMode(sizeMode);
    Scaling = UniversalExtension::BackingScaleFactorVLX(mWindow);
    if (items != nullptr) {
        for (const CrossToolbarItemVLX& record : *items) {
            xMacToolbar->AddItemVLX(this, record);
            xItems.append(record);
        }
    }
    // Runs after every item is added, because RestoreConfiguration starts from Configuration(),
    // which reads the toolbar's current items and modes. It also runs before setVisible, so the
    // stored layout is what first appears.
    if (autosaveConfiguration)
        RestoreConfiguration();
    // Only a QMainWindow gets the bar added to its top area.
    if (auto* mainWindow = qobject_cast<QMainWindow*>(top))
        mainWindow->addToolBar(Qt::TopToolBarArea, xMacToolbar);
    xMacToolbar->setVisible(visible);
}

// Scans every record. If any record with this identifier has style 3, its menu opens instead of
// Action. Otherwise Action carries the last matching record.
void CrossToolbarVLX::ButtonPressed(const QString& identifier)
{
    const CrossToolbarItemVLX* current = nullptr;
    for (const CrossToolbarItemVLX& record : std::as_const(xItems)) {
        if (record.Identifier != identifier)
            continue;
        current = &record;
        if (record.Style == 3) {
            QMenu menu;
            QMenu* shown = &menu;
            Q_EMIT CreateMenuForItem(record, shown);
            // A null menu pointer after the signal means no menu is shown and nothing is reported.
            if (shown == nullptr)
                return;
            QAction* chosen = MenuPopupVLX::Run(*shown, QCursor::pos());
            // Dismissing the menu without a choice reports nothing.
            if (chosen != nullptr)
                Q_EMIT DropDownMenuActionRaised(record, chosen);
            return;
        }
    }
    // A press that names no item is ignored.
    if (current != nullptr)
        Q_EMIT Action(*current);
}

void CrossToolbarVLX::DropDownMenuAction(QToolButton* item, QAction* chosen)
{
    // Acts only while xWinToolbar is set. The button's object name is matched against record
    // identifiers, and only the first match is reported.
    if (xWinToolbar == nullptr || item == nullptr)
        return;
    for (const CrossToolbarItemVLX& record : std::as_const(xItems)) {
        if (record.Identifier == item->objectName()) {
            Q_EMIT DropDownMenuActionRaised(record, chosen);
            return;
        }
    }
}

void CrossToolbarVLX::SetButtonEnabled(const QString& identifier, bool enabled)
{
    if (!xMacToolbar)
        return;
    for (NSToolbarItemVLX* item : std::as_const(xMacToolbar->xItems)) {
        // Every item with this identifier is updated, but only when its state differs, so a
        // repeated call changes nothing.
        if (item->itemIdentifier() == identifier && item->Enabled() != enabled)
            item->SetEnabled(enabled);
    }
}

bool CrossToolbarVLX::IsCustomizable() const
{
    return xMacToolbar && xMacToolbar->allowsUserCustomization;
}

void CrossToolbarVLX::SetVisible(bool visible)
{
    if (xMacToolbar)
        xMacToolbar->setVisible(visible);
}

bool CrossToolbarVLX::Visible() const
{
    return xMacToolbar && !xMacToolbar->isHidden();
}

void CrossToolbarVLX::ShowCustomizationSheet()
{
    if (!IsCustomizable())
        return;
    // One sheet at a time: while mSheet is set, that sheet is brought to the front instead of
    // opening a second.
    if (mSheet) {
        mSheet->raise();
        mSheet->activateWindow();
        return;
    }
    mSheet = new wndCustomizeToolbar(*this, mWindow);
    mSheet->ShowWithin(mWindow);
    // Below the toolbar, where the screen leaves room, so that its changes show.
    if (mSheet && xMacToolbar->isVisible() && mSheet->screen() != nullptr) {
        // A sheet just shown may not have its title bar yet: the window's own
        // gives its height.
        const QWidget* top = mWindow->window();
        // Title bar height as the gap between the window's client top and frame top; for example,
        // frame top 100 and client top 128 give 28.
        const int titleBar = top->geometry().top() - top->frameGeometry().top();
        // Global y under the toolbar plus that title bar; for example, a toolbar bottom at 180 and
        // a title bar of 28 give 208.
        const int below = xMacToolbar->mapToGlobal(QPoint(0, xMacToolbar->height())).y() + titleBar;
        const QRect frame = mSheet->geometry();
        // The sheet moves only when its client top is above that line and its whole height still
        // fits in the screen's available area. With a client top of 150 and below at 208, the
        // frame is shifted so the client top lands on 208. Otherwise it stays where ShowWithin put
        // it.
        if (frame.top() < below && below + frame.height() <= mSheet->screen()->availableGeometry().bottom() + 1)
            mSheet->move(mSheet->frameGeometry().left(), below - (frame.top() - mSheet->frameGeometry().top()));
    }
}

// The flag is not read, so any call, even with false, selects the named item.
void CrossToolbarVLX::SetButtonPushed(const QString& identifier, bool)
{
    if (xMacToolbar)
        xMacToolbar->setSelectedItemIdentifier(identifier);
}

void CrossToolbarVLX::SetButtonCaption(const QString& identifier, const QString& caption)
{
    if (!xMacToolbar)
        return;
    for (NSToolbarItemVLX* item : std::as_const(xMacToolbar->xItems)) {
        // Text and palette label change together, and only when the caption differs.
        if (item->itemIdentifier() == identifier && item->text() != caption) {
            item->setText(caption);
            item->setPaletteLabel(caption);
        }
    }
}

QString CrossToolbarVLX::GetButtonCaption(const QString& identifier) const
{
    const NSToolbarItemVLX* item = GetToolbarItemMac(identifier);
    return item != nullptr ? item->text() : QString();
}

NSToolbarItemVLX* CrossToolbarVLX::GetToolbarItemMac(const QString& identifier) const
{
    return xMacToolbar ? xMacToolbar->itemForItemIdentifier(identifier) : nullptr;
}

// Always returns null, whatever the identifier.
QToolButton* CrossToolbarVLX::GetToolbarItemKel(const QString&) const
{
    return nullptr;
}

int CrossToolbarVLX::ViewMode() const
{
    return xMacToolbar ? xMacToolbar->displayMode() : 0;
}

int CrossToolbarVLX::ViewSize() const
{
    return xMacToolbar ? xMacToolbar->sizeMode() : 0;
}

// Mode changes save the layout straight away when autosave is on.
void CrossToolbarVLX::SetViewMode(int mode)
{
    if (!xMacToolbar)
        return;
    xMacToolbar->setDisplayMode(mode);
    AutosaveConfiguration();
}

void CrossToolbarVLX::SetViewSize(int size)
{
    if (!xMacToolbar)
        return;
    xMacToolbar->setSizeMode(size);
    AutosaveConfiguration();
}

// With no toolbar, this gives a configuration without allowed or default identifiers. Otherwise it
// holds both identifier sets, the current items and both modes.
ToolbarConfigurationVLX CrossToolbarVLX::Configuration() const
{
    if (!xMacToolbar)
        return ToolbarConfigurationVLX({}, {});
    ToolbarConfigurationVLX configuration(
        xMacToolbar->toolbarAllowedItemIdentifiers(), xMacToolbar->toolbarDefaultItemIdentifiers());
    configuration.SetItems(xMacToolbar->ItemIdentifiers());
    configuration.DisplayMode = xMacToolbar->displayMode();
    configuration.SizeMode = xMacToolbar->sizeMode();
    return configuration;
}

// Items first, then display mode and size mode, then a save when autosave is on.
void CrossToolbarVLX::ApplyConfiguration(const ToolbarConfigurationVLX& configuration)
{
    if (!xMacToolbar)
        return;
    xMacToolbar->SetItemIdentifiers(configuration.Items());
    xMacToolbar->setDisplayMode(configuration.DisplayMode);
    xMacToolbar->setSizeMode(configuration.SizeMode);
    AutosaveConfiguration();
}

// The configuration stored under the toolbar's identifier replaces the one
// the window asked for, as far as the toolbar understands it.
void CrossToolbarVLX::RestoreConfiguration()
{
    // Until the preferences are initialised, nothing is read and the layout from CreateToolbar
    // stays.
    if (!CorePreferences::HasInitialized())
        return;
    const std::optional<QVariantMap> stored =
        CorePreferences::GetPrefsDictionaryValue(ConfigurationKey(xMacToolbar->identifier()));
    if (!stored)
        return;
    // FromStored updates a copy of the live configuration, which already carries the toolbar's
    // allowed and default identifiers. Nothing is saved back, since the value was just read.
    ToolbarConfigurationVLX configuration = Configuration();
    configuration.FromStored(*stored);
    xMacToolbar->SetItemIdentifiers(configuration.Items());
    xMacToolbar->setDisplayMode(configuration.DisplayMode);
    xMacToolbar->setSizeMode(configuration.SizeMode);
}

// Writes nothing unless autosave was requested in CreateToolbar; the value is the whole current
// configuration in stored form.
void CrossToolbarVLX::AutosaveConfiguration() const
{
    if (xMacToolbar && xMacToolbar->autosavesConfiguration)
        CorePreferences::SetPrefsDictionaryValue(
            ConfigurationKey(xMacToolbar->identifier()), Configuration().ToStored());
}

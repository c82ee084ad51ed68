#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>

// A window's stored placement as read back from the preferences: the four
// bounds as decimal texts ("" when not stored), the toolbar's state and the
// pane shown last. A snapshot; changing it changes nothing stored.
struct WindowPrefs
{
    QString Top;
    QString Left;
    QString Width;
    QString Height;
    bool ToolbarVisible = false;
    qint32 ToolbarViewMode = 0;
    qint32 LastPanel = 0;
    qint32 ToolbarViewSize = 0;
};

// What the window layer reads of a live window when it stores its placement.
struct WindowPlacementValuesVLX
{
    bool Minimized = false;
    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    bool HasToolbar = false; // the values below belong to the window's last toolbar
    qint32 ToolbarViewSize = 0;
    qint32 ToolbarViewMode = 0;
    bool ToolbarVisible = false;
};

// Storage of window placements: one dictionary per window under "Window"
// followed by the window's name, replaced whole at every save.
namespace CorePreferences {

// "Window" + the window's name, such as "WindowPreferences".
QString WindowPrefsKey(const QString& windowName);

// The stored form: the bounds as texts unless minimised, the toolbar's three
// values when it has one, and "LastPanel" unless it is 0.
QVariantMap WindowPlacementDictionary(const WindowPlacementValuesVLX& values, qint32 lastPanel);

// A record from a stored dictionary, with the defaults for missing entries
// ("" for the bounds, 1, 1 and true for the toolbar, 0 for the panel).
WindowPrefs WindowPrefsFromDictionary(const QVariantMap& dictionary);

// Stores the placement under the key and synchronises at once.
void SetPrefsValue(const QString& key, const WindowPlacementValuesVLX& values, qint32 lastPanel);

// The stored placement; the all-default record before the store is loaded,
// or when nothing (or no dictionary) is stored under the key.
WindowPrefs GetPrefsWindowValue(const QString& key);

} // namespace CorePreferences

/*
 * Reads a WindowVLX's current placement and toolbar state into a WindowPlacementValuesVLX, and
 * stores it under a preference key through the core SetPrefsValue overload that takes those
 * values.
 */
#include "ui/windows/WindowPrefsVLX.h"

#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/windows/WindowVLX.h"

namespace CorePreferences {

WindowPlacementValuesVLX WindowPlacementValues(const WindowVLX& window)
{
    WindowPlacementValuesVLX values;
    values.Minimized = window.IsMinimizedVLX();
    values.Top = window.Top();
    values.Left = window.Left();
    values.Width = window.Width();
    values.Height = window.Height();
    // findChildren searches every descendant, and each toolbar found overwrites the toolbar
    // fields, so the last CrossToolbarVLX in findChildren's order wins; with none, HasToolbar and
    // those fields keep their defaults.
    const QList<CrossToolbarVLX*> toolbars = window.findChildren<CrossToolbarVLX*>();
    for (const CrossToolbarVLX* toolbar : toolbars) {
        values.HasToolbar = true;
        values.ToolbarViewSize = toolbar->ViewSize();
        values.ToolbarViewMode = toolbar->ViewMode();
        values.ToolbarVisible = toolbar->Visible();
    }
    return values;
}

void SetPrefsValue(const QString& key, const WindowVLX& window, qint32 lastPanel)
{
    SetPrefsValue(key, WindowPlacementValues(window), lastPanel);
}

} // namespace CorePreferences

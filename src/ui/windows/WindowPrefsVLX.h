#pragma once

#include "core/WindowPrefs.h"

class WindowVLX;

namespace CorePreferences {

// Stores the window's placement under the key: its bounds unless it is
// minimised, the state of its last CrossToolbarVLX, and the pane unless it is 0.
void SetPrefsValue(const QString& key, const WindowVLX& window, qint32 lastPanel);

// What the window's placement consists of now.
WindowPlacementValuesVLX WindowPlacementValues(const WindowVLX& window);

} // namespace CorePreferences

/*
 * Builds an unshown Preferences window: toolbar set up, debug settings loaded, then controls
 * configured.
 */
#include "PreferencesFixture.h"

#include "prefs/ccDebugSettings.h"
#include "prefs/wndPreferences.h"

wndPreferences* PreferencesFixture::NewWindow()
{
    auto* window = new wndPreferences();
    window->ToolbarInitialize();
    window->ccDebugSettings1()->LoadSettings();
    window->ConfigureControls();
    return window;
}

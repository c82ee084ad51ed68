#pragma once

// The game's own part of the preferences store: its defaults and the hooks
// that the store calls when it loads and saves.
namespace LocalPreferences {

// Registers the game's defaults (PreferenceDefaults::Local).
void SetupLocalDefaults();
// Called as the last step of CorePreferences::Load; nothing to do.
void LoadLocalPreferences();
// Called by CorePreferences::Save before its final synchronisation; nothing to do.
void SaveLocalPreferences();

} // namespace LocalPreferences

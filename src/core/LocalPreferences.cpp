/*
 * Registers the game's preference defaults with CorePreferences, entry by entry in the array's
 * order. The load and save hooks are empty.
 */
#include "core/LocalPreferences.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"

namespace LocalPreferences {

void SetupLocalDefaults()
{
    for (const PreferenceDefault& entry : PreferenceDefaults::Local)
        CorePreferences::SetPrefsDefaultValue(entry.key, entry.ToVariant());
}

void LoadLocalPreferences()
{
}

void SaveLocalPreferences()
{
}

} // namespace LocalPreferences

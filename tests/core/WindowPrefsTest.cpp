/*
 * Checks how CorePreferences stores a window's placement under a key built from the window's name,
 * and how it reads it back as WindowPrefs. Each test runs in a PreferencesTestScope. A save writes
 * one dictionary with the bounds as strings plus the toolbar state and the last panel. Reading
 * falls back to defaults when the dictionary is missing or is not a dictionary.
 */
#include "core/CorePreferences.h"
#include "core/PreferencesTestScope.h"
#include "core/WindowPrefs.h"

#include <gtest/gtest.h>

namespace {

// The defaults are empty bounds texts, toolbar size and mode 1, a visible toolbar and panel 0.
void ExpectDefaults(const WindowPrefs& prefs)
{
    EXPECT_EQ(prefs.Top, QString());
    EXPECT_EQ(prefs.Left, QString());
    EXPECT_EQ(prefs.Width, QString());
    EXPECT_EQ(prefs.Height, QString());
    EXPECT_EQ(prefs.ToolbarViewSize, 1);
    EXPECT_EQ(prefs.ToolbarViewMode, 1);
    EXPECT_TRUE(prefs.ToolbarVisible);
    EXPECT_EQ(prefs.LastPanel, 0);
}

class WindowPrefsTest : public testing::Test
{
protected:
    PreferencesTestScope scope;
    // Built once per test; the tests below use it for every save and read.
    const QString key = CorePreferences::WindowPrefsKey(QStringLiteral("Preferences"));
};

TEST_F(WindowPrefsTest, KeyIsWindowFollowedByTheName)
{
    EXPECT_EQ(key, "WindowPreferences");
    EXPECT_EQ(CorePreferences::WindowPrefsKey("TriviaEditor"), "WindowTriviaEditor");
}

TEST_F(WindowPrefsTest, StoredPlacementRoundTripsWithBoundsAsTexts)
{
    CorePreferences::Load();
    WindowPlacementValuesVLX values;
    values.Width = 500;
    values.Height = 400;
    values.Top = 100;
    values.Left = -200;
    values.HasToolbar = true;
    values.ToolbarViewSize = 2;
    values.ToolbarViewMode = 3;
    values.ToolbarVisible = false;
    // The third argument is stored as the last panel.
    CorePreferences::SetPrefsValue(key, values, 1);

    const std::optional<QVariantMap> stored = CorePreferences::GetPrefsDictionaryValue(key);
    ASSERT_TRUE(stored.has_value());
    // The numeric bounds are stored as strings, with the sign kept.
    EXPECT_EQ(stored->value("Width").typeId(), QMetaType::QString);
    EXPECT_EQ(stored->value("Left").toString(), "-200");
    // Four bounds, three toolbar values and the last panel make eight entries.
    EXPECT_EQ(stored->size(), 8);

    const WindowPrefs prefs = CorePreferences::GetPrefsWindowValue(key);
    EXPECT_EQ(prefs.Width, "500");
    EXPECT_EQ(prefs.Height, "400");
    EXPECT_EQ(prefs.Top, "100");
    EXPECT_EQ(prefs.Left, "-200");
    EXPECT_EQ(prefs.ToolbarViewSize, 2);
    EXPECT_EQ(prefs.ToolbarViewMode, 3);
    EXPECT_FALSE(prefs.ToolbarVisible);
    EXPECT_EQ(prefs.LastPanel, 1);
}

TEST_F(WindowPrefsTest, EachSaveReplacesTheWholeDictionary)
{
    CorePreferences::Load();
    WindowPlacementValuesVLX values;
    values.Width = 500;
    values.HasToolbar = true;
    CorePreferences::SetPrefsValue(key, values, 2);

    // Closed minimised, without a toolbar, on pane 0: nothing of the last save survives.
    WindowPlacementValuesVLX minimised;
    minimised.Minimized = true;
    // A minimised window without a toolbar stores no bounds and no toolbar values. The read then
    // gives defaults, and the earlier Width of 500 is gone.
    CorePreferences::SetPrefsValue(key, minimised, 0);
    ExpectDefaults(CorePreferences::GetPrefsWindowValue(key));

    // A toolbar that was never built stores 0, 0 and false, read back as stored.
    WindowPlacementValuesVLX unbuilt;
    unbuilt.Minimized = true;
    unbuilt.HasToolbar = true;
    // Toolbar size and mode are left at the struct's values, and the read gives 0, 0 and false. A
    // negative panel is kept as given, and the bounds stay empty because the window is minimised.
    CorePreferences::SetPrefsValue(key, unbuilt, -3);
    const WindowPrefs prefs = CorePreferences::GetPrefsWindowValue(key);
    EXPECT_EQ(prefs.ToolbarViewSize, 0);
    EXPECT_EQ(prefs.ToolbarViewMode, 0);
    EXPECT_FALSE(prefs.ToolbarVisible);
    EXPECT_EQ(prefs.LastPanel, -3);
    EXPECT_EQ(prefs.Width, QString());
}

TEST_F(WindowPrefsTest, DefaultsBeforeLoadingAndForValuesThatAreNoDictionary)
{
    // Defaults come back before Load, after Load with nothing stored, and when the key holds a
    // plain string.
    ExpectDefaults(CorePreferences::GetPrefsWindowValue(key));
    CorePreferences::Load();
    ExpectDefaults(CorePreferences::GetPrefsWindowValue(key));
    CorePreferences::SetPrefsValue(key, QStringLiteral("not a dictionary"));
    ExpectDefaults(CorePreferences::GetPrefsWindowValue(key));
}

} // namespace

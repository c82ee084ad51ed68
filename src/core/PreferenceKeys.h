#pragma once

#include <QtCore/QLatin1StringView>
#include <QtCore/QVariant>

#include <array>
#include <variant>

// Every preference key of the program, and the defaults registered at each
// launch. Each key string is written here once; code names a key through
// these constants (they convert to QString where a key is taken).
namespace PreferenceKeys {

// Registered by CorePreferences::SetupGlobalDefaults.
inline constexpr QLatin1StringView CheckUpdatesAtStartup{"CheckUpdatesAtStartup"};
inline constexpr QLatin1StringView WebNoticesCheckEnabled{"WebNoticesCheckEnabled"};
inline constexpr QLatin1StringView CompletedInitialSetup{"CompletedInitialSetup"};
inline constexpr QLatin1StringView ShowUnsupportedWarning{"ShowUnsupportedWarning"};
inline constexpr QLatin1StringView ShowDebugMenu{"ShowDebugMenu"};
inline constexpr QLatin1StringView EnableLiveSearch{"EnableLiveSearch"};
inline constexpr QLatin1StringView ProxyPort{"ProxyPort"};
inline constexpr QLatin1StringView WarnLargeXML{"WarnLargeXML"};
inline constexpr QLatin1StringView SkipLargeXML{"SkipLargeXML"};
inline constexpr QLatin1StringView ResolveFileLocationsExtensively{"ResolveFileLocationsExtensively"};
inline constexpr QLatin1StringView SoftwareUpdateLastMsg{"SoftwareUpdateLastMsg"};

// Registered by LocalPreferences::SetupLocalDefaults.
inline constexpr QLatin1StringView FullScreen{"FullScreen"};
inline constexpr QLatin1StringView GameScreen{"GameScreen"};
inline constexpr QLatin1StringView HostPanelEnabled{"HostPanelEnabled"};
inline constexpr QLatin1StringView HostPanelScreen{"HostPanelScreen"};
inline constexpr QLatin1StringView PauseThemeWhenPausingTimer{"PauseThemeWhenPausingTimer"};
inline constexpr QLatin1StringView PickSongsAtRandom{"PickSongsAtRandom"};
inline constexpr QLatin1StringView ShowAnswerIfCorrect{"ShowAnswerIfCorrect"};
inline constexpr QLatin1StringView MustTypeSongNameToAward{"MustTypeSongNameToAward"};

// Stored without a registered default: they read as "", false or 0 until set.
inline constexpr QLatin1StringView SavePreferencesForAllUsers{"SavePreferencesForAllUsers"};
inline constexpr QLatin1StringView LastVersion{"LastVersion"};
inline constexpr QLatin1StringView LastSKU{"LastSKU"}; // the product's name
inline constexpr QLatin1StringView ProxyEnabled{"ProxyEnabled"};
inline constexpr QLatin1StringView ProxyAddress{"ProxyAddress"};
inline constexpr QLatin1StringView SoftwareUpdateLastCheck{"SoftwareUpdateLastCheck"}; // a date's seconds
inline constexpr QLatin1StringView SoftwareUpdateIgnoreVersion{"SoftwareUpdateIgnoreVersion"};
inline constexpr QLatin1StringView WebNoticesAcknowledged{"WebNoticesAcknowledged"}; // comma-separated
inline constexpr QLatin1StringView WebNoticesIgnored{"WebNoticesIgnored"}; // comma-separated
inline constexpr QLatin1StringView AppStoreRateDontAskAgain{"AppStoreRateDontAskAgain"};
inline constexpr QLatin1StringView AppStoreRateHasRated{"AppStoreRateHasRated"};
inline constexpr QLatin1StringView UltraDebugMode{"UltraDebugMode"};
// Window placements are stored under "Window" followed by the window's name.
inline constexpr QLatin1StringView WindowPrefix{"Window"};
inline constexpr QLatin1StringView WindowPreferences{"WindowPreferences"};
inline constexpr QLatin1StringView WindowTriviaEditor{"WindowTriviaEditor"};
// A customisable toolbar that saves its configuration keeps it under "Toolbar
// Configuration " followed by the toolbar's identifier.
inline constexpr QLatin1StringView ToolbarConfigurationPrefix{"Toolbar Configuration "};

} // namespace PreferenceKeys

// One registered default: a Boolean, an Int32 or a text.
struct PreferenceDefault
{
    QLatin1StringView key;
    std::variant<bool, qint32, QLatin1StringView> value;

    QVariant ToVariant() const
    {
        if (const bool* flag = std::get_if<bool>(&value))
            return *flag;
        if (const qint32* number = std::get_if<qint32>(&value))
            return *number;
        return QString(std::get<QLatin1StringView>(value));
    }
};

namespace PreferenceDefaults {

using namespace PreferenceKeys;

// The shared library's defaults, in the order of registration.
inline constexpr std::array<PreferenceDefault, 11> Global{{
    {CheckUpdatesAtStartup, true},
    {WebNoticesCheckEnabled, true},
    {CompletedInitialSetup, false},
    {ShowUnsupportedWarning, true},
    {ShowDebugMenu, false},
    {EnableLiveSearch, true},
    {ProxyPort, qint32(80)},
    {WarnLargeXML, true},
    {SkipLargeXML, false},
    {ResolveFileLocationsExtensively, false},
    {SoftwareUpdateLastMsg, QLatin1StringView("Not checked.")},
}};

// The game's defaults, in the order of registration.
inline constexpr std::array<PreferenceDefault, 8> Local{{
    {FullScreen, true},
    {GameScreen, qint32(0)},
    {HostPanelEnabled, false},
    {HostPanelScreen, qint32(0)},
    {PauseThemeWhenPausingTimer, false},
    {PickSongsAtRandom, true},
    {ShowAnswerIfCorrect, false},
    {MustTypeSongNameToAward, true},
}};

} // namespace PreferenceDefaults

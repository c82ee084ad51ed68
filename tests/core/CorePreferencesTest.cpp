/*
 * Checks how stored preferences, registered defaults and the typed getters fit together. Each test
 * starts with a Load() call and may write through CorePreferences or straight into
 * PreferencesDomain for the current user. Reads then go back through the typed getters, which fall
 * back to the registered default when nothing is stored and convert whatever type they find. A
 * fixture-owned scope object gives each test its own store, and one test drops the domain's cached
 * state to re-read the written file.
 */
#include "core/CorePreferences.h"

#include "PreferencesTestScope.h"
#include "core/PreferenceKeys.h"
#include "platform/DebugLog.h"
#include "platform/PreferencesDomain.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <utility>

#include <gtest/gtest.h>

namespace {

using PreferencesDomain::Scope;

// Holds only the scope, so each test body runs while that scope is alive.
class CorePreferencesTest : public testing::Test
{
protected:
    // Built before each test body and destroyed after it. The first test relies on the store it
    // provides starting empty and inspects its UserFile() to see what reached disk.
    PreferencesTestScope scope;
};

TEST_F(CorePreferencesTest, EveryRegisteredKeyReadsItsDefaultOnAnEmptyStore)
{
    CorePreferences::Load();
    // Every registered key with its default value. The QVariant's type decides which getter reads
    // it below.
    const std::pair<const char*, QVariant> defaults[] = {
        {"CheckUpdatesAtStartup", true},
        {"WebNoticesCheckEnabled", true},
        {"CompletedInitialSetup", false},
        {"ShowUnsupportedWarning", true},
        {"ShowDebugMenu", false},
        {"EnableLiveSearch", true},
        {"ProxyPort", 80},
        {"WarnLargeXML", true},
        {"SkipLargeXML", false},
        {"ResolveFileLocationsExtensively", false},
        {"SoftwareUpdateLastMsg", QStringLiteral("Not checked.")},
        {"FullScreen", true},
        {"GameScreen", 0},
        {"HostPanelEnabled", false},
        {"HostPanelScreen", 0},
        {"PauseThemeWhenPausingTimer", false},
        {"PickSongsAtRandom", true},
        {"ShowAnswerIfCorrect", false},
        {"MustTypeSongNameToAward", true},
    };
    // Structured bindings give the key as a C string, which is turned into a QString before it is
    // looked up.
    for (const auto& [key, expected] : defaults) {
        // Failures name the key, since every key runs through the same three expectations.
        SCOPED_TRACE(key);
        const QString name = QString::fromLatin1(key);
        // A Bool default goes through the bool getter, an Int default through the number getter
        // compared as a double (ProxyPort 80 against 80.0), and anything else through the string
        // getter.
        if (expected.typeId() == QMetaType::Bool)
            EXPECT_EQ(CorePreferences::GetPrefsBoolValue(name), expected.toBool());
        else if (expected.typeId() == QMetaType::Int)
            EXPECT_EQ(CorePreferences::GetPrefsNumberValue(name), expected.toDouble());
        else
            EXPECT_EQ(CorePreferences::GetPrefsStrValue(name), expected.toString());
    }
    // The defaults live in memory only.
    EXPECT_FALSE(QFile::exists(scope.UserFile()) && QFileInfo(scope.UserFile()).size() > 2);
}

TEST_F(CorePreferencesTest, DefaultsReadThroughEveryTypedGetter)
{
    CorePreferences::Load();
    // The same defaults are read here through the named keys in PreferenceKeys rather than through
    // literal strings.
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::FullScreen));
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue(PreferenceKeys::GameScreen), 0.0);
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue(PreferenceKeys::ProxyPort), 80.0);
    // A number default also reads as text, so 80 becomes "80".
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyPort), QStringLiteral("80"));
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg), QStringLiteral("Not checked."));
    // Keys without a default read as the empty values.
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ProxyEnabled));
    // Keys that have no registered default read as false, 0.0, an empty string or an empty
    // optional, depending on the getter.
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue(PreferenceKeys::SoftwareUpdateLastCheck), 0.0);
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyAddress), QString());
    EXPECT_FALSE(CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::WindowPreferences).has_value());
}

TEST_F(CorePreferencesTest, RemovingAKeyBringsItsDefaultBack)
{
    CorePreferences::Load();
    // The third argument false stores false over the default true.
    CorePreferences::SetPrefsValue(PreferenceKeys::PickSongsAtRandom, false, false);
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::PickSongsAtRandom));
    // With the third argument true, the stored false no longer shows and the default true reads
    // back.
    CorePreferences::SetPrefsValue(PreferenceKeys::PickSongsAtRandom, false, true);
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::PickSongsAtRandom));

    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, QStringLiteral("Up to date."));
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg), QStringLiteral("Up to date."));
    // Setting an empty string brings the default back. The next check shows the key is then absent
    // from the current-user store.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, QString());
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg), QStringLiteral("Not checked."));
    EXPECT_FALSE(PreferencesDomain::CopyValue(PreferenceKeys::SoftwareUpdateLastMsg, Scope::CurrentUser).isValid());
}

TEST_F(CorePreferencesTest, GettersConvertWhateverIsStored)
{
    // Each block below writes one shape of value and reads it back through a getter that expects
    // another type.
    CorePreferences::Load();
    // The settings pane stores the proxy port as text.
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyPort, QStringLiteral("8080"));
    // The text "8080" is parsed into the number 8080.0.
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue(PreferenceKeys::ProxyPort), 8080.0);

    // A text under a data key gives empty data, not the default.
    CorePreferences::SetPrefsValue(QStringLiteral("Blob"), QStringLiteral("text"));
    // The default is registered after the value is stored. The stored text still wins, so the
    // binary getter returns empty bytes instead of the fallback text.
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("Blob"), QStringLiteral("fallback"));
    EXPECT_TRUE(CorePreferences::GetPrefsBinaryValue(QStringLiteral("Blob")).isEmpty());

    // A number under a dictionary key gives nothing.
    CorePreferences::SetPrefsValue(PreferenceKeys::WindowPreferences, 3.0, false);
    // A stored number under a dictionary key makes the dictionary getter return an empty optional.
    EXPECT_FALSE(CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::WindowPreferences).has_value());

    struct Case
    {
        QVariant stored;
        bool expected;
    };
    // Text reads false for "false", "no" or "off" in any case, for empty text, and for text that
    // parses to zero such as "0.0". Any other text reads true. A number reads true when it is
    // non-zero, so -0.5 is true and 0.0 is false.
    const Case cases[] = {
        {QStringLiteral("false"), false},
        {QStringLiteral("NO"), false},
        {QStringLiteral("Off"), false},
        {QStringLiteral("0.0"), false},
        {QStringLiteral(""), false},
        {QStringLiteral("yes"), true},
        {QStringLiteral("x"), true},
        {QStringLiteral("2"), true},
        {2.0, true},
        {0.0, false},
        {-0.5, true},
        {true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // Writes straight into the domain, so the stored type is kept as given and the bool getter
        // has to convert it.
        PreferencesDomain::SetValue(PreferenceKeys::ShowDebugMenu, c.stored, Scope::CurrentUser);
        EXPECT_EQ(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu), c.expected);
    }
}

TEST_F(CorePreferencesTest, ValuesKeepTheirTypeInTheFile)
{
    CorePreferences::Load();
    // The timestamp carries 250 ms, so the date read-back also checks that milliseconds survive
    // the file.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'700'000'000'250);
    CorePreferences::SetPrefsValue(QStringLiteral("Text"), QStringLiteral("café"));
    CorePreferences::SetPrefsValue(QStringLiteral("Flag"), true, false);
    CorePreferences::SetPrefsValue(QStringLiteral("Number"), 2.5, false);
    CorePreferences::SetPrefsValue(QStringLiteral("When"), when);
    CorePreferences::SetPrefsBinaryValue(QStringLiteral("Bytes"), QByteArray("\x00\x01\xff", 3));
    CorePreferences::SetPrefsDictionaryValue(
        QStringLiteral("Dict"), QVariantMap{{QStringLiteral("Width"), 800}, {QStringLiteral("On"), true}});

    // Read the file from scratch, as another process would.
    PreferencesDomain::ForgetForTesting(Scope::CurrentUser);
    // After forgetting the cached state, these types come from the file itself: bool, double and
    // raw bytes each stay their own type.
    EXPECT_EQ(PreferencesDomain::CopyValue(QStringLiteral("Flag"), Scope::CurrentUser).typeId(), QMetaType::Bool);
    EXPECT_EQ(PreferencesDomain::CopyValue(QStringLiteral("Number"), Scope::CurrentUser).typeId(), QMetaType::Double);
    EXPECT_EQ(
        PreferencesDomain::CopyValue(QStringLiteral("Bytes"), Scope::CurrentUser).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(QStringLiteral("Text")), QStringLiteral("café"));
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(QStringLiteral("Flag")));
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue(QStringLiteral("Number")), 2.5);
    // Equality needs the full timestamp, including the milliseconds, to come back.
    EXPECT_EQ(CorePreferences::GetPrefsDateValue(QStringLiteral("When")), when);
    EXPECT_EQ(CorePreferences::GetPrefsBinaryValue(QStringLiteral("Bytes")), QByteArray("\x00\x01\xff", 3));
    const auto dict = CorePreferences::GetPrefsDictionaryValue(QStringLiteral("Dict"));
    ASSERT_TRUE(dict.has_value());
    // The dictionary's inner values keep their types too: the int 800 and the bool true.
    EXPECT_EQ(dict->value(QStringLiteral("Width")), QVariant(800));
    EXPECT_EQ(dict->value(QStringLiteral("On")), QVariant(true));
}

} // namespace

// The advanced settings panel: thirteen keys as check boxes and the proxy.
#include "PreferencesFixture.h"

#include "core/PreferenceKeys.h"
#include "prefs/ccDebugSettings.h"
#include "support/WaitFor.h"
#include "ui/controls/edit/TextFieldUndo.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>

namespace {

// One check box: its preference key, the tab it must sit on, and the state it shows on a fresh
// store.
struct BoxCase
{
    QLatin1StringView key;
    QString tab;
    bool byDefault;
};

// Thirteen boxes grouped by their tab in tabAdvanced; ProxyEnabled also governs whether the two
// proxy fields are enabled.
const BoxCase kBoxes[] = {
    {PreferenceKeys::EnableLiveSearch, QStringLiteral("General"), true},
    {PreferenceKeys::ResolveFileLocationsExtensively, QStringLiteral("General"), false},
    {PreferenceKeys::CompletedInitialSetup, QStringLiteral("General"), false},
    {PreferenceKeys::SavePreferencesForAllUsers, QStringLiteral("General"), false},
    {PreferenceKeys::AppStoreRateDontAskAgain, QStringLiteral("App Store"), false},
    {PreferenceKeys::AppStoreRateHasRated, QStringLiteral("App Store"), false},
    {PreferenceKeys::WarnLargeXML, QStringLiteral("Errors"), true},
    {PreferenceKeys::SkipLargeXML, QStringLiteral("Errors"), false},
    {PreferenceKeys::ShowUnsupportedWarning, QStringLiteral("Errors"), true},
    {PreferenceKeys::ShowDebugMenu, QStringLiteral("Debugging"), false},
    {PreferenceKeys::UltraDebugMode, QStringLiteral("Debugging"), false},
    {PreferenceKeys::WebNoticesCheckEnabled, QStringLiteral("Web"), true},
    {PreferenceKeys::ProxyEnabled, QStringLiteral("Web"), false},
};

// Returns the text of the tab whose page contains control, or an empty string if no page holds it.
QString TabOf(const ccDebugSettings& panel, const QWidget* control)
{
    for (int i = 0; i < panel.tabAdvanced()->count(); ++i) {
        if (panel.tabAdvanced()->widget(i)->isAncestorOf(control))
            return panel.tabAdvanced()->tabText(i);
    }
    return {};
}

class DebugSettingsTest : public PreferencesFixture
{
protected:
    void SetUp() override
    {
        PreferencesFixture::SetUp();
        // Every test starts with a panel already loaded from the fixture's store.
        panel = new ccDebugSettings();
        panel->LoadSettings();
    }

    void TearDown() override
    {
        // The panel is deleted before PreferencesFixture::TearDown runs.
        delete panel;
        PreferencesFixture::TearDown();
    }

    ccDebugSettings* panel = nullptr;
};

TEST_F(DebugSettingsTest, AFreshStoreShowsTheDefaultsAndLoadingWritesNothing)
{
    for (const BoxCase& c : kBoxes) {
        QCheckBox* box = panel->CheckBoxForKey(c.key);
        ASSERT_NE(box, nullptr) << c.key.data();
        EXPECT_EQ(TabOf(*panel, box), c.tab) << c.key.data();
        EXPECT_EQ(box->isChecked(), c.byDefault) << c.key.data();
        // Stored reads the raw store, so loading must show the defaults without writing any key.
        EXPECT_FALSE(Stored(c.key).isValid()) << c.key.data();
    }
    // On a fresh store the port shows 80 and both proxy fields start disabled, since ProxyEnabled
    // defaults to off.
    EXPECT_EQ(panel->txtProxyPort()->text(), QStringLiteral("80"));
    EXPECT_EQ(panel->txtProxyAddress()->text(), QString());
    EXPECT_FALSE(panel->txtProxyAddress()->isEnabled());
    EXPECT_FALSE(panel->txtProxyPort()->isEnabled());
    EXPECT_FALSE(Stored(PreferenceKeys::ProxyPort).isValid());
    EXPECT_FALSE(Stored(PreferenceKeys::ProxyAddress).isValid());
}

TEST_F(DebugSettingsTest, EveryBoxStoresItsKeyAtOnceAndANewPanelShowsIt)
{
    for (const BoxCase& c : kBoxes) {
        // One click flips each box away from its default, and the key must be written at once,
        // with no save step.
        panel->CheckBoxForKey(c.key)->click();
        ASSERT_TRUE(Stored(c.key).isValid()) << c.key.data();
        EXPECT_EQ(Stored(c.key).toBool(), !c.byDefault) << c.key.data();
    }
    // A second panel built on the same store must read every flipped value back.
    ccDebugSettings reopened;
    reopened.LoadSettings();
    for (const BoxCase& c : kBoxes)
        EXPECT_EQ(reopened.CheckBoxForKey(c.key)->isChecked(), !c.byDefault) << c.key.data();
}

TEST_F(DebugSettingsTest, TheProxyFieldsFollowTheirBoxAndStoreEveryKeystroke)
{
    panel->CheckBoxForKey(PreferenceKeys::ProxyEnabled)->click();
    EXPECT_TRUE(panel->txtProxyAddress()->isEnabled());
    EXPECT_TRUE(panel->txtProxyPort()->isEnabled());

    QTest::keyClicks(panel->txtProxyAddress(), QStringLiteral("proxy.local"));
    EXPECT_EQ(Stored(PreferenceKeys::ProxyAddress).toString(), QStringLiteral("proxy.local"));

    panel->txtProxyPort()->selectAll();
    // Only digits, at most six of them.
    QTest::keyClicks(panel->txtProxyPort(), QStringLiteral("80a8012345"));
    // Tracing 80a8012345: 8 and 0 are kept, a is dropped, then 8, 0, 1 and 2 fill the six digits
    // and 3, 4 and 5 are refused, leaving 808012, which is also the stored value.
    EXPECT_EQ(panel->txtProxyPort()->text(), QStringLiteral("808012"));
    EXPECT_EQ(Stored(PreferenceKeys::ProxyPort).toString(), QStringLiteral("808012"));

    // Unchecking keeps the texts and their keys.
    panel->CheckBoxForKey(PreferenceKeys::ProxyEnabled)->click();
    EXPECT_FALSE(panel->txtProxyPort()->isEnabled());
    EXPECT_EQ(Stored(PreferenceKeys::ProxyAddress).toString(), QStringLiteral("proxy.local"));

    ccDebugSettings reopened;
    reopened.LoadSettings();
    EXPECT_EQ(reopened.txtProxyPort()->text(), QStringLiteral("808012"));
    EXPECT_EQ(reopened.txtProxyAddress()->text(), QStringLiteral("proxy.local"));
    // The reopened panel keeps the texts but, with ProxyEnabled now off, leaves the address field
    // disabled.
    EXPECT_FALSE(reopened.txtProxyAddress()->isEnabled());

    // Clearing a field removes its key; the port reads its default again.
    reopened.txtProxyPort()->clear();
    reopened.txtProxyAddress()->clear();
    // An emptied field removes its key instead of storing an empty string, so a third panel falls
    // back to port 80.
    EXPECT_FALSE(Stored(PreferenceKeys::ProxyPort).isValid());
    EXPECT_FALSE(Stored(PreferenceKeys::ProxyAddress).isValid());
    ccDebugSettings third;
    third.LoadSettings();
    EXPECT_EQ(third.txtProxyPort()->text(), QStringLiteral("80"));
}

TEST_F(DebugSettingsTest, APanelBuiltWithTheProxyOnEnablesItsFields)
{
    // The value goes straight into the store before the panel exists, so only LoadSettings can
    // enable the fields.
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyEnabled, true, false);
    ccDebugSettings reopened;
    reopened.LoadSettings();
    EXPECT_TRUE(reopened.txtProxyAddress()->isEnabled());
    EXPECT_TRUE(reopened.txtProxyPort()->isEnabled());
}

TEST_F(DebugSettingsTest, OpeningSetsThePanelsOwnHeight)
{
    panel->resize(481, 431);
    panel->show();
    // The panel is first resized to other numbers; once shown it must settle on PanelHeight.
    CANTRELO_WAIT_EQ(panel->height(), ccDebugSettings::PanelHeight);
}

} // namespace

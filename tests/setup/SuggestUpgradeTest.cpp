/*
 * Tests the unsupported-system warning window. Each test builds one window, drives its check box,
 * buttons, File > Close command or keys, and then reads back the "ShowUnsupportedWarning"
 * preference through Stored(). Quitting goes through a hook passed to SetExit, so the process does
 * not end and the test can count exits and record the preference at that moment.
 */
#include "SetupFixture.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "setup/wndSuggestUpgrade.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

using SuggestUpgradeTest = SetupFixture;

// The stored "ShowUnsupportedWarning": 1 or 0, or "-" when nothing is stored.
QString Stored()
{
    // The registered default is True; a second default tells a stored
    // True apart from none.
    CorePreferences::SetPrefsDefaultValue(PreferenceKeys::ShowUnsupportedWarning, false);
    // Worked cases: a stored 1 reads true under both defaults and gives "1"; a stored 0 reads
    // false under both and gives "0"; with nothing stored the reads follow the defaults, false
    // then true, and give "-". The default is left at true afterwards.
    const bool asFalse = CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowUnsupportedWarning);
    CorePreferences::SetPrefsDefaultValue(PreferenceKeys::ShowUnsupportedWarning, true);
    const bool asTrue = CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowUnsupportedWarning);
    if (asFalse == asTrue)
        return asTrue ? QStringLiteral("1") : QStringLiteral("0");
    return QStringLiteral("-");
}

} // namespace

TEST_F(SuggestUpgradeTest, ContinuingStoresTheBoxForTheNextLaunch)
{
    struct Case
    {
        const char* label;
        bool tick;
        bool byMenu; // File > Close instead of "Continue..."
        const char* stored;
    };
    // Unticked and closed stores "0"; ticked stores "1", whether closed by the button or by File >
    // Close.
    const Case cases[] = {
        {"untouched", false, false, "0"},
        {"ticked", true, false, "1"},
        {"ticked, closed from the menu", true, true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one preference store, so each starts by resetting the key; the check
        // before closing expects Stored() to give "-" after this call.
        CorePreferences::SetPrefsValue(PreferenceKeys::ShowUnsupportedWarning, false, true);
        wndSuggestUpgrade warning;
        EXPECT_EQ(warning.windowTitle(), QStringLiteral("Unsupported Operating System"));
        warning.show();
        // Checked after show(), when the central widget has its laid-out size.
        EXPECT_EQ(warning.centralWidget()->size(), QSize(458, 186));
        EXPECT_FALSE(warning.ResizeableVLX());
        EXPECT_FALSE(warning.HasCloseBoxVLX());
        EXPECT_FALSE(warning.chkTigerWarning()->isChecked());
        if (c.tick)
            warning.chkTigerWarning()->click();
        // Ticking alone must not write the preference; only closing does.
        EXPECT_EQ(Stored(), QStringLiteral("-")) << "the box is stored only on closing";
        if (c.byMenu)
            EXPECT_TRUE(warning.HandleMenuCommandVLX(MenuCommandVLX::FileClose));
        else
            warning.btnSubmitReport()->click();
        EXPECT_FALSE(warning.isVisible());
        EXPECT_EQ(Stored(), QString::fromLatin1(c.stored));
    }
}

TEST_F(SuggestUpgradeTest, QuitEndsTheProcessWithCodeZeroAndStoresNothing)
{
    int exits = 0;
    QString storedAtExit;
    wndSuggestUpgrade warning;
    // Replaces the process exit, so Quit returns and the preference seen by the hook shows what
    // Quit had written before exiting.
    warning.SetExit([&](int code) {
        ++exits;
        EXPECT_EQ(code, 0);
        storedAtExit = Stored();
    });
    warning.show();
    warning.chkTigerWarning()->click();
    warning.btnQuit()->click();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(storedAtExit, QStringLiteral("-"));
    EXPECT_TRUE(warning.isVisible()) << "the window is not closed on the way out";
}

TEST_F(SuggestUpgradeTest, ReturnAndEscapePressNeitherButton)
{
    int exits = 0;
    wndSuggestUpgrade warning;
    warning.SetExit([&](int) { ++exits; });
    warning.show();
    // Each key goes to the window and to both buttons, so neither the focused button nor a default
    // or cancel button may react to it.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(&warning, key);
        QTest::keyClick(warning.btnQuit(), key);
        QTest::keyClick(warning.btnSubmitReport(), key);
    }
    EXPECT_TRUE(warning.isVisible());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(Stored(), QStringLiteral("-"));
}

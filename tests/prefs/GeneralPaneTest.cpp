// The General pane: its controls show and store the game options and screens.
#include "PreferencesFixture.h"

#include "core/PreferenceKeys.h"
#include "prefs/wndPreferences.h"
#include "ui/controls/edit/PopupMenuVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

namespace {

using Screens = QList<WindowMetricsVLX::ScreenVLX>;

// Builds count screens side by side, 1920 wide each: count 2 gives x offsets 0 and 1920. The
// second rectangle of each is 40 pixels shorter than the first.
Screens ScreenCount(int count)
{
    Screens screens;
    for (int i = 0; i < count; ++i)
        screens.append({QRect(i * 1920, 0, 1920, 1080), QRect(i * 1920, 0, 1920, 1040)});
    return screens;
}

// The texts of the popup's rows, in order.
QStringList Rows(const PopupMenuVLX* popup)
{
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows.append(popup->itemText(i));
    return rows;
}

class GeneralPaneTest : public PreferencesFixture
{
protected:
    void TearDown() override
    {
        // Resets the screen list with nullopt so one test's screens do not carry into the next.
        WindowMetricsVLX::SetScreens(std::nullopt);
        PreferencesFixture::TearDown();
    }

    struct BoxCase
    {
        // Pointer to the window's getter for the box, called as (window->*c.box)().
        QCheckBox* (wndPreferences::*box)() const;
        QLatin1StringView key;
        bool byDefault;
    };

    static constexpr BoxCase kBoxes[] = {
        {&wndPreferences::chkFullScreen, PreferenceKeys::FullScreen, true},
        {&wndPreferences::chkHostPanelEnabled, PreferenceKeys::HostPanelEnabled, false},
        {&wndPreferences::chkPickSongsAtRandom, PreferenceKeys::PickSongsAtRandom, true},
        {&wndPreferences::chkShowAnswerIfCorrect, PreferenceKeys::ShowAnswerIfCorrect, false},
        {&wndPreferences::chkPauseThemeWhenPausingTimer, PreferenceKeys::PauseThemeWhenPausingTimer, false},
        {&wndPreferences::chkMustTypeSongNameToAward, PreferenceKeys::MustTypeSongNameToAward, true},
    };
};

TEST_F(GeneralPaneTest, AFreshStoreShowsTheDefaultsAndOpeningWritesNothing)
{
    // Two screens give rows 0 and 1; with nothing stored, both popups show row 0 and neither
    // screen key is written.
    WindowMetricsVLX::SetScreens(ScreenCount(2));
    wndPreferences* window = NewWindow();
    for (const BoxCase& c : kBoxes) {
        EXPECT_EQ((window->*c.box)()->isChecked(), c.byDefault) << c.key.data();
        EXPECT_FALSE(Stored(c.key).isValid()) << c.key.data();
    }
    EXPECT_EQ(Rows(window->popGameScreen()), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(window->popGameScreen()->currentText(), QStringLiteral("0"));
    EXPECT_EQ(window->popHostPanelScreen()->currentText(), QStringLiteral("0"));
    EXPECT_FALSE(Stored(PreferenceKeys::GameScreen).isValid());
    EXPECT_FALSE(Stored(PreferenceKeys::HostPanelScreen).isValid());
}

TEST_F(GeneralPaneTest, EveryControlStoresItsKeyAtOnceAndANewWindowShowsIt)
{
    WindowMetricsVLX::SetScreens(ScreenCount(3));
    wndPreferences* window = NewWindow();
    for (const BoxCase& c : kBoxes) {
        QCheckBox* box = (window->*c.box)();
        box->click();
        EXPECT_EQ(Stored(c.key).toBool(), !c.byDefault) << c.key.data();
        box->click();
        // Turned back, the key is stored, not removed, also where it equals the default.
        ASSERT_TRUE(Stored(c.key).isValid()) << c.key.data();
        EXPECT_EQ(Stored(c.key).toBool(), c.byDefault) << c.key.data();
        // The third click leaves the box opposite its default, for the reopened window to check.
        box->click();
    }
    // Picking rows stores their numbers at once, with no save step.
    window->popGameScreen()->setCurrentIndex(1);
    window->popHostPanelScreen()->setCurrentIndex(2);
    // A screen is stored as the number of its row, not as the row's text.
    EXPECT_EQ(Stored(PreferenceKeys::GameScreen).typeId(), QMetaType::Double);
    EXPECT_EQ(Stored(PreferenceKeys::GameScreen).toDouble(), 1.0);
    EXPECT_EQ(Stored(PreferenceKeys::HostPanelScreen).toDouble(), 2.0);

    // The first window is deleted so the new one shows only what was stored.
    delete window;
    wndPreferences* reopened = NewWindow();
    for (const BoxCase& c : kBoxes)
        EXPECT_EQ((reopened->*c.box)()->isChecked(), !c.byDefault) << c.key.data();
    EXPECT_EQ(reopened->popGameScreen()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(reopened->popHostPanelScreen()->currentText(), QStringLiteral("2"));
}

TEST_F(GeneralPaneTest, AStoredScreenWithoutARowShowsScreenZeroUntilRescanFindsIt)
{
    // Screen 2 is stored while only two screens, rows 0 and 1, will exist.
    CorePreferences::SetPrefsValue(PreferenceKeys::GameScreen, 2.0, false);
    WindowMetricsVLX::SetScreens(ScreenCount(2));
    wndPreferences* window = NewWindow();
    // With no row 2 the popup shows 0, yet the stored 2.0 is left unchanged.
    EXPECT_EQ(window->popGameScreen()->currentText(), QStringLiteral("0"));
    EXPECT_EQ(Stored(PreferenceKeys::GameScreen).toDouble(), 2.0);

    WindowMetricsVLX::SetScreens(ScreenCount(3));
    // A rescan with three screens adds row 2, so the stored choice shows without being written
    // again.
    window->btnRescanDisplays()->click();
    EXPECT_EQ(Rows(window->popGameScreen()).size(), 3);
    EXPECT_EQ(window->popGameScreen()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(window->popHostPanelScreen()->currentText(), QStringLiteral("0"));
    // Rescanning writes nothing, though the selection shown changed.
    EXPECT_FALSE(Stored(PreferenceKeys::HostPanelScreen).isValid());

    // With no screens, a rescan leaves the popup empty with index -1, and the stored screen is
    // still kept.
    WindowMetricsVLX::SetScreens(Screens());
    window->btnRescanDisplays()->click();
    EXPECT_EQ(window->popGameScreen()->count(), 0);
    EXPECT_EQ(window->popGameScreen()->currentIndex(), -1);
    EXPECT_EQ(Stored(PreferenceKeys::GameScreen).toDouble(), 2.0);
}

} // namespace

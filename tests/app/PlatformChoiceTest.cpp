/*
 * Checks how PlatformChoice picks a Qt platform from the session's variables, and how it applies
 * that choice to the process environment and then takes it back. The table test passes Session
 * values straight to PlatformFor. The fixture tests set the real variables, call
 * ChooseForApplication and then ForgetChoice, and read QT_QPA_PLATFORM after each call. The
 * fixture saves the four variables it touches in SetUp and restores them in TearDown, so each test
 * leaves the environment as it found it.
 */
#include "app/PlatformChoice.h"

#include <QtCore/QtGlobal>

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

using PlatformChoice::Session;

// One row of the table: a label printed on failure, the session given, and the platform expected,
// where an empty expectation means PlatformFor returns an empty value.
struct Case
{
    const char* what;
    Session session;
    QByteArray platform;
};

TEST(PlatformChoiceTest, AWaylandSessionWithAnXDisplayRunsThroughX11UnlessAPlatformWasChosen)
{
    // Going by the case names, a Session holds a chosen platform, a Wayland display, an X display
    // and a session type. Only an X display together with a Wayland display or a Wayland session
    // type, with no platform chosen, yields "xcb;wayland", a list Qt tries in order. Any chosen
    // platform, even one with options, yields empty.
    const Case cases[] = {
        {"Wayland display and X display", {"", "wayland-0", ":0", ""}, "xcb;wayland"},
        {"Wayland session type and X display", {"", "", ":0", "wayland"}, "xcb;wayland"},
        {"both, on a Wayland session", {"", "wayland-1", ":1", "wayland"}, "xcb;wayland"},
        {"Wayland without an X display", {"", "wayland-0", "", "wayland"}, ""},
        {"X11 session", {"", "", ":0", "x11"}, ""},
        {"X display alone", {"", "", ":0", ""}, ""},
        {"nothing at all", {"", "", "", ""}, ""},
        {"Wayland chosen by the user", {"wayland", "wayland-0", ":0", "wayland"}, ""},
        {"xcb chosen by the user", {"xcb", "wayland-0", ":0", ""}, ""},
        {"a platform with options", {"offscreen:configfile=s.json", "wayland-0", ":0", ""}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformChoice::PlatformFor(c.session), c.platform) << c.what;
}

// Sets the variables of one case and puts the test program's own back after.
class PlatformEnvironmentTest : public testing::Test
{
protected:
    // The variables the tests change; saved keeps one entry for each name, at the same index.
    static constexpr std::array<const char*, 4> kNames{
        "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_TYPE"};

    void SetUp() override
    {
        // An unset variable is recorded as nullopt rather than an empty array, so TearDown can
        // tell unset from set-but-empty and restore that difference.
        for (size_t i = 0; i < kNames.size(); ++i)
            saved[i] = qEnvironmentVariableIsSet(kNames[i]) ? std::optional(qgetenv(kNames[i])) : std::nullopt;
    }

    void TearDown() override
    {
        for (size_t i = 0; i < kNames.size(); ++i)
            Set(kNames[i], saved[i]);
    }

    // nullopt unsets the variable; any value, even an empty one, sets it.
    static void Set(const char* name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    // Sets up a session with both a Wayland and an X display and no session type, the case in
    // which a forced list is chosen; qtPlatform sets or unsets the user's own choice.
    static void SetSession(std::optional<QByteArray> qtPlatform)
    {
        Set("QT_QPA_PLATFORM", qtPlatform);
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        qputenv("DISPLAY", ":0");
        qunsetenv("XDG_SESSION_TYPE");
    }

    std::array<std::optional<QByteArray>, 4> saved;
};

TEST_F(PlatformEnvironmentTest, TheChoiceHoldsOnlyWhileTheApplicationIsMade)
{
    // Runs twice, first with QT_QPA_PLATFORM unset and then with it set to empty. Both count as no
    // choice, so the forced list is written either time.
    for (const std::optional<QByteArray>& before : {std::optional<QByteArray>(), std::optional(QByteArray())}) {
        SetSession(before);
        PlatformChoice::ChooseForApplication();
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb;wayland");
        PlatformChoice::ForgetChoice();
        // ForgetChoice must restore the earlier state exactly: the variable is set again only if
        // it was set before, so an empty value does not turn into an unset one, or the reverse.
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), before.has_value());
        EXPECT_TRUE(qgetenv("QT_QPA_PLATFORM").isEmpty());
    }
}

TEST_F(PlatformEnvironmentTest, AChosenPlatformIsLeftAsItIs)
{
    // A non-empty platform counts as the user's choice, so neither call changes it.
    SetSession(QByteArray("wayland"));
    PlatformChoice::ChooseForApplication();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "wayland");
    PlatformChoice::ForgetChoice();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "wayland");
}

} // namespace

// Special Characters... opens the desktop's character map, once.
#include "ShellFixture.h"

#include "app/CharacterMap.h"
#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/Startup.h"
#include "app/menuMain.h"

#include <QtGui/QAction>

namespace {

// The fixture replaces the character map launcher with three lambdas that read and write the lists
// below. Tests can then choose which paths count as installed and running, and see which paths
// were started.
class CharacterMapTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The three entries, in order, answer whether a path is installed, start a path and report
        // pid 4242, and tell whether that pid still runs the path; a map counts as running only
        // while its path is in running.
        services.System.CharacterMapLauncher = {
            [this](const QString& path) { return installed.contains(path); },
            [this](const QString& path, qint64& pid) {
                started.append(path);
                pid = 4242;
                return true;
            },
            [this](qint64 pid, const QString& path) { return pid == 4242 && running.contains(path); },
        };
        // Install is needed after the change; editing services alone would leave the library on
        // the providers installed earlier.
        Composition::Install(services);
    }

    void TearDown() override
    {
        // One test sets this variable; clearing it here keeps it from changing the candidate order
        // in later tests.
        qunsetenv("XDG_CURRENT_DESKTOP");
        ShellFixture::TearDown();
    }

    static void ChooseSpecialCharacters()
    {
        // The enabling pass runs first, so the item's enabled state is current before it is
        // asserted and triggered.
        ProgramEntry::Router()->RunEnablingPass();
        QAction* item = menuMain::Get()->Item(MenuCommandVLX::EditSpecialCharactersCarbon);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }

    QStringList installed;
    QStringList started;
    QStringList running;
};

TEST_F(CharacterMapTest, TheDesktopsOwnMapComesFirst)
{
    const QString gnome = QStringLiteral("/usr/bin/gnome-characters");
    const QString kde = QStringLiteral("/usr/bin/kcharselect");
    const QString gucharmap = QStringLiteral("/usr/bin/gucharmap");
    struct Case
    {
        QString desktop;
        QStringList expected;
    };
    // Each case pairs a desktop value with the expected search order; an empty value, the combined
    // "ubuntu:GNOME" and the unlisted "X-Cinnamon" all give the GNOME-first order.
    const Case cases[] = {
        {QString(), {gnome, kde, gucharmap}},
        {QStringLiteral("ubuntu:GNOME"), {gnome, kde, gucharmap}},
        {QStringLiteral("KDE"), {kde, gnome, gucharmap}},
        {QStringLiteral("XFCE"), {gucharmap, gnome, kde}},
        {QStringLiteral("X-Cinnamon"), {gnome, kde, gucharmap}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterMap::CandidatePaths(c.desktop), c.expected) << c.desktop.toStdString();
}

TEST_F(CharacterMapTest, TheMenuItemStartsTheFirstInstalledMapOnlyOnceWhileItRuns)
{
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    // On KDE, kcharselect is first in the order but is not installed here, so the first installed
    // candidate, gnome-characters, is the one started.
    installed = {QStringLiteral("/usr/bin/gnome-characters"), QStringLiteral("/usr/bin/gucharmap")};
    ChooseSpecialCharacters();
    EXPECT_EQ(started, QStringList{QStringLiteral("/usr/bin/gnome-characters")});
    // Marking the started path as running makes the second choice find it alive, so nothing new is
    // started.
    running = started;
    ChooseSpecialCharacters();
    EXPECT_EQ(started.size(), 1);
    // Once it has ended, the command starts it again.
    running.clear();
    ChooseSpecialCharacters();
    EXPECT_EQ(started.size(), 2);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CharacterMapTest, WithoutAMapTheMessageNamesThePackages)
{
    ChooseSpecialCharacters();
    EXPECT_TRUE(started.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("No character map is installed.\n\n")));
    EXPECT_TRUE(messages.first().contains(QStringLiteral("gnome-characters, kcharselect or gucharmap")));
}

TEST_F(CharacterMapTest, StartUpGivesTheItemAShortcutNoDesktopUses)
{
    ASSERT_TRUE(Startup::LoadEssentials());
    ASSERT_TRUE(Startup::StandardInitialize(true, true));
    EXPECT_EQ(menuMain::Get()->Item(MenuCommandVLX::EditSpecialCharactersCarbon)->shortcut(),
        QKeySequence(QStringLiteral("Ctrl+Alt+Shift+T")));
}

} // namespace

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/PreferencesTestScope.h"
#include "support/ReusedInode.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WindowFileTest : public ::testing::Test
{
protected:
    void SetUp() override { CorePreferences::Load(); }

    static void SetExtensive(bool on)
    {
        CorePreferences::SetPrefsValue(PreferenceKeys::ResolveFileLocationsExtensively, on, false);
    }

    // A set folder as the editor holds one: a media folder and setup.xml.
    QString MakeSet(const QString& name)
    {
        const QString folder = mDir.filePath(name);
        QDir().mkpath(folder + QStringLiteral("/media"));
        QFile setup(folder + QStringLiteral("/setup.xml"));
        EXPECT_TRUE(setup.open(QIODevice::WriteOnly));
        setup.write("<trivia/>");
        return folder;
    }

    PreferencesTestScope mPreferences;
    QTemporaryDir mDir;
};

} // namespace

TEST_F(WindowFileTest, ARenamedSetIsFollowedOnlyWhenResolvingExtensively)
{
    const QString set = MakeSet(QStringLiteral("Quiz Night"));
    WindowVLX window;
    window.SetWindowFileVLX(set);
    const QString renamed = mDir.filePath(QStringLiteral("Quiz Night 2"));
    ASSERT_TRUE(QDir().rename(set, renamed));

    SetExtensive(false);
    EXPECT_EQ(window.GetWindowFileVLX(), set);
    SetExtensive(true);
    EXPECT_EQ(window.GetWindowFileVLX(), renamed);
    SetExtensive(false);
    EXPECT_EQ(window.GetWindowFileVLX(), set);

    // A set saved since it was set (a new entry changes the folder's time)
    // is still followed once the window has seen it after the change.
    SetExtensive(true);
    QFile added(renamed + QStringLiteral("/setup.xml.new"));
    ASSERT_TRUE(added.open(QIODevice::WriteOnly));
    added.close();
    EXPECT_EQ(window.GetWindowFileVLX(), renamed);
    const QString again = mDir.filePath(QStringLiteral("Quiz Night 3"));
    ASSERT_TRUE(QDir().rename(renamed, again));
    EXPECT_EQ(window.GetWindowFileVLX(), again);

    // Moved to another folder of the same file system.
    ASSERT_TRUE(QDir().mkpath(mDir.filePath(QStringLiteral("Elsewhere/Sets"))));
    const QString moved = mDir.filePath(QStringLiteral("Elsewhere/Sets/Quiz Night"));
    ASSERT_TRUE(QDir().rename(again, moved));
    EXPECT_EQ(QFileInfo(window.GetWindowFileVLX()).canonicalFilePath(), QFileInfo(moved).canonicalFilePath());
    SetExtensive(false);
    EXPECT_EQ(window.GetWindowFileVLX(), set);

    window.SetWindowFileVLX(QString());
    EXPECT_TRUE(window.GetWindowFileVLX().isEmpty());
}

TEST_F(WindowFileTest, ADeletedSetIsNotFoundInANewcomerButAChangedOneIsFollowed)
{
    SetExtensive(true);
    struct Way
    {
        const char* name;
        bool (*makeNewcomer)(const QString&, const QString&);
        bool followed; // the window's held item is the one at the new path
    };
    for (const Way& way : {Way{"inode reused", &ReusedInode::DeleteAndReuse, false},
             Way{"renamed and changed", &ReusedInode::RenameAndChange, true}}) {
        SCOPED_TRACE(way.name);
        const QString set = MakeSet(QStringLiteral("Old Set %1").arg(QString::fromLatin1(way.name)));
        const QString newPath = mDir.filePath(QStringLiteral("New Set %1").arg(QString::fromLatin1(way.name)));
        WindowVLX window;
        window.SetWindowFileVLX(set);
        if (!way.makeNewcomer(set, newPath)) {
            // The window holds the deleted folder, so the file system gave its
            // inode to no newcomer: nothing may be taken for it.
            EXPECT_EQ(window.GetWindowFileVLX(), set);
            continue;
        }
        const QString expected = way.followed ? newPath : set;
        EXPECT_EQ(QFileInfo(window.GetWindowFileVLX()).absoluteFilePath(), QFileInfo(expected).absoluteFilePath());
    }
}

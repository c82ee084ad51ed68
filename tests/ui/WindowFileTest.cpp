#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/PreferencesTestScope.h"
#include "support/ReusedInode.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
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

    window.SetWindowFileVLX(QString());
    EXPECT_TRUE(window.GetWindowFileVLX().isEmpty());
}

TEST_F(WindowFileTest, ADeletedSetIsNotFoundInANewcomerOnItsInode)
{
    SetExtensive(true);
    struct Way
    {
        const char* name;
        bool (*makeNewcomer)(const QString&, const QString&);
    };
    for (const Way& way : {Way{"inode reused", &ReusedInode::DeleteAndReuse},
             Way{"renamed and changed", &ReusedInode::RenameAndChange}}) {
        SCOPED_TRACE(way.name);
        const QString set = MakeSet(QStringLiteral("Old Set %1").arg(QString::fromLatin1(way.name)));
        WindowVLX window;
        window.SetWindowFileVLX(set);
        if (!way.makeNewcomer(set, mDir.filePath(QStringLiteral("New Set %1").arg(QString::fromLatin1(way.name)))))
            continue; // the file system gave the inode to no newcomer
        EXPECT_EQ(window.GetWindowFileVLX(), set);
    }
}

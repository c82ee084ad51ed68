#include "platform/PreferencesDomain.h"

#include "platform/TypedSettingsFormat.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtGlobal>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using PreferencesDomain::Scope;

constexpr char kChildFileVariable[] = "CANTRELO_TEST_PREFERENCES_CHILD_FILE";

class PreferencesDomainTest : public testing::Test
{
protected:
    ~PreferencesDomainTest() override
    {
        PreferencesDomain::SetFilePathForTesting(Scope::CurrentUser, QString());
        PreferencesDomain::SetFilePathForTesting(Scope::AllUsers, QString());
    }

    QTemporaryDir dir;
};

TEST_F(PreferencesDomainTest, FilesFollowTheXdgFolders)
{
    const QString user = PreferencesDomain::FilePath(Scope::CurrentUser);
    const QString allUsers = PreferencesDomain::FilePath(Scope::AllUsers);
    EXPECT_TRUE(user.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + QLatin1Char('/'))) << user.toStdString();
    EXPECT_TRUE(allUsers.startsWith(qEnvironmentVariable("XDG_CONFIG_DIRS") + QLatin1Char('/')))
        << allUsers.toStdString();
    EXPECT_TRUE(user.endsWith(QStringLiteral(".json")));

    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_TRUE(PreferencesDomain::FilePath(Scope::AllUsers).startsWith(QStringLiteral("/etc/xdg/")));
    qputenv("XDG_CONFIG_DIRS", saved);
}

TEST_F(PreferencesDomainTest, ScopesAreSeparateAndRemovalWorks)
{
    PreferencesDomain::SetFilePathForTesting(Scope::CurrentUser, dir.filePath(QStringLiteral("user.json")));
    PreferencesDomain::SetFilePathForTesting(Scope::AllUsers, dir.filePath(QStringLiteral("all.json")));
    PreferencesDomain::SetValue(QStringLiteral("Key"), QStringLiteral("mine"), Scope::CurrentUser);
    EXPECT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));
    EXPECT_FALSE(PreferencesDomain::CopyValue(QStringLiteral("Key"), Scope::AllUsers).isValid());
    EXPECT_EQ(PreferencesDomain::CopyValue(QStringLiteral("Key"), Scope::CurrentUser), QVariant(QStringLiteral("mine")));

    PreferencesDomain::SetValue(QStringLiteral("Key"), QVariant(), Scope::CurrentUser);
    EXPECT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));
    EXPECT_FALSE(PreferencesDomain::CopyValue(QStringLiteral("Key"), Scope::CurrentUser).isValid());
    EXPECT_FALSE(PreferencesDomain::CopyValue(QString(), Scope::CurrentUser).isValid());
}

// Run by ValuesWrittenByOneProcessAreReadByAnother in a child process; does
// nothing when run on its own.
TEST_F(PreferencesDomainTest, ChildProcessWriter)
{
    const QString file = qEnvironmentVariable(kChildFileVariable);
    if (file.isEmpty())
        return;
    PreferencesDomain::SetFilePathForTesting(Scope::CurrentUser, file);
    PreferencesDomain::SetValue(QStringLiteral("Text"), QStringLiteral("from the child"), Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("Port"), 8080, Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("Ratio"), 0.25, Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("On"), true, Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("When"), QDateTime::fromSecsSinceEpoch(1'000'000'000, Qt::UTC),
                                Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("Bytes"), QByteArray("\x01\x02", 2), Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("List"), QVariantList{QStringLiteral("a"), 1}, Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("Dict"), QVariantMap{{QStringLiteral("Width"), 800}}, Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("Gone"), QVariant(), Scope::CurrentUser);
    ASSERT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));
}

TEST_F(PreferencesDomainTest, ValuesWrittenByOneProcessAreReadByAnother)
{
    const QString file = dir.filePath(QStringLiteral("shared.json"));
    PreferencesDomain::SetFilePathForTesting(Scope::CurrentUser, file);
    PreferencesDomain::SetValue(QStringLiteral("Gone"), QStringLiteral("to be removed by the child"), Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("Kept"), QStringLiteral("mine"), Scope::CurrentUser);
    ASSERT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFileVariable), file);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PreferencesDomainTest.ChildProcessWriter")});
    ASSERT_TRUE(child.waitForFinished(60'000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    ASSERT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));
    const auto read = [](const char* key) { return PreferencesDomain::CopyValue(QString::fromLatin1(key), Scope::CurrentUser); };
    EXPECT_EQ(read("Text"), QVariant(QStringLiteral("from the child")));
    EXPECT_EQ(read("Port").typeId(), QMetaType::Int);
    EXPECT_EQ(read("Port").toInt(), 8080);
    EXPECT_EQ(read("Ratio").typeId(), QMetaType::Double);
    EXPECT_EQ(read("Ratio").toDouble(), 0.25);
    EXPECT_EQ(read("On").typeId(), QMetaType::Bool);
    EXPECT_EQ(read("When").toDateTime(), QDateTime::fromSecsSinceEpoch(1'000'000'000, Qt::UTC));
    EXPECT_EQ(read("Bytes"), QVariant(QByteArray("\x01\x02", 2)));
    EXPECT_EQ(read("List"), QVariant(QVariantList{QStringLiteral("a"), 1}));
    EXPECT_EQ(read("Dict"), QVariant(QVariantMap{{QStringLiteral("Width"), 800}}));
    EXPECT_FALSE(read("Gone").isValid());
    EXPECT_EQ(read("Kept"), QVariant(QStringLiteral("mine")));
}

TEST_F(PreferencesDomainTest, AFailedWriteIsReportedAndKeptInMemory)
{
    // A regular file where the folder should be: nothing can be written there.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile(blocker).open(QIODevice::WriteOnly);
    PreferencesDomain::SetFilePathForTesting(Scope::AllUsers, blocker + QStringLiteral("/prefs.json"));

    EXPECT_TRUE(PreferencesDomain::Synchronize(Scope::AllUsers)); // nothing to write, nothing to read
    PreferencesDomain::SetValue(QStringLiteral("Key"), true, Scope::AllUsers);
    EXPECT_FALSE(PreferencesDomain::Synchronize(Scope::AllUsers));
    EXPECT_FALSE(PreferencesDomain::Synchronize(Scope::AllUsers)); // still pending, still failing
    EXPECT_EQ(PreferencesDomain::CopyValue(QStringLiteral("Key"), Scope::AllUsers), QVariant(true));
}

TEST_F(PreferencesDomainTest, TheAllUsersFileIsNeverWritableByEveryone)
{
    const QString file = dir.filePath(QStringLiteral("etc/all.json"));
    PreferencesDomain::SetFilePathForTesting(Scope::AllUsers, file);
    const mode_t savedMask = ::umask(0);
    PreferencesDomain::SetValue(QStringLiteral("SavePreferencesForAllUsers"), true, Scope::AllUsers);
    const bool ok = PreferencesDomain::Synchronize(Scope::AllUsers);
    ::umask(savedMask);
    ASSERT_TRUE(ok);
    const QFile::Permissions permissions = QFile::permissions(file);
    EXPECT_TRUE(permissions & QFile::ReadOther);
    EXPECT_FALSE(permissions & (QFile::WriteOther | QFile::WriteGroup));
}

} // namespace

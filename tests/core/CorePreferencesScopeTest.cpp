#include "core/CorePreferences.h"

#include "core/PreferenceKeys.h"
#include "PreferencesTestScope.h"
#include "platform/ApplicationInfo.h"
#include "platform/DebugLog.h"
#include "platform/PreferencesDomain.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

using PreferencesDomain::Scope;

class CorePreferencesScopeTest : public testing::Test
{
protected:
    void WriteDirectly(Scope where, const QString& key, const QVariant& value)
    {
        PreferencesDomain::SetValue(key, value, where);
        ASSERT_TRUE(PreferencesDomain::Synchronize(where));
    }

    PreferencesTestScope scope;
};

TEST_F(CorePreferencesScopeTest, AllUsersScopeOnlyWhenTheAllUsersFileAsksForIt)
{
    WriteDirectly(Scope::CurrentUser, PreferenceKeys::SavePreferencesForAllUsers, true);
    CorePreferences::Load();
    EXPECT_EQ(CorePreferences::AccessMode(), 0);

    CorePreferences::ResetForTesting();
    WriteDirectly(Scope::AllUsers, PreferenceKeys::SavePreferencesForAllUsers, true);
    WriteDirectly(Scope::AllUsers, PreferenceKeys::FullScreen, false);
    CorePreferences::Load();
    EXPECT_EQ(CorePreferences::AccessMode(), 1);
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::FullScreen));
    CorePreferences::SetPrefsValue(PreferenceKeys::GameScreen, 2, false);
    EXPECT_EQ(PreferencesDomain::CopyValue(PreferenceKeys::GameScreen, Scope::AllUsers), QVariant(2.0));
    EXPECT_FALSE(PreferencesDomain::CopyValue(PreferenceKeys::GameScreen, Scope::CurrentUser).isValid());

    // The scope is chosen once per run.
    WriteDirectly(Scope::AllUsers, PreferenceKeys::SavePreferencesForAllUsers, false);
    CorePreferences::SetPrefsDefaultValue(PreferenceKeys::FullScreen, QStringLiteral("changed"));
    CorePreferences::Load();
    EXPECT_EQ(CorePreferences::AccessMode(), 1);
    CorePreferences::SetPrefsValue(PreferenceKeys::FullScreen, false, true);
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::FullScreen), QStringLiteral("changed"));
}

TEST_F(CorePreferencesScopeTest, SaveStoresTheVersionAndAnEmptyVersionRemovesIt)
{
    CorePreferences::Load();
    ApplicationInfo::SetShortVersionForTesting(QStringLiteral("2.1.0"));
    CorePreferences::Save();
    EXPECT_EQ(PreferencesDomain::CopyValue(PreferenceKeys::LastVersion, Scope::CurrentUser),
              QVariant(QStringLiteral("2.1.0")));
    ApplicationInfo::SetShortVersionForTesting(QStringLiteral(""));
    CorePreferences::Save();
    EXPECT_FALSE(PreferencesDomain::CopyValue(PreferenceKeys::LastVersion, Scope::CurrentUser).isValid());
    ApplicationInfo::SetShortVersionForTesting(QString());
    EXPECT_FALSE(ApplicationInfo::ShortVersion().isEmpty());
}

TEST_F(CorePreferencesScopeTest, AFailedSynchronisationIsLoggedAndNothingBreaks)
{
    const QString blocker = QFileInfo(scope.UserFile()).absolutePath() + QStringLiteral("-blocker");
    QFile(blocker).open(QIODevice::WriteOnly);
    PreferencesDomain::SetFilePathForTesting(Scope::CurrentUser, blocker + QStringLiteral("/prefs.json"));
    CorePreferences::Load();

    QStringList logged;
    DebugLog::SetObserverForTesting([&](const QString& line) { logged.append(line); });
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, QStringLiteral("proxy.local"));
    DebugLog::SetObserverForTesting({});
    EXPECT_EQ(logged, QStringList{QStringLiteral("Failed to synchronize preferences between RAM and disk.")});
    // The value stays in memory for this run.
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyAddress), QStringLiteral("proxy.local"));
    QFile::remove(blocker);
}

TEST_F(CorePreferencesScopeTest, Dates)
{
    CorePreferences::Load();
    const QDateTime given = QDateTime::fromSecsSinceEpoch(12345);
    EXPECT_EQ(CorePreferences::GetPrefsDateValue(QStringLiteral("NoSuchDate"), given), given);
    EXPECT_FALSE(CorePreferences::GetPrefsDateValue(QStringLiteral("NoSuchDate")).isValid());

    const QDateTime registered = QDateTime::fromSecsSinceEpoch(999);
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("RegisteredDate"), registered);
    EXPECT_EQ(CorePreferences::GetPrefsDateValue(QStringLiteral("RegisteredDate"), given), registered);

    // Stored as seconds in a number, as the update check stores its last check.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'368'000'000'500);
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastCheck, when);
    EXPECT_EQ(PreferencesDomain::CopyValue(PreferenceKeys::SoftwareUpdateLastCheck, Scope::CurrentUser),
              QVariant(1'368'000'000.5));
    EXPECT_EQ(CorePreferences::GetPrefsDateValue(PreferenceKeys::SoftwareUpdateLastCheck), when);
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue(PreferenceKeys::SoftwareUpdateLastCheck), 1'368'000'000.5);
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastCheck, QDateTime());
    EXPECT_EQ(CorePreferences::GetPrefsDateValue(PreferenceKeys::SoftwareUpdateLastCheck, given), given);

    // Absurd stored seconds still give a date, without undefined behaviour.
    PreferencesDomain::SetValue(QStringLiteral("Absurd"), 1e300, Scope::CurrentUser);
    EXPECT_TRUE(CorePreferences::GetPrefsDateValue(QStringLiteral("Absurd")).isValid());
}

TEST_F(CorePreferencesScopeTest, BinaryAndDictionaryValues)
{
    CorePreferences::Load();
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("Blob"), 80);
    EXPECT_EQ(CorePreferences::GetPrefsBinaryValue(QStringLiteral("Blob")), QByteArray("80"));
    CorePreferences::SetPrefsBinaryValue(QStringLiteral("Blob"), QByteArray("\x00\x01", 2));
    EXPECT_EQ(CorePreferences::GetPrefsBinaryValue(QStringLiteral("Blob")), QByteArray("\x00\x01", 2));
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(QStringLiteral("Blob")), QStringLiteral("00 01"));
    CorePreferences::SetPrefsBinaryValue(QStringLiteral("Blob"), QByteArray());
    EXPECT_EQ(CorePreferences::GetPrefsBinaryValue(QStringLiteral("Blob")), QByteArray("80"));

    const QVariantMap placement{{QStringLiteral("Width"), QStringLiteral("800")}, {QStringLiteral("LastPanel"), 2}};
    CorePreferences::SetPrefsDictionaryValue(PreferenceKeys::WindowPreferences, placement);
    EXPECT_EQ(CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::WindowPreferences), placement);
    CorePreferences::SetPrefsDictionaryValue(PreferenceKeys::WindowPreferences, std::nullopt);
    EXPECT_FALSE(CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::WindowPreferences).has_value());
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("DictDefault"), QVariantMap{{QStringLiteral("a"), 1}});
    EXPECT_EQ(CorePreferences::GetPrefsDictionaryValue(QStringLiteral("DictDefault")),
              (QVariantMap{{QStringLiteral("a"), 1}}));
}

TEST_F(CorePreferencesScopeTest, ReadsBeforeLoadUseTheCurrentUserAndNoDefaults)
{
    EXPECT_EQ(CorePreferences::AccessMode(), 0);
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::FullScreen));
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg), QString());
    CorePreferences::SetPrefsValue(PreferenceKeys::FullScreen, true, false);
    EXPECT_TRUE(PreferencesDomain::CopyValue(PreferenceKeys::FullScreen, Scope::CurrentUser).toBool());
}

} // namespace

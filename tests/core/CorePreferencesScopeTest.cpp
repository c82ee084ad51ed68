/*
 * Checks how CorePreferences chooses a preferences scope, stores typed values and reacts when its
 * file cannot be written. Each test gets its own PreferencesTestScope. WriteDirectly writes
 * through PreferencesDomain and synchronizes, so a later Load reads the value from disk.
 * ResetForTesting is called where a test needs what it treats as a new run. The tests also cover
 * the stored version, dates kept as seconds, binary and dictionary values, and reads made before
 * Load.
 */
#include "core/CorePreferences.h"

#include "PreferencesTestScope.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "core/Questions.h"
#include "platform/ApplicationInfo.h"
#include "platform/DebugLog.h"
#include "platform/PreferencesDomain.h"
#include "support/QtTestPrinters.h"
#include "support/QuestionAnswers.h"
#include "support/SpecialFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtTest/QTest>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

using PreferencesDomain::Scope;

class CorePreferencesScopeTest : public testing::Test
{
protected:
    // Bypasses CorePreferences. An ASSERT inside this void helper returns from the helper only,
    // not from the test that called it.
    void WriteDirectly(Scope where, const QString& key, const QVariant& value)
    {
        PreferencesDomain::SetValue(key, value, where);
        ASSERT_TRUE(PreferencesDomain::Synchronize(where));
    }

    PreferencesTestScope scope;
};

TEST_F(CorePreferencesScopeTest, AllUsersScopeOnlyWhenTheAllUsersFileAsksForIt)
{
    // The flag in the current-user file is ignored, so the mode stays 0.
    WriteDirectly(Scope::CurrentUser, PreferenceKeys::SavePreferencesForAllUsers, true);
    CorePreferences::Load();
    EXPECT_EQ(CorePreferences::AccessMode(), 0);

    CorePreferences::ResetForTesting();
    WriteDirectly(Scope::AllUsers, PreferenceKeys::SavePreferencesForAllUsers, true);
    WriteDirectly(Scope::AllUsers, PreferenceKeys::FullScreen, false);
    CorePreferences::Load();
    // Only the all-users file switches the mode to 1; reads and writes then go to the AllUsers
    // scope.
    EXPECT_EQ(CorePreferences::AccessMode(), 1);
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::FullScreen));
    CorePreferences::SetPrefsValue(PreferenceKeys::GameScreen, 2, false);
    // The integer 2 is read back as the double 2.0.
    EXPECT_EQ(PreferencesDomain::CopyValue(PreferenceKeys::GameScreen, Scope::AllUsers), QVariant(2.0));
    EXPECT_FALSE(PreferencesDomain::CopyValue(PreferenceKeys::GameScreen, Scope::CurrentUser).isValid());

    // The scope is chosen once per run.
    WriteDirectly(Scope::AllUsers, PreferenceKeys::SavePreferencesForAllUsers, false);
    // A Load after the flag turns false keeps mode 1. With its third argument true, the stored
    // false no longer hides the new default, so the read gives "changed".
    CorePreferences::SetPrefsDefaultValue(PreferenceKeys::FullScreen, QStringLiteral("changed"));
    CorePreferences::Load();
    EXPECT_EQ(CorePreferences::AccessMode(), 1);
    CorePreferences::SetPrefsValue(PreferenceKeys::FullScreen, false, true);
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::FullScreen), QStringLiteral("changed"));
}

TEST_F(CorePreferencesScopeTest, SaveStoresTheVersionAndAnEmptyVersionRemovesIt)
{
    CorePreferences::Load();
    ApplicationInfo::SetShortVersion(QStringLiteral("2.1.0"));
    // Save stores ShortVersion under LastVersion; an empty version removes the key.
    CorePreferences::Save();
    EXPECT_EQ(PreferencesDomain::CopyValue(PreferenceKeys::LastVersion, Scope::CurrentUser),
        QVariant(QStringLiteral("2.1.0")));
    ApplicationInfo::SetShortVersion(QStringLiteral(""));
    CorePreferences::Save();
    EXPECT_FALSE(PreferencesDomain::CopyValue(PreferenceKeys::LastVersion, Scope::CurrentUser).isValid());
    // A null string, unlike the empty one before it, leaves ShortVersion non-empty again for later
    // tests.
    ApplicationInfo::SetShortVersion(QString());
    EXPECT_FALSE(ApplicationInfo::ShortVersion().isEmpty());
}

TEST_F(CorePreferencesScopeTest, AFailedSynchronisationIsLoggedAndNothingBreaks)
{
    // A plain file sits where the preferences folder would have to be made, so the path set below
    // can never be created.
    const QString blocker = QFileInfo(scope.UserFile()).absolutePath() + QStringLiteral("-blocker");
    QFile(blocker).open(QIODevice::WriteOnly);
    PreferencesDomain::SetFilePath(Scope::CurrentUser, blocker + QStringLiteral("/prefs.json"));
    CorePreferences::Load();

    QStringList logged;
    DebugLog::SetObserverForTesting([&](const QString& line) { logged.append(line); });
    // The failed write is logged with exactly one line, and no message box is shown.
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, QStringLiteral("proxy.local"));
    DebugLog::SetObserverForTesting({});
    EXPECT_EQ(logged, QStringList{QStringLiteral("Failed to synchronize preferences between RAM and disk.")});
    // The value stays in memory for this run.
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyAddress), QStringLiteral("proxy.local"));
    QFile::remove(blocker);
}

TEST_F(CorePreferencesScopeTest, AFailedSaveIsToldOncePerRunFromTheEventLoop)
{
    const QString folder = QFileInfo(scope.UserFile()).absolutePath();
    const QString blocker = folder + QStringLiteral("-blocker");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile(blocker).open(QIODevice::WriteOnly));
    const QString absent = folder + QStringLiteral("/absent/prefs.json");
    // The file is replaced by a FIFO, then by a link into a folder that does not exist, and last
    // is placed under a path blocked by a file.
    const struct
    {
        const char* name;
        QString file;
        std::function<bool()> make;
        QString failure;
    } cases[] = {
        {"a FIFO", scope.UserFile(), [&] { return SpecialFiles::MakeFifo(scope.UserFile()); },
            QStringLiteral("is not a regular file")},
        {"a link into a missing folder", scope.UserFile(), [&] { return QFile::link(absent, scope.UserFile()); },
            QStringLiteral("is a link to \"") + absent + QStringLiteral("\", in a folder that does not exist")},
        {"a file where its folder should be", blocker + QStringLiteral("/prefs.json"), [] { return true; },
            QStringLiteral("could not be written, as its folder \"") + blocker
                + QStringLiteral("\" could not be made")},
    };
    CantreloTest::QuestionAnswers answered;
    QStringList& messages = answered.messages;
    Questions::SetAsker(answered.Answerer());
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        messages.clear();
        CorePreferences::ResetForTesting(); // a new run
        PreferencesDomain::SetFilePath(Scope::CurrentUser, entry.file);
        PreferencesDomain::ForgetForTesting(Scope::CurrentUser);
        // Removes whatever the previous case left, so that make() can create its entry.
        QFile::remove(entry.file);
        ASSERT_TRUE(entry.make());
        // Only the FIFO case gets a releaser, and it is destroyed at the end of each loop pass.
        std::optional<SpecialFiles::FifoReleaser> releaser;
        if (SpecialFiles::KindAt(entry.file) == QLatin1String("fifo"))
            releaser.emplace(entry.file);

        CorePreferences::Load();
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, QStringLiteral("proxy.local"));
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyPort, 8080.0, false);
        // Neither setter may show the message itself; it must be posted to the event loop.
        EXPECT_TRUE(messages.isEmpty()) << "shown from inside the setter";
        // qWaitFor spins the event loop until the posted message arrives, or its default timeout
        // passes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); })) << "no message";
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.first(),
            QStringLiteral("Your settings cannot be saved.\n\nThe preferences file \"") + entry.file
                + QStringLiteral("\" ") + entry.failure
                + QStringLiteral(". Until it can be written, changes to your settings last "
                                 "only until you quit."));
        // A second failed write in the same run shows no second message, yet the new value is kept
        // in memory.
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, QStringLiteral("proxy.other"));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyAddress), QStringLiteral("proxy.other"));
        EXPECT_FALSE(releaser && releaser->Released()) << "the FIFO was opened for reading";
        // Points the scope back at its normal file before the next case.
        PreferencesDomain::SetFilePath(Scope::CurrentUser, scope.UserFile());
        PreferencesDomain::ForgetForTesting(Scope::CurrentUser);
        QFile::remove(scope.UserFile());
    }

    // A save that first fails at quit is logged only.
    messages.clear();
    CorePreferences::ResetForTesting();
    PreferencesDomain::SetFilePath(Scope::CurrentUser, blocker + QStringLiteral("/prefs.json"));
    CorePreferences::Load();
    QStringList logged;
    DebugLog::SetObserverForTesting([&](const QString& line) { logged.append(line); });
    // A save that fails at quit logs the warning exactly once and asks nothing.
    CorePreferences::Save();
    QCoreApplication::sendPostedEvents();
    DebugLog::SetObserverForTesting({});
    // The asker is removed before the checks, so a failed ASSERT cannot leave it installed.
    Questions::SetAsker({});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(logged.filter(QStringLiteral("Your settings cannot be saved.")).size() == 1)
        << logged.join(u'\n').toStdString();
    QFile::remove(blocker);
}

TEST_F(CorePreferencesScopeTest, Dates)
{
    CorePreferences::Load();
    const QDateTime given = QDateTime::fromSecsSinceEpoch(12345);
    EXPECT_EQ(CorePreferences::GetPrefsDateValue(QStringLiteral("NoSuchDate"), given), given);
    EXPECT_FALSE(CorePreferences::GetPrefsDateValue(QStringLiteral("NoSuchDate")).isValid());

    const QDateTime registered = QDateTime::fromSecsSinceEpoch(999);
    // The default applies when nothing is stored, and it wins over the fallback passed in.
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("RegisteredDate"), registered);
    EXPECT_EQ(CorePreferences::GetPrefsDateValue(QStringLiteral("RegisteredDate"), given), registered);

    // Stored as seconds in a number, as the update check stores its last check.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'368'000'000'500);
    // 1,368,000,000,500 ms is stored as 1,368,000,000.5 seconds. It reads back as the same date
    // with its milliseconds, and as that number.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastCheck, when);
    EXPECT_EQ(PreferencesDomain::CopyValue(PreferenceKeys::SoftwareUpdateLastCheck, Scope::CurrentUser),
        QVariant(1'368'000'000.5));
    EXPECT_EQ(CorePreferences::GetPrefsDateValue(PreferenceKeys::SoftwareUpdateLastCheck), when);
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue(PreferenceKeys::SoftwareUpdateLastCheck), 1'368'000'000.5);
    // An invalid date clears the value, so the read falls back to the date passed in.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastCheck, QDateTime());
    EXPECT_EQ(CorePreferences::GetPrefsDateValue(PreferenceKeys::SoftwareUpdateLastCheck, given), given);

    // Absurd stored seconds still give a date, without undefined behaviour.
    PreferencesDomain::SetValue(QStringLiteral("Absurd"), 1e300, Scope::CurrentUser);
    EXPECT_TRUE(CorePreferences::GetPrefsDateValue(QStringLiteral("Absurd")).isValid());
}

TEST_F(CorePreferencesScopeTest, BinaryAndDictionaryValues)
{
    CorePreferences::Load();
    // With nothing stored, the integer default 80 is read as the bytes of its text, "80".
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("Blob"), 80);
    EXPECT_EQ(CorePreferences::GetPrefsBinaryValue(QStringLiteral("Blob")), QByteArray("80"));
    CorePreferences::SetPrefsBinaryValue(QStringLiteral("Blob"), QByteArray("\x00\x01", 2));
    EXPECT_EQ(CorePreferences::GetPrefsBinaryValue(QStringLiteral("Blob")), QByteArray("\x00\x01", 2));
    // Read as a string, binary data comes out as hex pairs, "00 01".
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(QStringLiteral("Blob")), QStringLiteral("00 01"));
    // An empty byte array removes the value, so the default comes back.
    CorePreferences::SetPrefsBinaryValue(QStringLiteral("Blob"), QByteArray());
    EXPECT_EQ(CorePreferences::GetPrefsBinaryValue(QStringLiteral("Blob")), QByteArray("80"));

    const QVariantMap placement{{QStringLiteral("Width"), QStringLiteral("800")}, {QStringLiteral("LastPanel"), 2}};
    CorePreferences::SetPrefsDictionaryValue(PreferenceKeys::WindowPreferences, placement);
    EXPECT_EQ(CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::WindowPreferences), placement);
    // std::nullopt removes the dictionary, and a default map is returned when nothing is stored.
    CorePreferences::SetPrefsDictionaryValue(PreferenceKeys::WindowPreferences, std::nullopt);
    EXPECT_FALSE(CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::WindowPreferences).has_value());
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("DictDefault"), QVariantMap{{QStringLiteral("a"), 1}});
    EXPECT_EQ(CorePreferences::GetPrefsDictionaryValue(QStringLiteral("DictDefault")),
        (QVariantMap{{QStringLiteral("a"), 1}}));
}

TEST_F(CorePreferencesScopeTest, ReadsBeforeLoadUseTheCurrentUserAndNoDefaults)
{
    // Before Load the mode is 0, no defaults apply, and writes go to the CurrentUser scope.
    EXPECT_EQ(CorePreferences::AccessMode(), 0);
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::FullScreen));
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg), QString());
    CorePreferences::SetPrefsValue(PreferenceKeys::FullScreen, true, false);
    EXPECT_TRUE(PreferencesDomain::CopyValue(PreferenceKeys::FullScreen, Scope::CurrentUser).toBool());
}

} // namespace

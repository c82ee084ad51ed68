/*
 * Checks which crash report CrashLogCheck offers. With a network up, it shows the newest report
 * whose name starts with Cantrelo in any letter case. A report fourteen days old is still shown,
 * but one fifteen days old, an empty one and one over 16 MB are not. Every matching report is
 * deleted whether it was shown or not. The fixture fixes the clock at kNow and takes the network
 * fact and each file's creation date from mNetwork and mAges, so ages are exact, and shown windows
 * record their crash log instead of opening.
 */
#include "bugreport/CrashLogCheck.h"
#include "bugreport/CrashReportsFolder.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporter.h"
#include "platform/DebugLog.h"
#include "platform/MicrosecondClock.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

// The fixed moment the clock returns, from which every age is measured.
const QDateTime kNow = QDateTime(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());
// Seconds in a day.
constexpr qint64 kDay = 86'400;

// A report folder with files of given ages (in seconds; -1: no creation
// date), a network that may be down, and the crash windows it shows.
class CrashLogCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CrashReportsFolder::SetLogsFolder(mLogs.path());
        MicrosecondClock::SetSource({.Microseconds = {}, .Now = [] { return kNow; }});
        BugReporter::SetCrashLogCheckFacts({[this] { return mNetwork; },
            [this](const QString& file) {
                // A name with no entry in mAges, or one added with -1, gets an invalid QDateTime
                // as its creation date.
                const qint64 age = mAges.value(QFileInfo(file).fileName(), -1);
                return age < 0 ? QDateTime() : kNow.addSecs(-age);
            }});
        WindowVLX::SetModalAnswer([this](WindowVLX& shown) {
            auto* window = qobject_cast<wndBugReporter*>(&shown);
            ASSERT_NE(window, nullptr);
            mShown << window->myBugReporter()->TheCrashLog;
        });
    }
    void TearDown() override
    {
        WindowVLX::SetModalAnswer({});
        BugReporter::SetCrashLogCheckFacts({});
        MicrosecondClock::SetSource({});
        CrashReportsFolder::SetLogsFolder(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Add(const QString& name, qint64 age, const QByteArray& content = QByteArray())
    {
        QDir().mkpath(CrashReportsFolder::Path());
        QFile file(QDir(CrashReportsFolder::Path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A null content writes the file's own name, so mShown tells which report was shown; an
        // empty but non-null content writes nothing.
        file.write(content.isNull() ? name.toUtf8() : content);
        // Inserting replaces an earlier age, so the same name can be added again with a new one.
        mAges.insert(name, age);
    }
    QStringList Left() const
    {
        return QDir(CrashReportsFolder::Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir mLogs;
    bool mNetwork = true;
    QHash<QString, qint64> mAges;
    QStringList mShown;
};

} // namespace

TEST_F(CrashLogCheckTest, TheNewestRecentReportIsShownAndEveryReportLookedAtIsDeleted)
{
    Add(QStringLiteral("Cantrelo_old.crash"), 20 * kDay);
    Add(QStringLiteral("cantrelo_newest.crash"), 2 * kDay); // letter case does not matter
    Add(QStringLiteral("Cantrelo_middle.crash"), 10 * kDay);
    Add(QStringLiteral("Other_program.crash"), kDay);
    // A folder whose name matches is not a report and stays.
    QDir().mkpath(QDir(CrashReportsFolder::Path()).filePath(QStringLiteral("Cantrelo folder")));

    // Without a network, nothing is shown and nothing is deleted.
    mNetwork = false;
    BugReporter::CrashLogCheck();
    EXPECT_TRUE(mShown.isEmpty());
    EXPECT_EQ(Left().size(), 5) << "without a network everything waits";

    mNetwork = true;
    BugReporter::CrashLogCheck();
    // The newest of the three Cantrelo reports is shown despite its lower-case name; the two older
    // ones are deleted without being shown.
    EXPECT_EQ(mShown, QStringList{QStringLiteral("cantrelo_newest.crash")});
    // Only the other program's file and the folder remain.
    EXPECT_EQ(Left(), (QStringList{QStringLiteral("Cantrelo folder"), QStringLiteral("Other_program.crash")}));
}

TEST_F(CrashLogCheckTest, TheAgeLimitAndReportsThatShowNothing)
{
    struct Case
    {
        const char* name;
        qint64 age;
        QByteArray content;
        bool shown;
        const char* logged;
    };
    // Every case reuses one file name; it is deleted each time, so the next case starts with an
    // empty folder.
    const Case cases[] = {
        {"fifteen days old", 15 * kDay, "report", false, nullptr},
        {"exactly fourteen days old", 14 * kDay, "report", true, nullptr},
        {"no creation date", -1, "report", true, nullptr},
        {"empty", kDay, "", false, nullptr},
        {"larger than 16 MB", kDay, QByteArray(16 * 1024 * 1024 + 1, 'x'), false, "is too large to read."},
    };
    QStringList logged;
    // The observer is only for this test and is removed at its end.
    DebugLog::SetObserverForTesting([&logged](const QString& line) { logged << line; });
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        mShown.clear();
        logged.clear();
        Add(QStringLiteral("Cantrelo.crash"), test.age, test.content);
        BugReporter::CrashLogCheck();
        EXPECT_EQ(mShown.size(), test.shown ? 1 : 0);
        EXPECT_TRUE(Left().isEmpty()) << "every report looked at is deleted";
        if (test.logged != nullptr) {
            ASSERT_EQ(logged.size(), 1);
            EXPECT_TRUE(logged.first().endsWith(QLatin1String(test.logged))) << logged.first().toStdString();
        }
    }
    DebugLog::SetObserverForTesting({});
}

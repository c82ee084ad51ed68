/*
 * Tests PreferencesDomain, which keeps QVariant values by key in two scopes, each backed by one
 * JSON file. SetValue changes what is held in memory. Synchronize writes the pending changes and
 * takes in what another process wrote, and CopyValue reads a value. The file stores each entry as
 * an object with a type and a value. The tests require that entries the program cannot read are
 * written back unchanged. An unreadable file must be moved aside under a dated .corrupt name and
 * logged once, and the all-users file must never be writable by group or others. The fixture gives
 * each test a temporary folder and clears both scope paths when the test ends.
 */
#include "platform/PreferencesDomain.h"

#include "platform/DebugLog.h"
#include "platform/TypedSettingsFormat.h"
#include "support/SpecialFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtGlobal>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using PreferencesDomain::Scope;

// The parent test names the file in this variable. ChildProcessWriter writes only when it is set.
constexpr char kChildFileVariable[] = "CANTRELO_TEST_PREFERENCES_CHILD_FILE";

class PreferencesDomainTest : public testing::Test
{
protected:
    // Clearing both paths here means no scope is left pointing into the temporary folder once that
    // folder is deleted.
    ~PreferencesDomainTest() override
    {
        PreferencesDomain::SetFilePath(Scope::CurrentUser, QString());
        PreferencesDomain::SetFilePath(Scope::AllUsers, QString());
    }

    QTemporaryDir dir;
};

// ASSERT inside a void helper only returns from the helper. The calling test goes on and fails on
// its later checks.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// If the file cannot be opened, this gives an empty array, which parses to an empty object.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject ReadJson(const QString& path)
{
    return QJsonDocument::fromJson(ReadBytes(path)).object();
}

// The value is wrapped in an array because QJsonDocument holds only an object or an array. That
// way any value, even a bare number, compares as compact text.
std::string JsonText(const QJsonValue& value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

TEST_F(PreferencesDomainTest, FilesFollowTheXdgFolders)
{
    const QString user = PreferencesDomain::FilePath(Scope::CurrentUser);
    const QString allUsers = PreferencesDomain::FilePath(Scope::AllUsers);
    // The prefix is the whole variable, so these checks treat XDG_CONFIG_DIRS as a single folder.
    EXPECT_TRUE(user.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + QLatin1Char('/'))) << user.toStdString();
    EXPECT_TRUE(allUsers.startsWith(qEnvironmentVariable("XDG_CONFIG_DIRS") + QLatin1Char('/')))
        << allUsers.toStdString();
    EXPECT_TRUE(user.endsWith(QStringLiteral(".json")));

    // With the variable unset, the all-users file must fall back under /etc/xdg. The saved value
    // is restored afterwards for later tests.
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_TRUE(PreferencesDomain::FilePath(Scope::AllUsers).startsWith(QStringLiteral("/etc/xdg/")));
    qputenv("XDG_CONFIG_DIRS", saved);
}

TEST_F(PreferencesDomainTest, ScopesAreSeparateAndRemovalWorks)
{
    PreferencesDomain::SetFilePath(Scope::CurrentUser, dir.filePath(QStringLiteral("user.json")));
    PreferencesDomain::SetFilePath(Scope::AllUsers, dir.filePath(QStringLiteral("all.json")));
    PreferencesDomain::SetValue(QStringLiteral("Key"), QStringLiteral("mine"), Scope::CurrentUser);
    EXPECT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));
    // A value set in one scope must not be visible in the other scope.
    EXPECT_FALSE(PreferencesDomain::CopyValue(QStringLiteral("Key"), Scope::AllUsers).isValid());
    EXPECT_EQ(
        PreferencesDomain::CopyValue(QStringLiteral("Key"), Scope::CurrentUser), QVariant(QStringLiteral("mine")));

    // An invalid QVariant removes the key, and that removal must also survive Synchronize.
    PreferencesDomain::SetValue(QStringLiteral("Key"), QVariant(), Scope::CurrentUser);
    EXPECT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));
    EXPECT_FALSE(PreferencesDomain::CopyValue(QStringLiteral("Key"), Scope::CurrentUser).isValid());
    // An empty key reads as no value.
    EXPECT_FALSE(PreferencesDomain::CopyValue(QString(), Scope::CurrentUser).isValid());
}

// Run by ValuesWrittenByOneProcessAreReadByAnother in a child process; does
// nothing when run on its own.
TEST_F(PreferencesDomainTest, ChildProcessWriter)
{
    const QString file = qEnvironmentVariable(kChildFileVariable);
    if (file.isEmpty())
        return;
    PreferencesDomain::SetFilePath(Scope::CurrentUser, file);
    PreferencesDomain::SetValue(QStringLiteral("Text"), QStringLiteral("from the child"), Scope::CurrentUser);
    // One value of each kind: int, double, bool, date-time, bytes, list and map. The parent checks
    // that each type survives the file.
    PreferencesDomain::SetValue(QStringLiteral("Port"), 8080, Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("Ratio"), 0.25, Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("On"), true, Scope::CurrentUser);
    PreferencesDomain::SetValue(
        QStringLiteral("When"), QDateTime::fromSecsSinceEpoch(1'000'000'000, Qt::UTC), Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("Bytes"), QByteArray("\x01\x02", 2), Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("List"), QVariantList{QStringLiteral("a"), 1}, Scope::CurrentUser);
    PreferencesDomain::SetValue(
        QStringLiteral("Dict"), QVariantMap{{QStringLiteral("Width"), 800}}, Scope::CurrentUser);
    // The child removes a key that the parent wrote. Removals must reach the file just as
    // additions do.
    PreferencesDomain::SetValue(QStringLiteral("Gone"), QVariant(), Scope::CurrentUser);
    ASSERT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));
}

TEST_F(PreferencesDomainTest, ValuesWrittenByOneProcessAreReadByAnother)
{
    const QString file = dir.filePath(QStringLiteral("shared.json"));
    PreferencesDomain::SetFilePath(Scope::CurrentUser, file);
    // The parent writes Gone and Kept first, so the file the child starts from already holds them.
    PreferencesDomain::SetValue(
        QStringLiteral("Gone"), QStringLiteral("to be removed by the child"), Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("Kept"), QStringLiteral("mine"), Scope::CurrentUser);
    ASSERT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFileVariable), file);
    child.setProcessEnvironment(environment);
    // This reruns the same test binary, filtered to ChildProcessWriter, so the writing happens in
    // a process with its own memory.
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=PreferencesDomainTest.ChildProcessWriter")});
    ASSERT_TRUE(child.waitForFinished(60'000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    // This Synchronize must take in the child's changes. Kept, which the child never touched, must
    // survive, and Gone must be gone.
    ASSERT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));
    const auto read = [](const char* key) {
        return PreferencesDomain::CopyValue(QString::fromLatin1(key), Scope::CurrentUser);
    };
    EXPECT_EQ(read("Text"), QVariant(QStringLiteral("from the child")));
    // The types are checked as well as the values. A port must come back as an int and a ratio as
    // a double, not just as numbers that compare equal.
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
    PreferencesDomain::SetFilePath(Scope::AllUsers, blocker + QStringLiteral("/prefs.json"));

    EXPECT_TRUE(PreferencesDomain::Synchronize(Scope::AllUsers)); // nothing to write, nothing to read
    PreferencesDomain::SetValue(QStringLiteral("Key"), true, Scope::AllUsers);
    // Once a value is pending, each Synchronize tries the write again and fails again.
    EXPECT_FALSE(PreferencesDomain::Synchronize(Scope::AllUsers));
    EXPECT_FALSE(PreferencesDomain::Synchronize(Scope::AllUsers)); // still pending, still failing
    // The failed write leaves the value in memory, where it can still be read.
    EXPECT_EQ(PreferencesDomain::CopyValue(QStringLiteral("Key"), Scope::AllUsers), QVariant(true));
}

// The composition installs the paths again whenever a test installs its
// record: a scope pointed at the file it has keeps what it holds, even what
// lives only in memory (a FIFO's scope); another file, or forgetting, drops it.
TEST_F(PreferencesDomainTest, PointingAScopeAtItsOwnFileKeepsWhatItHolds)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo.json"));
    // A FIFO's scope is held only in memory, so only memory shows whether a value was kept.
    ASSERT_TRUE(SpecialFiles::MakeFifo(fifo));
    const auto held = [] { return PreferencesDomain::CopyValue(QStringLiteral("Key"), Scope::CurrentUser); };
    const auto hold = [] { PreferencesDomain::SetValue(QStringLiteral("Key"), 5, Scope::CurrentUser); };
    PreferencesDomain::SetFilePath(Scope::CurrentUser, fifo);
    hold();
    // Pointing the scope again at the same path keeps the value that was held.
    PreferencesDomain::SetFilePath(Scope::CurrentUser, fifo);
    EXPECT_EQ(held(), QVariant(5));

    // Forgetting drops the held values but keeps the path.
    PreferencesDomain::ForgetForTesting(Scope::CurrentUser);
    EXPECT_EQ(PreferencesDomain::FilePath(Scope::CurrentUser), fifo);
    EXPECT_FALSE(held().isValid());

    hold();
    // Pointing at another file and then back drops what was held.
    PreferencesDomain::SetFilePath(Scope::CurrentUser, dir.filePath(QStringLiteral("other.json")));
    PreferencesDomain::SetFilePath(Scope::CurrentUser, fifo);
    EXPECT_FALSE(held().isValid());
}

TEST_F(PreferencesDomainTest, AnUnreadableFileIsMovedAsideAndNeverOverwritten)
{
    // This builds an array nested 2000 levels deep.
    const QByteArray deep = QByteArray(2000, '[') + QByteArray(2000, ']');
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", R"({"Kept": {"type": "text", "value": "mi)"},
        {"random bytes", QByteArray("\x8f\x01\xfe{\x93\x00q\xc3", 8)},
        {"NUL bytes", QByteArray(64, '\0')},
        {"a top-level array", R"([{"type": "text", "value": "x"}])"},
        {"too deeply nested", R"({"Deep": )" + deep + "}"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each case gets its own folder, so each case expects exactly one file moved aside.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("user.json"));
        WriteBytes(file, entry.bytes);
        QStringList logged;
        // The observer collects the log lines, because each case must log exactly one report.
        DebugLog::SetObserverForTesting([&](const QString& line) { logged << line; });
        PreferencesDomain::SetFilePath(Scope::CurrentUser, file);

        // A file that cannot be read gives no values, not even the partly written Kept.
        EXPECT_FALSE(PreferencesDomain::CopyValue(QStringLiteral("Kept"), Scope::CurrentUser).isValid());
        PreferencesDomain::SetValue(QStringLiteral("New"), 7, Scope::CurrentUser);
        // The first Synchronize reports the failed read. The second writes a new file holding only
        // New and Later, which shows the old bytes were moved and not overwritten.
        EXPECT_FALSE(PreferencesDomain::Synchronize(Scope::CurrentUser)); // the file could not be read
        PreferencesDomain::SetValue(QStringLiteral("Later"), true, Scope::CurrentUser);
        EXPECT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));
        DebugLog::SetObserverForTesting({});

        // The moved file is named user.json, then something in the middle, then .corrupt. The
        // middle holds the current date as yyyy-MM-dd.
        const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("user.json.*.corrupt")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << QDir(folder.path()).entryList(QDir::Files).join(u' ').toStdString();
        EXPECT_TRUE(aside.first().contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        // The moved file must hold the original bytes unchanged.
        EXPECT_EQ(ReadBytes(folder.filePath(aside.first())), entry.bytes);
        EXPECT_EQ(ReadJson(file).keys(), (QStringList{QStringLiteral("Later"), QStringLiteral("New")}));
        ASSERT_EQ(logged.size(), 1) << logged.join(u'\n').toStdString();
        // The log line names the path the file was moved to.
        EXPECT_TRUE(logged.first().contains(folder.filePath(aside.first()))) << logged.first().toStdString();
        // The path is cleared before this case's folder is deleted at the end of the loop.
        PreferencesDomain::SetFilePath(Scope::CurrentUser, QString());
    }
}

TEST_F(PreferencesDomainTest, EntriesTheProgramCannotReadAreWrittenBackAsTheyWere)
{
    const QString file = dir.filePath(QStringLiteral("user.json"));
    // The entries cover an unknown type, a value of the wrong kind, bad data and a bare value with
    // no wrapper. They also cover an array that mixes readable and unreadable items, and two
    // unknown entries, one to be replaced and one to be removed.
    WriteBytes(file, R"({
        "Good": {"type": "integer", "value": 5},
        "Future": {"type": "colour", "value": {"red": 1, "green": 0.5}},
        "Wrong": {"type": "boolean", "value": "yes"},
        "BadData": {"type": "data", "value": "***"},
        "Bare": 12,
        "Mixed": {"type": "array", "value": [{"type": "text", "value": "a"}, {"type": "colour", "value": "red"}]},
        "Replaced": {"type": "colour", "value": "blue"},
        "Removed": {"type": "colour", "value": "green"}
    })");
    const QJsonObject before = ReadJson(file);
    PreferencesDomain::SetFilePath(Scope::CurrentUser, file);
    const auto read = [](const char* key) {
        return PreferencesDomain::CopyValue(QString::fromLatin1(key), Scope::CurrentUser);
    };
    EXPECT_EQ(read("Good"), QVariant(5));
    for (const char* unreadable : {"Future", "Wrong", "BadData", "Bare", "Replaced", "Removed"})
        EXPECT_FALSE(read(unreadable).isValid()) << unreadable;
    // The mixed array reads as a list of its readable items only.
    EXPECT_EQ(read("Mixed"), QVariant(QVariantList{QStringLiteral("a")}));

    PreferencesDomain::SetValue(QStringLiteral("New"), QStringLiteral("n"), Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("Replaced"), 3, Scope::CurrentUser);
    PreferencesDomain::SetValue(QStringLiteral("Removed"), QVariant(), Scope::CurrentUser);
    ASSERT_TRUE(PreferencesDomain::Synchronize(Scope::CurrentUser));

    const QJsonObject after = ReadJson(file);
    // Unreadable entries that were not touched must come back as the same JSON they were.
    for (const char* kept : {"Good", "Future", "Wrong", "BadData", "Bare", "Mixed"})
        EXPECT_EQ(JsonText(after.value(QLatin1String(kept))), JsonText(before.value(QLatin1String(kept)))) << kept;
    // Setting a value over an unreadable entry replaces it with the new type.
    EXPECT_EQ(
        after.value(QLatin1String("Replaced")).toObject().value(QLatin1String("type")), QStringLiteral("integer"));
    // A removal deletes the entry even though the program could not read it.
    EXPECT_FALSE(after.contains(QLatin1String("Removed")));
    EXPECT_TRUE(after.contains(QLatin1String("New")));
}

TEST_F(PreferencesDomainTest, TheAllUsersFileIsNeverWritableByEveryone)
{
    // The etc folder does not exist yet, so Synchronize must create it in order to succeed.
    const QString file = dir.filePath(QStringLiteral("etc/all.json"));
    PreferencesDomain::SetFilePath(Scope::AllUsers, file);
    // With the umask at 0, the file's mode comes only from what Synchronize sets. The umask is
    // restored before the assertion, so a failure cannot leave it at 0.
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

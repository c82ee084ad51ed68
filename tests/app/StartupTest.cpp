/*
 * Tests the start-up sequence end to end: LoadEssentials checks the Resources inventory,
 * StandardInitialize runs the machine checks and the setup assistant and shows the New Game
 * window, and Finalize starts the online checks. The fixture swaps the update and web-notice
 * checkers for fakes that append each request to requests, while message boxes land in messages,
 * so each test reads what start-up asked for or reported. Cases replace one service at a time and
 * reinstall the record. A final test checks the window icon's sizes against the project artwork.
 */
#include "ShellFixture.h"
#include "support/FakeOnlineClients.h"

#include "app/App.h"
#include "app/ProgramEntry.h"
#include "app/ShellServices.h"
#include "app/Startup.h"
#include "app/SystemChecks.h"
#include "app/UpdateTriggers.h"
#include "app/WindowIcon.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "engine/CNLGameStore.h"
#include "platform/PreferencesDomain.h"
#include "support/SpecialFiles.h"
#include "support/WaitFor.h"
#include "ui/images/ProjectImageLoader.h"
#include "ui/images/ProjectImages.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace {

using CantreloTest::FakeUpdateChecker;
using CantreloTest::FakeWebNoticeChecker;

// Every test starts from the shell fixture with both online checkers faked; nothing reaches the
// network.
class StartupTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ShellServices::OnlineHooks& online = services.Shell.Online;
        // Each fake writes one line per request, "update <url>" or "notices <url>", into the
        // shared list.
        online.CreateUpdateChecker = [this] { return std::make_unique<FakeUpdateChecker>(&requests); };
        online.CreateWebNoticeChecker = [this] { return std::make_unique<FakeWebNoticeChecker>(&requests); };
        Composition::Install(services);
    }

    // Short-circuits: when the essentials fail, the standard start-up is never attempted.
    bool RunAll() { return Startup::LoadEssentials() && Startup::StandardInitialize(true, true); }

    QString Heading() const
    {
        // A recorded message is heading, blank line, body, so the heading is its first line; empty
        // when nothing was recorded.
        return messages.isEmpty() ? QString() : messages.first().section(QLatin1Char('\n'), 0, 0);
    }

    QStringList requests;
};

} // namespace

TEST_F(StartupTest, AFreshStartReachesTheNewGameWindowAndStartsTheChecks)
{
    ASSERT_TRUE(RunAll());
    // The online checks start here, not during RunAll.
    Startup::Finalize();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(Startup::ApplicationStartupHandled());
    EXPECT_FALSE(Startup::SparkleLoaded());
    EXPECT_EQ(AppMethods::Online().xSparkleChecker, nullptr);
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CompletedInitialSetup));
    EXPECT_EQ(OpenStandInGameSetupWindows(), 1);
    // Exactly two requests, in order: the update check, then the web notices, both sent to the
    // unroutable port 9 on the local host.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(
        requests.at(0).startsWith(QStringLiteral("update http://127.0.0.1:9/versions.php?fullappname=Cantrelo&")));
    EXPECT_TRUE(
        requests.at(1).startsWith(QStringLiteral("notices http://127.0.0.1:9/webnotices.php?productsku=Cantrelo&")));
    QTimer* timer = AppMethods::Online().tmrWebNoticeCheck.get();
    ASSERT_NE(timer, nullptr);
    // 21,600,000 ms is six hours, repeating.
    EXPECT_EQ(timer->interval(), 21'600'000);
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_TRUE(timer->isActive());
}

TEST_F(StartupTest, WithoutStartupUpdateChecksOnlyWebNoticesAreRequested)
{
    ASSERT_TRUE(RunAll());
    // Turned off after start-up but before Finalize, showing that Finalize reads the preference
    // when it runs.
    CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, false, false);
    Startup::Finalize();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests.at(0).startsWith(QStringLiteral("notices ")));
}

TEST_F(StartupTest, InventoryFailuresNameTheResource)
{
    struct Case
    {
        const char* inventory; // nullptr: no inventory file
        const char* heading;
    };
    const QString damaged = QStringLiteral("This copy of Cantrelo is likely damaged. Please download and install a "
                                           "fresh copy from the Velmora Software web site.");
    // The cases run in order: no inventory at all; several entries missing, where only the first
    // missing one is named; a ".." path; and an entry naming a file inside a subfolder, refused
    // although the file exists.
    const Case cases[] = {
        {nullptr, "Cantrelo could not be launched as the internal resource inventory file could not be found or read."},
        {"picAppIcon.png\nmissing.png\nalso-missing.png\n",
            "Cantrelo could not be launched as the internal resource \"missing.png\" was missing or could not be "
            "read."},
        {"../outside.txt\n",
            "Cantrelo could not be launched as the internal resource \"../outside.txt\" was missing or could not be "
            "read."},
        {"HTML/releasenotes.html\n",
            "Cantrelo could not be launched as the internal resource \"HTML/releasenotes.html\" was missing or could "
            "not be read."},
    };
    WriteResource(QStringLiteral("HTML/releasenotes.html"), "<html/>");
    QFile outside(QDir(temp.path()).filePath(QStringLiteral("outside.txt")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        messages.clear();
        // Each case removes the inventory first, so the file-less case does not see the previous
        // case's file.
        QFile::remove(QDir(ResourcesFolder()).filePath(QStringLiteral("ResourceInventory.txt")));
        if (c.inventory != nullptr)
            WriteResource(QStringLiteral("ResourceInventory.txt"), c.inventory);
        EXPECT_FALSE(Startup::LoadEssentials());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.first(), QString::fromUtf8(c.heading) + QStringLiteral("\n\n") + damaged);
    }
}

TEST_F(StartupTest, InventoryWithBlankLinesAndCrLfPasses)
{
    WriteResource(QStringLiteral("HTML/releasenotes.html"), "<html/>");
    // A UTF-8 byte-order mark, CRLF endings, blank lines and a folder entry ("HTML") must all be
    // accepted.
    WriteResource(QStringLiteral("ResourceInventory.txt"), "\xEF\xBB\xBFpicAppIcon.png\r\n\r\nHTML\r\n\n");
    EXPECT_TRUE(Startup::LoadEssentials());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(StartupTest, MachineChecksStopTheStartWithTheirMessage)
{
    struct Case
    {
        const char* label;
        std::function<void(SystemChecks::Facts&)> change;
        QString heading;
    };
    // 99,999,999 bytes is one byte under the 100,000,000 minimum that
    // ExactlyTheMinimumFreeSpacePasses accepts.
    const Case cases[] = {
        {"free space", [](SystemChecks::Facts& o) { o.FreeBytes = [](const QString&) { return qint64(99'999'999); }; },
            QStringLiteral(
                "A minium of 100 MB of free hard drive space is required on the startup disk \"Home\" to use "
                "Cantrelo.")},
        {"executable",
            [](SystemChecks::Facts& o) { o.ExecutableFile = [] { return QStringLiteral("/no/such/cantrelo"); }; },
            QStringLiteral("This application was unable to find the executable file from where it was launched.")},
        {"build date", [](SystemChecks::Facts& o) { o.BuildDate = [] { return QDateTime(); }; },
            QStringLiteral("Unable to determine build date for this application.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the start-up state so every case runs StandardInitialize as if for the first
        // time.
        Startup::ResetForTesting();
        messages.clear();
        // A copy with one fact broken is installed only for this call; the untouched record is
        // reinstalled at once, so the next case starts with passing checks.
        Composition::Services changed = services;
        c.change(changed.System.Checks);
        Composition::Install(changed);
        EXPECT_FALSE(Startup::StandardInitialize(true, true));
        Composition::Install(services);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(Heading(), c.heading);
        EXPECT_FALSE(Startup::ApplicationStartupHandled());
    }
}

TEST_F(StartupTest, AudioPlaybackIsCheckedOnceTheNewGameWindowIsShownAndItsLackEndsTheRun)
{
    int checks = 0;
    int windowsAtCheck = -1;
    // Counts the calls, notes how many New Game windows exist at that moment, and answers that no
    // audio is available.
    services.System.Checks.AudioPlaybackAvailable = [&](QObject*, const SystemChecks::AudioAnswer& answer) {
        ++checks;
        windowsAtCheck = OpenStandInGameSetupWindows();
        answer(false);
    };
    Composition::Install(services);

    ASSERT_TRUE(RunAll());
    EXPECT_EQ(checks, 0) << "the check waits for the event loop";
    EXPECT_EQ(OpenStandInGameSetupWindows(), 1);
    EXPECT_TRUE(messages.isEmpty());

    // Spins the event loop for up to five seconds until the deferred check has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return checks > 0; }, 5000));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(windowsAtCheck, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(Heading(), QStringLiteral("Audio playback is required to use Cantrelo and cannot launch without it."));
    EXPECT_EQ(OpenStandInGameSetupWindows(), 0) << "the failed start quits, closing its windows";
}

TEST_F(StartupTest, ExactlyTheMinimumFreeSpacePasses)
{
    // Exactly 100,000,000 bytes meets the minimum: the limit is inclusive.
    services.System.Checks.FreeBytes = [](const QString&) { return qint64(100'000'000); };
    Composition::Install(services);
    EXPECT_TRUE(RunAll());
}

TEST_F(StartupTest, AnUnfinishedSetupAssistantStopsWithoutAMessage)
{
    // Marks setup as not done, so start-up must run the assistant.
    CorePreferences::SetPrefsValue(PreferenceKeys::CompletedInitialSetup, false, true); // a fresh profile
    int runs = 0;
    // This assistant returns without marking completion, as one closed unfinished would.
    services.Shell.Setup.RunInitialSetup = [&runs] { ++runs; };
    Composition::Install(services);
    EXPECT_FALSE(RunAll());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(OpenStandInGameSetupWindows(), 0);

    // Second half: an assistant that marks completion lets the same start-up continue and succeed.
    Startup::ResetForTesting();
    bool warned = false;
    services.Shell.Setup.RunInitialSetup = [] {
        CorePreferences::SetPrefsValue(PreferenceKeys::CompletedInitialSetup, true, false);
    };
    services.Shell.Setup.ShowUnsupportedWarning = [&warned] { warned = true; };
    Composition::Install(services);
    EXPECT_TRUE(Startup::StandardInitialize(true, true));
    EXPECT_FALSE(warned) << "this system is supported";
}

TEST_F(StartupTest, APreferencesFileThatIsAFifoStartsFromTheDefaultsAndIsKept)
{
    const QString file = PreferencesDomain::FilePath(PreferencesDomain::Scope::CurrentUser);
    services.System.Files.UserPreferences = file; // forgets what was read
    Composition::Install(services);
    // Swaps the real preferences file for a FIFO at the same path.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(SpecialFiles::MakeFifo(file));
    int setups = 0;
    services.Shell.Setup.RunInitialSetup = [&setups] {
        ++setups;
        CorePreferences::SetPrefsValue(PreferenceKeys::CompletedInitialSetup, true, false);
    };
    Composition::Install(services);

    QElapsedTimer clock;
    clock.start();
    bool started = false;
    bool released = false;
    {
        SpecialFiles::FifoReleaser releaser(file);
        started = RunAll();
        released = releaser.Released();
    }
    // The whole start must end within two seconds, so reading the FIFO must not hang it.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(released) << "the FIFO was opened for reading";
    ASSERT_TRUE(started);
    EXPECT_EQ(setups, 1) << "the defaults are used: a fresh profile";
    EXPECT_EQ(OpenStandInGameSetupWindows(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); })) << "no message";
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(Heading(), QStringLiteral("Your settings cannot be saved."));
    // Quitting must neither replace the FIFO with a regular file nor report a second time.
    App::Instance()->PerformAlmostQuit();
    EXPECT_EQ(SpecialFiles::KindAt(file), QStringLiteral("fifo"));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(StartupTest, DocumentsHandedOverDuringStartOpenInOrderBeforeTheNewGameWindow)
{
    QStringList order;
    ShellServices::TriviaSetHooks& sets = services.Shell.TriviaSets;
    sets.CreateEditor = [&order](const QString& folder) {
        order.append(QFileInfo(folder).fileName());
        auto* editor = new WindowVLX();
        editor->SetWindowFileVLX(folder);
        return editor;
    };
    sets.IsEditor = [](const WindowVLX* window) { return !window->GetWindowFileVLX().isEmpty(); };
    services.Shell.GameSetup.Create = [&order] {
        order.append(QStringLiteral("New Game"));
        return NewStandInGameSetupWindow();
    };
    Composition::Install(services);
    // Documents arriving before start-up are held, not opened; "Second" arrives first on purpose,
    // so arrival order differs from alphabetical order.
    App::Instance()->Event_OpenDocument(MakeFolder(QStringLiteral("Second"), true, true));
    App::Instance()->Event_OpenDocument(MakeFolder(QStringLiteral("First"), true, true));
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(Startup::HaltedDocuments().size(), 2);
    ASSERT_TRUE(RunAll());
    // Opened in arrival order, and both before the New Game window is made.
    EXPECT_EQ(order, QStringList({QStringLiteral("Second"), QStringLiteral("First"), QStringLiteral("New Game")}));
}

TEST_F(StartupTest, QtWarningsOfTheGameStoreReachTheLogFile)
{
    const QString log = QDir(temp.path()).filePath(QStringLiteral("Cantrelo.log"));
    services.System.Files.LogFile = log;
    Composition::Install(services);
    {
        // Scoped so the store is destroyed before the log is read.
        CNLGameStore store;
        ASSERT_TRUE(store.IsReady());
        // Break the store behind its back, so its next statement fails.
        const QStringList connections = QSqlDatabase::connectionNames();
        ASSERT_FALSE(connections.isEmpty());
        for (const QString& name : connections)
            QSqlQuery(QStringLiteral("DROP TABLE IF EXISTS teams"), QSqlDatabase::database(name));
        EXPECT_FALSE(store.AddTeam(QStringLiteral("Blue")));
    }
    // Debug output written while the log is active must not reach the file.
    qDebug("debug output stays out of the log");
    // Logging to the file stops before it is read back.
    services.System.Files.LogFile = QString();
    Composition::Install(services);

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    // The expected line starts with a token without spaces, then the level Warning and the
    // category cantrelo.engine.store, then the failing INSERT statement.
    EXPECT_TRUE(content.contains(QRegularExpression(
        QStringLiteral("^\\S+ Warning cantrelo\\.engine\\.store: .*INSERT INTO teams.*no such table"),
        QRegularExpression::MultilineOption)))
        << content.toStdString();
    EXPECT_FALSE(content.contains(QStringLiteral("debug output")));
}

TEST(WindowIconTest, EachSizeIsTheArtworksOwnPictureOrOneScaledFromItsLargest)
{
    // One image for each side listed in kSides, in the same order.
    const QList<QImage> images = WindowIcon::Images(ProjectImages::ResourcesFolder());
    ASSERT_EQ(images.size(), static_cast<qsizetype>(std::size(WindowIcon::kSides)));
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int side = WindowIcon::kSides[i];
        SCOPED_TRACE(side);
        EXPECT_EQ(images.at(i).size(), QSize(side, side));
        // The artwork is opaque in its middle, at every size.
        EXPECT_EQ(qAlpha(images.at(i).pixel(side / 2, side / 2)), 255);
    }
    // Drawn at 64 and 128 pixels, those are not rescaled.
    EXPECT_EQ(images.at(3).convertToFormat(QImage::Format_ARGB32),
        ProjectImages::picAppIcon().convertToFormat(QImage::Format_ARGB32));

    // A folder without the artwork yields no images at all.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_TRUE(WindowIcon::Images(empty.path()).isEmpty());
}

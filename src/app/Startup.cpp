/*
 * Runs the start-up sequence's steps and keeps the state they leave behind: whether start-up was
 * handled, whether the update framework loaded, the pending audio check and the documents held
 * back until start-up. LoadEssentials checks the bundle's resources against an inventory file.
 * StandardInitialize loads the preferences, checks the disk, executable and build date, makes the
 * online objects, runs the first-run setup and loads the update framework before it sets the
 * handled flag. Finalize then starts the update and web-notice checks from the loaded preferences.
 * Optional steps come through ShellServices hooks, each called only when installed, and each
 * failure goes through Fail before the step returns false.
 */
#include "app/Startup.h"

#include "app/App.h"
#include "app/BundleResources.h"
#include "app/OnlineRequestURLs.h"
#include "app/ShellServices.h"
#include "app/SystemChecks.h"
#include "app/UpdateTriggers.h"
#include "app/menuMain.h"
#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/GlobalMethodsSystem.h"
#include "core/HighlightColors.h"
#include "core/PreferenceKeys.h"
#include "files/FolderItemTextFiles.h"
#include "online/SparkleCheckerVLX.h"
#include "online/UpdateCheckerVLX.h"
#include "online/WebNoticeCheckerVLX.h"
#include "platform/DebugLog.h"
#include "platform/ProcessMemory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>

#include <memory>

namespace Startup {

namespace {

// Compared with the free bytes of the user-data volume; 100,000,000 bytes is the 100 MB that the
// failure message names.
constexpr qint64 kMinimumFreeBytes = 100'000'000;
// 21,600,000 ms = 6 × 60 × 60 × 1000, so the web-notice timer fires every six hours.
constexpr int kWebNoticePeriodMs = 21'600'000;

// Set only at the end of a successful StandardInitialize; SingleInstance's Activate reads it
// through ApplicationStartupHandled before it shows the New Game window.
bool gStartupHandled = false;

// Falls back to the fixed name when Qt has no application name set, so the debugging log line
// always names the program.
QString BundleName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Cantrelo") : name;
}
// Read by ShowCheckForUpdates through SparkleLoaded; true only once the hook returned an object
// and no failure text.
bool gSparkleLoaded = false;

// Heading and explanation are separated by two line ends, which leaves one blank line between
// them.
QString StartupMessage(const QString& heading, const QString& explanation)
{
    return heading + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine() + explanation;
}

QString DamagedCopy()
{
    return QStringLiteral("This copy of Cantrelo is likely damaged. Please download and install a fresh copy from "
                          "the Velmora Software web site.");
}

// An empty logLine skips the log, so LoadEssentials's failures only show the message box.
void Fail(const QString& logLine, const QString& message)
{
    if (!logLine.isEmpty())
        DebugLog::Write(logLine);
    GlobalMethods::MsgBoxVLX(message, false, true);
}

// The hook reports trouble through failure text and absence through a null object. Failure text
// wins even when an object came back, and that object is then destroyed. A missing hook counts as
// not found and only goes to the log file. On success, automatic checks start off (Finalize sets
// them from the preference) and the feed is set before the object moves into the online objects.
void LoadSparkle()
{
    const auto& load = ShellServices::Get().Online.LoadSparkle;
    QString failure;
    std::unique_ptr<SparkleCheckerVLX> sparkle = load ? load(failure) : nullptr;
    if (!failure.isEmpty()) {
        DebugLog::Write(QStringLiteral("Failed to load Sparkle updater framework!"));
        GlobalMethods::MsgBoxVLX(
            StartupMessage(QStringLiteral("Failed to load Sparkle updater framework!"), failure), false, true);
        return;
    }
    if (!sparkle) {
        DebugLog::WriteToFile(QStringLiteral("Failed to load Sparkle updater framework as it could not be found!"));
        return;
    }
    gSparkleLoaded = true;
    sparkle->SetAutomaticallyChecksForUpdates(false);
    sparkle->SetFeedURL(OnlineRequestURLs::SparkleFeedURL());
    AppMethods::Online().xSparkleChecker = std::move(sparkle);
}

// The check of the audio back-end takes longer than the rest of the start,
// so it runs once the first window is up; without one the program says so
// and ends as a failed start.
std::unique_ptr<QObject> gAudioCheck; // the pending check's context

// Receives the audio check's answer. On false it logs, shows the message and quits with status 1
// through App::Quit; without an App instance only the message is shown.
void AudioPlaybackChecked(bool available)
{
    if (available) {
        // The last step of the start: what the start freed (the font
        // configuration's reading, the window icon's scaling, the first
        // window's drawing) goes back to the system.
        ProcessMemory::ReturnFreedMemory();
        return;
    }
    Fail(QStringLiteral("Failed to launch: no audio playback backend of Qt Multimedia is installed!"),
        StartupMessage(QStringLiteral("Audio playback is required to use Cantrelo and cannot launch without it."),
            QStringLiteral("Please install the GStreamer plug-ins of your distribution (for example "
                           "gstreamer1.0-plugins-good and gstreamer1.0-libav) and try again.")));
    if (App* app = App::Instance())
        app->Quit(1);
}

// The two checkers are made only when their hooks are installed, but the timer is always made and
// started. Its timeout calls CheckForWebNotices, which returns early when there is no checker. The
// timer is also the connection's context, so the connection ends when the timer is destroyed.
void CreateOnlineObjects()
{
    const ShellServices::OnlineHooks& hooks = ShellServices::Get().Online;
    AppMethods::OnlineObjects& online = AppMethods::Online();
    if (hooks.CreateWebNoticeChecker)
        online.xWebNoticeChecker = hooks.CreateWebNoticeChecker();
    online.tmrWebNoticeCheck = std::make_unique<QTimer>();
    online.tmrWebNoticeCheck->setInterval(kWebNoticePeriodMs);
    online.tmrWebNoticeCheck->setSingleShot(false);
    QObject::connect(online.tmrWebNoticeCheck.get(), &QTimer::timeout, online.tmrWebNoticeCheck.get(),
        [] { AppMethods::CheckForWebNotices(); });
    online.tmrWebNoticeCheck->start();
    if (hooks.CreateUpdateChecker)
        online.xUpdateChecker = hooks.CreateUpdateChecker();
}

} // namespace

// A function-local static, so it exists on first use whatever the initialisation order;
// ResetForTesting empties it.
QStringList& HaltedDocuments()
{
    static QStringList documents;
    return documents;
}

bool ApplicationStartupHandled()
{
    return gStartupHandled;
}

bool SparkleLoaded()
{
    return gSparkleLoaded;
}

void StandardInitialize_LoadColors()
{
    GlobalMethods::LoadHighlightColors();
}

// The order is colours, random generator, bug reporter, then the inventory. Each non-empty
// inventory line names a resource relative to the bundle's resource folder. The first line that
// fails stops the start, and an inventory with no names passes.
bool LoadEssentials()
{
    StandardInitialize_LoadColors();
    GlobalMethods::MasterRandom();
    if (const auto& initialize = ShellServices::Get().BugReporter.Initialize)
        initialize();

    // An empty path from BundleResources::File counts as missing, the same as a path that is not a
    // regular file.
    const QString inventoryPath = BundleResources::File({QStringLiteral("ResourceInventory.txt")});
    QString inventory;
    if (inventoryPath.isEmpty() || !QFileInfo(inventoryPath).isFile()
        || !FolderItemExtension::ReadContentsSmartVLX(inventoryPath, inventory, std::nullopt, false, true, true)) {
        Fail({},
            StartupMessage(QStringLiteral("Cantrelo could not be launched as the internal resource inventory file "
                                          "could not be found or read."),
                DamagedCopy()));
        return false;
    }

    const QDir resources(BundleResources::Folder());
    const QStringList lines = inventory.split(GlobalMethods::EndOfLine());
    // Empty lines, such as the one after a trailing line end, are skipped rather than resolved to
    // the resource folder itself.
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const QFileInfo item(resources.filePath(line));
        // IsSafeName is tested first, so an unsafe name is refused whatever its path resolves to.
        if (!BundleResources::IsSafeName(line) || !item.exists() || !item.isReadable()) {
            Fail({},
                StartupMessage(QStringLiteral("Cantrelo could not be launched as the internal resource \"") + line
                        + QStringLiteral("\" was missing or could not be read."),
                    DamagedCopy()));
            return false;
        }
    }
    return true;
}

bool StandardInitialize(bool requireQuickTime, bool showHelpItems)
{
    // Loaded first, since the debugging flag, the first-run state, the unsupported warning and
    // EventLoadedPrefs all read the preferences.
    CorePreferences::Load();
    if (GlobalMethods::DebuggingEnabledVLX())
        DebugLog::Write(QStringLiteral("Debugging Enabled: ") + BundleName());

    // The volume that matters is the one that holds the user's trivia sets.
    const QString dataFolder = BundleResources::UserDataFolder();
    const qint64 freeBytes = SystemChecks::FreeBytes(dataFolder);
    // A negative count means unknown and does not stop the start: 50,000,000 free bytes fails,
    // while -1 passes.
    if (freeBytes >= 0 && freeBytes < kMinimumFreeBytes) {
        Fail(QStringLiteral("Failed to launch: Insufficient boot volume free disk space!"),
            StartupMessage(
                QStringLiteral("A minium of 100 MB of free hard drive space is required on the startup disk \"")
                    + SystemChecks::VolumeDisplayName(dataFolder) + QStringLiteral("\" to use Cantrelo."),
                QStringLiteral("Please free up disk space and try again.")));
        return false;
    }

    // Made before the later checks, so the online objects exist even when a later step returns
    // false.
    CreateOnlineObjects();

    // menuMain::Get may give null, and then the menu changes are skipped; a missing item is
    // skipped the same way.
    if (menuMain* bar = menuMain::Get()) {
        // Ctrl+Alt+T, the nearest to the Mac's shortcut, opens a terminal on
        // most Linux desktops; with Shift it clashes with none.
        if (QAction* item = bar->Item(MenuCommandVLX::EditSpecialCharactersCarbon))
            item->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+Shift+T")));
        if (!showHelpItems) {
            if (QAction* item = bar->Item(MenuCommandVLX::HelpHelp))
                item->setVisible(false);
            if (QAction* item = bar->Item(MenuCommandVLX::OfficialHelpDivider))
                item->setVisible(false);
        }
    }

    // Both an unknown executable path and one that no longer exists stop the start.
    const QString executable = SystemChecks::ExecutableFile();
    if (executable.isEmpty() || !QFileInfo::exists(executable)) {
        const QString heading =
            QStringLiteral("This application was unable to find the executable file from where it was launched.");
        Fail(heading,
            StartupMessage(heading,
                QStringLiteral("Please report this error to Velmora Software along with "
                               "details about the installation of this application.")));
        return false;
    }

    // An invalid date means the build date is unknown.
    if (!SystemChecks::BuildDate().isValid()) {
        const QString heading = QStringLiteral("Unable to determine build date for this application.");
        Fail(heading, StartupMessage(heading, QStringLiteral("Please redownload this program.")));
        return false;
    }

    if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::CompletedInitialSetup)) {
        // Only a finished assistant stores the setup as completed.
        if (const auto& runSetup = ShellServices::Get().Setup.RunInitialSetup)
            runSetup();
        // Read again after the hook: when no hook is installed or the assistant did not finish,
        // this returns false without showing a message.
        if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::CompletedInitialSetup))
            return false;
    }

    // The warning shows only when the preference allows it and the system is not supported; it
    // never stops the start.
    if (CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowUnsupportedWarning)
        && !GlobalMethods::IsSupportedOnOS()) {
        if (const auto& warn = ShellServices::Get().Setup.ShowUnsupportedWarning)
            warn();
    }

    // Failures here are reported but do not stop the start.
    LoadSparkle();

    // Set before EventLoadedPrefs, so whatever that call and later Activate calls do already sees
    // start-up as handled.
    gStartupHandled = true;
    if (App* app = App::Instance())
        app->EventLoadedPrefs();
    if (const auto& check = ShellServices::Get().BugReporter.CrashLogCheck)
        check();
    // Queued with a zero-delay timer, so the check starts from the event loop after this function
    // returns. gAudioCheck is the context of both the timer and the answer, so resetting it drops
    // a pending check.
    if (requireQuickTime) {
        gAudioCheck = std::make_unique<QObject>();
        QTimer::singleShot(0, gAudioCheck.get(),
            [] { SystemChecks::AudioPlaybackAvailable(gAudioCheck.get(), &AudioPlaybackChecked); });
    }
    return true;
}

void Finalize()
{
    // The one preference both starts an automatic check now (not user-initiated, so refusals stay
    // quiet) and sets the framework's own automatic checks.
    const bool checkAtStartup = CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup);
    if (checkAtStartup)
        AppMethods::ShowCheckForUpdates(false);
    if (SparkleCheckerVLX* sparkle = AppMethods::Online().xSparkleChecker.get())
        sparkle->SetAutomaticallyChecksForUpdates(checkAtStartup);
    AppMethods::AskToRate();
    // One immediate web-notice check; the timer made in CreateOnlineObjects handles the repeats.
    AppMethods::CheckForWebNotices();
}

void ResetForTesting()
{
    // Clears the documents, the two flags, the pending audio check and then the online objects;
    // releasing the objects also destroys the web-notice timer.
    HaltedDocuments().clear();
    gStartupHandled = false;
    gSparkleLoaded = false;
    gAudioCheck.reset();
    AppMethods::ReleaseOnlineObjects();
}

} // namespace Startup

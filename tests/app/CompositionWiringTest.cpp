/*
 * Checks how services are composed: Compose fills every slot of the record with the system's own
 * provider, Install hands each slot to the library code that uses it, and Uninstall brings back
 * the system's answers. ServiceCases lists each service with a presence test, a fake that counts
 * calls into a counter the caller owns, and a library call that should reach the fake; the first
 * two tests loop over this list. The later tests replace file locations, the short version and the
 * window facts one at a time. Each replaced value is installed, read back through its library, and
 * then expected to return to the system's value after Uninstall.
 */
#include "ShellFixture.h"

#include "app/CharacterMap.h"
#include "app/SystemChecks.h"
#include "bugreport/CrashLogCheck.h"
#include "bugreport/CrashReportsFolder.h"
#include "core/GlobalMethodsSystem.h"
#include "platform/ApplicationInfo.h"
#include "platform/BuildDate.h"
#include "platform/DebugLog.h"
#include "platform/MediaPlayabilityVLX.h"
#include "platform/MediaWarmUpVLX.h"
#include "platform/MoviePlayerVLX.h"
#include "platform/PreferencesDomain.h"
#include "platform/WorkspaceReveal.h"
#include "ui/controls/edit/SpeechVLX.h"
#include "ui/toolbar/MenuPopupVLX.h"
#include "ui/windows/CompositorMonitorsVLX.h"
#include "ui/windows/FilePanels.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QList>
#include <QtCore/QMargins>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>

#include <functional>

namespace {

using CompositionWiringTest = ShellFixture;

// A speech stub that only counts Speak calls through a pointer to a counter the test owns; Stop
// does nothing.
struct CountingSpeech final : SpeechVLX
{
    void Speak(const QString&) override { ++*calls; }
    void Stop() override { }
    // Null until the fake points it at the current counter; Speak dereferences it, so it has to be
    // set before any call.
    int* calls = nullptr;
};

// Each service the record holds: whether a record has it, how a test
// replaces it with a fake that counts its calls, and a call of the library
// that should reach that fake.
struct ServiceCase
{
    const char* name;
    std::function<bool(const Composition::Services&)> filled;
    std::function<void(Composition::Services&, int& calls)> fake;
    std::function<void()> call;
};

// The fakes keep a reference to the caller's counter, so that counter has to stay alive for as
// long as the installed fake can be called.
QList<ServiceCase> ServiceCases()
{
    using Composition::Services;
    return {
        {"song player", [](const Services& s) { return bool(s.MoviePlayers); },
            [](Services& s, int& calls) {
                // Returns an empty pointer, since only the call count matters here, not a working
                // player.
                s.MoviePlayers = [&calls] {
                    ++calls;
                    return std::unique_ptr<MoviePlayerVLX>();
                };
            },
            [] { MoviePlayerVLX::Create(); }},
        {"playability test", [](const Services& s) { return bool(s.PlayabilityTests); },
            [](Services& s, int& calls) {
                s.PlayabilityTests = [&calls] {
                    ++calls;
                    return std::unique_ptr<MediaPlayabilityVLX>();
                };
            },
            [] { MediaPlayabilityVLX::Create(); }},
        {"file panels", [](const Services& s) { return bool(s.FilePanels); },
            [](Services& s, int& calls) {
                // Returns false, so the folder choice ends without a selection once the fake has
                // been asked.
                s.FilePanels = [&calls](QFileDialog&) {
                    ++calls;
                    return false;
                };
            },
            [] { FolderItemExtension::SelectFolderVLX(QStringLiteral("Open"), QString(), QDir::tempPath()); }},
        {"reveal in the file manager", [](const Services& s) { return bool(s.RevealInFileManager); },
            [](Services& s, int& calls) {
                s.RevealInFileManager = [&calls](const QString&, const std::function<void()>&) { ++calls; };
            },
            [] { WorkspaceReveal::ShowItem(QDir::tempPath()); }},
        {"pop-up menus", [](const Services& s) { return bool(s.MenuPopups); },
            [](Services& s, int& calls) {
                s.MenuPopups = [&calls](QMenu&, const QPoint&) {
                    ++calls;
                    // Returns no chosen action; only the count is checked.
                    return static_cast<QAction*>(nullptr);
                };
            },
            [] {
                QMenu menu;
                MenuPopupVLX::Run(menu, QPoint());
            }},
        {"speech", [](const Services& s) { return s.Speech != nullptr; },
            [](Services& s, int& calls) {
                // Static because Services keeps a plain pointer to the speech object, which has to
                // stay alive after this lambda returns; each use points its counter at the current
                // case's counter.
                static CountingSpeech speech;
                speech.calls = &calls;
                s.Speech = &speech;
            },
            [] { SpeechVLX::Shared().Speak(QStringLiteral("Hello")); }},
        {"free space", [](const Services& s) { return bool(s.System.Checks.FreeBytes); },
            [](Services& s, int& calls) {
                // Each call returns the running count, so the answer is 1 after the first call.
                s.System.Checks.FreeBytes = [&calls](const QString&) { return qint64(++calls); };
            },
            [] { SystemChecks::FreeBytes(QDir::tempPath()); }},
        {"volume name", [](const Services& s) { return bool(s.System.Checks.VolumeDisplayName); },
            [](Services& s, int& calls) {
                s.System.Checks.VolumeDisplayName = [&calls](const QString&) { return QString::number(++calls); };
            },
            [] { SystemChecks::VolumeDisplayName(QDir::tempPath()); }},
        {"audio playback", [](const Services& s) { return bool(s.System.Checks.AudioPlaybackAvailable); },
            [](Services& s, int& calls) {
                // This fake only counts; it never calls the answer it is given.
                s.System.Checks.AudioPlaybackAvailable = [&calls](
                                                             QObject*, const SystemChecks::AudioAnswer&) { ++calls; };
            },
            [] { SystemChecks::AudioPlaybackAvailable(nullptr, [](bool) {}); }},
        {"executable", [](const Services& s) { return bool(s.System.Checks.ExecutableFile); },
            [](Services& s, int& calls) {
                s.System.Checks.ExecutableFile = [&calls] { return QString::number(++calls); };
            },
            [] { SystemChecks::ExecutableFile(); }},
        {"build date", [](const Services& s) { return bool(s.System.Checks.BuildDate); },
            [](Services& s, int& calls) {
                s.System.Checks.BuildDate = [&calls] {
                    ++calls;
                    return QDateTime();
                };
            },
            [] { SystemChecks::BuildDate(); }},
        {"network of the crash check", [](const Services& s) { return bool(s.System.CrashLog.HasNetwork); },
            [](Services& s, int& calls) {
                s.System.CrashLog.HasNetwork = [&calls] {
                    ++calls;
                    return false;
                };
            },
            [] { BugReporter::CrashLogCheck(); }},
        {"character map",
            [](const Services& s) {
                const CharacterMap::Launcher& launcher = s.System.CharacterMapLauncher;
                // Counts as present only when all three launcher functions are set; one or two
                // alone do not.
                return launcher.isInstalled && launcher.start && launcher.isRunning;
            },
            [](Services& s, int& calls) {
                // isInstalled answers true only on its first call, when calls goes from 0 to 1;
                // start reports pid 1, and isRunning always answers false.
                s.System.CharacterMapLauncher = {
                    [&calls](const QString&) { return ++calls == 1; },
                    [](const QString&, qint64& pid) {
                        pid = 1;
                        return true;
                    },
                    [](qint64, const QString&) { return false; },
                };
            },
            [] { CharacterMap::Show(); }},
        {"media warm-up", [](const Services& s) { return bool(s.MediaWarmUp); },
            [](Services& s, int& calls) {
                s.MediaWarmUp = [&calls](std::function<void(bool)> done) {
                    ++calls;
                    // Reports success at once, inside the call, rather than later.
                    done(true);
                };
            },
            [] {
                // The warm-up state is reset first, so each run of this case starts Start from the
                // same state.
                MediaWarmUpVLX::ResetForTesting();
                MediaWarmUpVLX::Start();
            }},
        {"system version", [](const Services& s) { return bool(s.System.SystemVersion); },
            [](Services& s, int& calls) { s.System.SystemVersion = [&calls] { return QString::number(++calls); }; },
            [] { GlobalMethods::IsSupportedOnOS(); }},
    };
}

} // namespace

TEST_F(CompositionWiringTest, ComposeFillsEveryServiceWithTheSystemsOwnProvider)
{
    // Only Compose is called, without Install, so the checks see what the record itself holds.
    const Composition::Services composed = Composition::Compose();
    for (const ServiceCase& c : ServiceCases())
        EXPECT_TRUE(c.filled(composed)) << c.name;

    // The facts are the machine's, as the libraries give them without a record.
    EXPECT_EQ(composed.System.SystemVersion(), GlobalMethods::RunningSystemVersion());
    EXPECT_EQ(composed.System.Checks.ExecutableFile(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(composed.System.Checks.BuildDate(), ApplicationInfo::BuildDate());
    // A real temporary folder should report some free space, so a positive count shows that a real
    // query was made.
    EXPECT_GT(composed.System.Checks.FreeBytes(QDir::tempPath()), 0);
    // The running executable exists, so it counts as installed; a name inside the test's temporary
    // folder that was never created does not.
    EXPECT_TRUE(composed.System.CharacterMapLauncher.isInstalled(QCoreApplication::applicationFilePath()));
    EXPECT_FALSE(composed.System.CharacterMapLauncher.isInstalled(QDir(temp.path()).filePath(QStringLiteral("none"))));
}

TEST_F(CompositionWiringTest, InstallHandsEachServiceToTheLibraryThatCallsIt)
{
    for (const ServiceCase& c : ServiceCases()) {
        SCOPED_TRACE(c.name);
        // A fresh counter and a freshly composed record each round keep one case's fake from
        // counting another case's calls.
        int calls = 0;
        services = Composition::Compose();
        // Questions and file locations come from the fixture's test record instead of the ones
        // Compose filled in, so a library call that asks a question or touches files uses the
        // fixture's providers.
        services.Questions = TestServices().Questions;
        services.System.Files = TestServices().System.Files;
        c.fake(services, calls);
        Composition::Install(services);
        // The check accepts any count of one or more.
        c.call();
        EXPECT_GE(calls, 1) << "the library asked the installed provider";
    }
}

TEST_F(CompositionWiringTest, InstallHandsTheFileLocationsAndTheVersionToTheirLibraries)
{
    using Composition::Services;
    using PreferencesDomain::Scope;
    // Each case names a fact, gives a reference to its slot in the record, and gives the library
    // reader that should return it.
    const struct
    {
        const char* name;
        std::function<QString&(Services&)> fact;
        std::function<QString()> read;
    } cases[] = {
        {"log file", [](Services& s) -> QString& { return s.System.Files.LogFile; }, &DebugLog::LogFilePath},
        {"user preferences", [](Services& s) -> QString& { return s.System.Files.UserPreferences; },
            [] { return PreferencesDomain::FilePath(Scope::CurrentUser); }},
        {"all users preferences", [](Services& s) -> QString& { return s.System.Files.AllUsersPreferences; },
            [] { return PreferencesDomain::FilePath(Scope::AllUsers); }},
        {"bundle folder", [](Services& s) -> QString& { return s.System.Files.BundleFolder; },
            &ApplicationInfo::BundleFolder},
        {"Logs folder", [](Services& s) -> QString& { return s.System.Files.LogsFolder; },
            &CrashReportsFolder::LogsFolder},
        {"short version", [](Services& s) -> QString& { return s.System.ShortVersion; },
            &ApplicationInfo::ShortVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services = Composition::Compose();
        Composition::Install(services);
        // This reading, taken with the composed record installed, is the baseline that Uninstall
        // must bring back.
        const QString system = c.read();
        // A path in the test's temporary folder named after the case; the assert below makes sure
        // it differs from the system's answer, so the later checks prove something.
        const QString replaced = QDir(temp.path()).filePath(QString::fromLatin1(c.name));
        ASSERT_NE(system, replaced);
        c.fact(services) = replaced;
        Composition::Install(services);
        EXPECT_EQ(c.read(), replaced);
        // Uninstall alone, not a fresh Install, is what has to bring back the system's value.
        Composition::Uninstall();
        EXPECT_EQ(c.read(), system) << "the system's again";
    }
}

// Each window fact given in the record is what the window metrics report
// after Install, and the window system's answer again after Uninstall.
TEST_F(CompositionWiringTest, InstallHandsTheWindowFactsToTheWindowMetrics)
{
    using Composition::WindowFacts;
    using WindowMetricsVLX::ScreenVLX;
    // One 1280×720 screen whose available area starts 27 pixels below the top, at device pixel
    // ratio 1.5; the ASSERT_FALSE below requires the real window system's answer to differ from
    // this.
    const QList<ScreenVLX> tv{{QRect(0, 0, 1280, 720), QRect(0, 27, 1280, 693), 1.5}};
    // The screen passed to MonitorPixels; its top-left corner matches the single compositor
    // monitor given below at (0,0).
    const ScreenVLX atOrigin(QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 720));
    const QMargins frame(3, 30, 3, 4);
    const struct
    {
        const char* name;
        std::function<void(WindowFacts&)> set;
        std::function<bool()> reported;
    } cases[] = {
        {"screens", [&](WindowFacts& w) { w.Screens = tv; },
            [&] {
                const QList<ScreenVLX> screens = WindowMetricsVLX::Screens();
                return screens.size() == 1 && screens.first().Geometry == tv.first().Geometry
                    && screens.first().Available == tv.first().Available
                    && screens.first().DevicePixelRatio == tv.first().DevicePixelRatio;
            }},
        {"compositor monitors",
            [](WindowFacts& w) {
                w.CompositorMonitors = QList<CompositorMonitorsVLX::MonitorVLX>{{QPoint(0, 0), QSize(2560, 1440)}};
            },
            [&] { return WindowMetricsVLX::MonitorPixels(atOrigin) == QSize(2560, 1440); }},
        {"compositor places windows", [](WindowFacts& w) { w.CompositorPlacesWindows = true; },
            &WindowMetricsVLX::CompositorPlacesWindows},
        {"XWayland", [](WindowFacts& w) { w.RunsOnXWayland = true; }, &WindowMetricsVLX::RunsOnXWayland},
        {"frame", [&](WindowFacts& w) { w.Frame = frame; },
            [&] {
                // Passing a null widget asks for the frame with no window involved; FrameHeight is
                // expected to equal the top margin, 30.
                return WindowMetricsVLX::FrameMargins(nullptr) == frame
                    && WindowMetricsVLX::FrameHeight(nullptr) == frame.top();
            }},
        {"menu bar height", [](WindowFacts& w) { w.MenuBarHeight = 25; },
            [] { return WindowMetricsVLX::MenuBarHeight() == 25; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services = Composition::Compose();
        Composition::Install(services);
        // Guards the case: if the real answer already matched, the checks after Install and
        // Uninstall would prove nothing.
        ASSERT_FALSE(c.reported()) << "the window system's answer differs";
        // Only the window facts change; Install has to be called again for them to reach the
        // window metrics.
        c.set(services.System.Window);
        Composition::Install(services);
        EXPECT_TRUE(c.reported());
        Composition::Uninstall();
        EXPECT_FALSE(c.reported()) << "the window system's again";
    }
}

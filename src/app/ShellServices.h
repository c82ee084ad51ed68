#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace BugReporter {
struct CrashException;
}
class SoftwareUpdatePaneVLX;
class SparkleCheckerVLX;
class UpdateCheckerVLX;
class WebNoticeCheckerVLX;
class WindowVLX;

// The subsystems that the application shell starts or shows but that are
// built elsewhere (game screens, trivia sets, preferences, first-run setup,
// online services, bug reporter). Each is reached through these hooks, which
// Composition::Install fills. A hook left empty gives the behaviour written
// beside it.
namespace ShellServices {

struct GameSetupHooks
{
    // A new New Game wizard with its controls configured, not yet shown.
    // Empty (or nullptr): no window; the failure is logged.
    std::function<WindowVLX*()> Create;
    // Whether an open window is a New Game wizard. Empty: none is.
    std::function<bool(const WindowVLX*)> Is;
    // Rebuilds the wizard's trivia-set list. Empty: nothing.
    std::function<void(WindowVLX*)> ReloadTriviaSetList;
};

struct TriviaSetHooks
{
    // A new editor for the folder: window file set, toolbar and controls
    // built, not yet shown. Empty (or nullptr): the set cannot be opened.
    std::function<WindowVLX*(const QString& folder)> CreateEditor;
    std::function<bool(const WindowVLX*)> IsEditor;
    // The Create Trivia Set window, not yet shown.
    std::function<WindowVLX*()> CreateNewTriviaSetWindow;
};

struct PreferencesHooks
{
    // A new Preferences window with its toolbar, pane settings and controls
    // loaded, not yet shown.
    std::function<WindowVLX*()> Create;
    std::function<bool(const WindowVLX*)> Is;
    // The panes that the window's toolbar offers, in order.
    std::function<QList<int>(WindowVLX*)> ShownPanes;
    // Shows a pane without an animated resize.
    std::function<void(WindowVLX*, int pane)> ChangeTitle;
    // The Software Update panes of the open Preferences windows, front to back.
    std::function<QList<SoftwareUpdatePaneVLX*>()> SoftwareUpdatePanes;
};

struct SetupHooks
{
    // Shows the setup assistant modally; a finished assistant has set
    // "CompletedInitialSetup". Empty: nothing is shown, so the setup stays
    // unfinished and start-up stops.
    std::function<void()> RunInitialSetup;
    // Shows the unsupported-system warning modally. Empty: nothing.
    std::function<void()> ShowUnsupportedWarning;
};

struct OnlineHooks
{
    std::function<std::unique_ptr<UpdateCheckerVLX>()> CreateUpdateChecker;
    std::function<std::unique_ptr<WebNoticeCheckerVLX>()> CreateWebNoticeChecker;
    // Loads the update framework; nullptr when none is installed, with the
    // failure's text when loading raised one. Empty: none is installed.
    std::function<std::unique_ptr<SparkleCheckerVLX>(QString& failure)> LoadSparkle;
};

struct BugReporterHooks
{
    std::function<void()> Initialize;
    std::function<void()> CrashLogCheck;
    // Builds the crash log of the exception and shows the crash window modally.
    std::function<void(const BugReporter::CrashException& exception)> HandleCrash;
    std::function<void(bool hideFeatureFields, int featureID, const QString& featureName)> ShowInteractiveBugReporter;
};

struct Hooks
{
    GameSetupHooks GameSetup;
    TriviaSetHooks TriviaSets;
    PreferencesHooks Preferences;
    SetupHooks Setup;
    OnlineHooks Online;
    BugReporterHooks BugReporter;
};

Hooks& Get();

} // namespace ShellServices

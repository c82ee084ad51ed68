#pragma once

#include "app/CharacterMap.h"
#include "app/ShellServices.h"
#include "app/SystemChecks.h"
#include "bugreport/CrashLogCheck.h"
#include "core/AppHooks.h"
#include "core/Questions.h"
#include "files/LargeXMLQuestion.h"
#include "game/wndGame.h"
#include "platform/MediaPlayabilityVLX.h"
#include "platform/MediaWarmUpVLX.h"
#include "platform/MicrosecondClock.h"
#include "platform/MoviePlayerVLX.h"
#include "platform/URLOpener.h"
#include "platform/WorkspaceReveal.h"
#include "ui/controls/edit/SpeechVLX.h"
#include "ui/toolbar/MenuPopupVLX.h"
#include "ui/windows/CompositorMonitorsVLX.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QList>
#include <QtCore/QMargins>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QFileDialog;

// The program's services, made in one place: Compose builds the record that
// the start routine installs, so each job has one provider and tests replace
// a provider by changing a member before Install. A member left empty gives
// the default of the library that calls it.
namespace Composition {

// Questions and alerts (the message box among them), and the modal windows
// while they wait for their answer.
struct QuestionService
{
    // Shows each question and returns the button chosen: the program's
    // message box and alert windows. Empty: the debug log, and the question's
    // cancel button.
    Questions::Asker Ask;
    // Answers each modal window in place of its modal loop. The program's:
    // empty, the window's own loop.
    WindowVLX::ModalAnswer AnswerModal;
};

// Where the program keeps its files. Empty members: the system's places.
struct FileLocations
{
    // The debug log. Empty: under $XDG_STATE_HOME.
    QString LogFile;
    // The preferences files of the current user and of all users. Empty:
    // under $XDG_CONFIG_HOME and the first of $XDG_CONFIG_DIRS.
    QString UserPreferences;
    QString AllUsersPreferences;
    // The folder holding Resources/ and "Local Support/". Empty: the
    // executable's.
    QString BundleFolder;
    // The Logs folder, which holds the crash reports. Empty: under
    // $XDG_STATE_HOME.
    QString LogsFolder;
};

// What the window system tells about screens and window decorations. Empty
// members: its own answer.
struct WindowFacts
{
    // The screens, the primary one first.
    std::optional<QList<WindowMetricsVLX::ScreenVLX>> Screens;
    // The monitors of the Wayland compositor that scales the screens.
    std::optional<QList<CompositorMonitorsVLX::MonitorVLX>> CompositorMonitors;
    // Whether the compositor decides where a normal window goes.
    std::optional<bool> CompositorPlacesWindows;
    // Whether the program is an X11 client of a Wayland compositor.
    std::optional<bool> RunsOnXWayland;
    // The frame of every window (a title bar alone: a frame with only a top).
    std::optional<QMargins> Frame;
    // The height of the application's menu bar.
    std::optional<int> MenuBarHeight;
};

// What the program asks of the machine. Empty members: the system's answer.
struct SystemFacts
{
    // Free space, the volume's name, audio playback, the executable, the
    // build date.
    SystemChecks::Facts Checks;
    // The network and the reports' dates of the check for an earlier crash.
    BugReporter::CrashLogCheckFacts CrashLog;
    // Finding and starting the desktop's character map.
    CharacterMap::Launcher CharacterMapLauncher;
    // The system version of the support test.
    std::function<QString()> SystemVersion;
    FileLocations Files;
    // The program's short version. Null: the built-in one.
    QString ShortVersion;
    WindowFacts Window;
};

struct Services
{
    QuestionService Questions;
    // Opening URLs. Empty: the desktop's programs.
    URLOpener::Opener OpenURL;
    // The clock. Empty members: the system's.
    MicrosecondClock::Source Clock;
    // The alert sound of the file operations. Empty: silence.
    std::function<void()> Beep;
    // Windows: New Game, trivia sets, Preferences, first-run setup; the
    // update checks and crash reporting the shell starts.
    ShellServices::Hooks Shell;
    // The game's dialogs and its way back to the New Game window.
    wndGame::DialogMaker GameDialogs;
    std::function<void()> ShowNewGameWindow;
    // The question before a very large setup file is read.
    LargeXMLQuestion::Hook LargeXMLQuestion;
    // The Software Update pane's Check Now button.
    std::function<void(bool userAsked)> CheckForUpdatesNow;
    // The application object's services to the lower libraries, served by
    // the application object of the moment. Empty: nothing happens.
    AppHooks::Hooks Application;
    // The menu bar's item of a command. Empty: no item is found.
    std::function<QAction*(MenuCommandVLX)> MenuItem;
    // The game screen's song player and the trivia-set editor's test of
    // whether a file plays. Empty: the media module's.
    MoviePlayerVLX::Factory MoviePlayers;
    MediaPlayabilityVLX::Factory PlayabilityTests;
    // Readies the media backend while the New Game window waits. Empty: the
    // media module's.
    MediaWarmUpVLX::Work MediaWarmUp;
    // Runs the open, save and folder panels (the Open Trivia Set command's
    // too). Empty: modally.
    std::function<bool(QFileDialog& panel)> FilePanels;
    // Shows a file in the file manager. Empty: the desktop's file manager.
    WorkspaceReveal::Handler RevealInFileManager;
    // Runs the toolbars' pop-up menus. Empty: modally.
    MenuPopupVLX::Runner MenuPopups;
    // Speaks for the text controls' Speech commands (not owned). Null: the
    // system's text-to-speech.
    SpeechVLX* Speech = nullptr;
    SystemFacts System;
};

// The program's services.
Services Compose();

// Hands every member to the library that calls it; Uninstall empties them all.
// The start routine installs before anything logs or reads a preference.
void Install(const Services& services);
void Uninstall();

} // namespace Composition

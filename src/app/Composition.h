#pragma once

#include "app/ShellServices.h"
#include "core/AppHooks.h"
#include "core/GlobalMethods.h"
#include "files/LargeXMLQuestion.h"
#include "game/wndGame.h"
#include "platform/MicrosecondClock.h"
#include "platform/URLOpener.h"

#include <functional>

class App;

// The program's services, made in one place: Compose builds the record that
// the start routine installs, so each job has one provider and tests replace
// a provider by changing a member before Install. A member left empty gives
// the default of the library that calls it.
namespace Composition {

struct Services
{
    // Message box: the program's own window. Empty: the debug log.
    GlobalMethods::MsgBoxHook MessageBox;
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
};

// The program's services.
Services Compose();

// Hands every member to the library that calls it; Uninstall empties them all.
void Install(const Services& services);
void Uninstall();

// The application object's services to the lower libraries.
AppHooks::Hooks ApplicationHooks(App& app);

} // namespace Composition

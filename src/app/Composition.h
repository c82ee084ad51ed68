#pragma once

#include "app/ShellServices.h"
#include "core/AppHooks.h"
#include "core/Questions.h"
#include "files/LargeXMLQuestion.h"
#include "game/wndGame.h"
#include "platform/MicrosecondClock.h"
#include "platform/URLOpener.h"
#include "ui/windows/WindowVLX.h"

#include <functional>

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
};

// The program's services.
Services Compose();

// Hands every member to the library that calls it; Uninstall empties them all.
void Install(const Services& services);
void Uninstall();

} // namespace Composition

#pragma once

#include <QtCore/QString>

#include <functional>

// The services of the application object that lower libraries call: the game
// screen brings back the New Game window, the trivia-set windows open a set
// and refresh the New Game lists, the updater runs the quit sequence before a
// relaunch. The application shell installs them at start-up; until then each
// call does nothing (PerformAlmostQuit answers false).
namespace AppHooks {

struct Hooks
{
    std::function<void()> ShowNewGameWindow;
    std::function<void()> ReloadTriviaLists;
    // True when every window closed and the preferences were saved.
    std::function<bool()> PerformAlmostQuit;
    // Opens a trivia-set folder (or queues it while the program starts).
    std::function<void(const QString& path)> OpenDocument;
};

void Install(Hooks hooks);

void ShowNewGameWindow();
void ReloadTriviaLists();
bool PerformAlmostQuit();
void OpenDocument(const QString& path);

} // namespace AppHooks

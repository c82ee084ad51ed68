/*
 * Keeps one process-wide set of hooks. Install replaces the whole set, and each forwarding call
 * checks that its hook is set before calling it.
 */
#include "core/AppHooks.h"

#include <utility>

namespace AppHooks {

namespace {
Hooks& Installed()
{
    // Built on first use, so it exists whenever any hook is installed or called.
    static Hooks hooks;
    return hooks;
}
} // namespace

void Install(Hooks hooks)
{
    Installed() = std::move(hooks);
}

void ShowNewGameWindow()
{
    if (Installed().ShowNewGameWindow)
        Installed().ShowNewGameWindow();
}

void ReloadTriviaLists()
{
    if (Installed().ReloadTriviaLists)
        Installed().ReloadTriviaLists();
}

bool PerformAlmostQuit()
{
    return Installed().PerformAlmostQuit ? Installed().PerformAlmostQuit() : false;
}

void OpenDocument(const QString& path)
{
    if (Installed().OpenDocument)
        Installed().OpenDocument(path);
}

} // namespace AppHooks

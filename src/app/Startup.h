#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The start-up sequence, run once from App::Event_Open: LoadEssentials checks
// the bundle, StandardInitialize loads the preferences, checks the machine,
// creates the program-wide online objects, runs the first-run steps, marks
// start-up handled and opens the first windows, Finalize starts the
// background checks. A failing step has shown its message when it returns
// false. The audio playback check runs from the event loop once the first
// window is shown; when it fails, its message is shown and the program quits
// with status 1.
namespace Startup {

// Documents handed over before start-up was handled, in arrival order.
QStringList& HaltedDocuments();
bool ApplicationStartupHandled();
// The update framework was loaded.
bool SparkleLoaded();

bool LoadEssentials();
bool StandardInitialize(bool requireQuickTime, bool showHelpItems);
void StandardInitialize_LoadColors();
void Finalize();

// Forgets the start-up state and the program-wide objects. For tests.
void ResetForTesting();

} // namespace Startup

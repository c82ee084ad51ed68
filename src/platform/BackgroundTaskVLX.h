#pragma once

#include <functional>

class QObject;

// Runs work on a worker thread of its own, then `done` on the thread of a
// context object, unless the context is gone by then. The worker belongs to
// the context: destroying the context waits for the work to end.
namespace BackgroundTaskVLX {

void Run(QObject* context, std::function<void()> work, std::function<void()> done);

// Waits for the work of every worker still running; their `done` is left to
// the event loop, if it turns again. The program calls it before its
// application object goes, since work may use the application's thread pools
// (scaling an image does).
void WaitForAll();

} // namespace BackgroundTaskVLX

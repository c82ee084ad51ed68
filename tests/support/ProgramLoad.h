#pragma once

#include <QtCore/QtGlobal>

#include <functional>

namespace CantreloTest {

// The bytes that this process has read through read(2) and its kin since it
// started, sockets included ("rchar" of /proc/self/io); -1 when unknown.
// Once reaped, a child's reads count here too.
qint64 ProcessBytesRead();

// The bytes that the calling thread alone has read ("rchar" of
// /proc/thread-self/io): no other thread's, and no child's, such as the HTTP
// helper's socket, whose reply reaches the program through a pipe.
qint64 ThreadBytesRead();

// Keeps the calling thread busy, running no events, until the condition holds
// or the time has passed: the state of a program that is still starting up
// while the network goes on.
void StayBusyUntil(const std::function<bool()>& condition, int maximumMilliseconds);

// Runs a nested event loop, as a modal message box does, until the condition
// holds or the time has passed; true when it holds. Unlike QTest::qWait it
// leaves the objects deleted later by the outer loop alone.
bool RunModalLoopUntil(const std::function<bool()>& condition, int maximumMilliseconds);

} // namespace CantreloTest

#pragma once

#include <QtCore/QtGlobal>

#include <functional>

namespace CantreloTest {

// The bytes that this process has read through read(2) and its kin since it
// started, sockets included ("rchar" of /proc/self/io); -1 when unknown.
qint64 ProcessBytesRead();

// Keeps the calling thread busy, running no events, until the condition holds
// or the time has passed: the state of a program that is still starting up
// while the network goes on.
void StayBusyUntil(const std::function<bool()>& condition, int maximumMilliseconds);

// Runs a nested event loop, as a modal message box does, until the condition
// holds or the time has passed; true when it holds. Unlike QTest::qWait it
// leaves the objects deleted later by the outer loop alone.
bool RunModalLoopUntil(const std::function<bool()>& condition, int maximumMilliseconds);

} // namespace CantreloTest

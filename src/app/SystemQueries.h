#pragma once

#include <QtCore/QString>

// System queries of the application shell.
namespace GlobalMethods {

// The system is supported: Linux with at least the Qt version this build
// needs.
bool IsSupportedOnOS();

// The application's display name; "Cantrelo" when none is set.
QString GetBundleName();

// Ends the program through its normal quit path with the given status (a
// start-up failure passes a non-zero one).
void ForceQuit(int exitCode = 1);

} // namespace GlobalMethods

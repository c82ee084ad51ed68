#pragma once

#include <QtCore/QString>

#include <functional>

// Debug-mode lines of the window layer: written to the system debug log only
// while debugging mode is on.
namespace WindowDebugVLX {

bool Enabled();
void Write(const QString& line);

} // namespace WindowDebugVLX

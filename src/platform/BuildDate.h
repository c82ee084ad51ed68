#pragma once

#include <QtCore/QDateTime>

namespace ApplicationInfo {

// The moment this program was built (local time of the build machine), a new
// value on every call; invalid only when the compiler gave no date.
QDateTime BuildDate();

} // namespace ApplicationInfo

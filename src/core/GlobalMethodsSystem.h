#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>

// System queries and small value helpers of the program-wide services (the
// truth of a value, debugging mode and the version code are in
// GlobalMethods.h). None of them reports to the user.
namespace GlobalMethods {

// The system's version as the support test reads it: the installed source's,
// or without one RunningSystemVersion.
QString SystemVersionVLX();
// On Linux the version of the Qt libraries the program runs on (the platform
// it stands on); empty on any other kernel.
QString RunningSystemVersion();
// The oldest supported system version: the Qt version of this build.
QString MinimumSystemVersionVLX();
// An empty source restores RunningSystemVersion.
void SetSystemVersionSource(std::function<QString()> source);

// True when the system version can be read (it begins with a number) and is
// at least the minimum; false otherwise.
bool IsSupportedOnOS();

// Compares two dotted versions by their first three numbers (missing ones
// are 0, later ones ignored; each piece counts by its leading number):
// 1 when a is greater, -1 when b is, 0 when equal. "2.10" > "2.9".
qint32 CompareVersions(const QString& a, const QString& b);

// The program's display name, "Cantrelo".
QString GetBundleName();

// The height of a menu bar across the top of the screen. Linux desktops
// give each window its own menu bar, so there is none to keep clear: 0.
qint32 GetMenuBarHeight();

// Font sizes need no correction on this platform: the size unchanged.
qint32 Win32FixFontSize(const QString& fontName, qint32 size);

// Theme colours by brush number: 56 is the list rows' base colour, 57 the
// alternate rows' colour, from the application palette; any other brush,
// or no application object, gives the default.
QColor GetThemeBrushColor(qint32 brush, const QColor& defaultColor);

// Ends the event loop with the exit status (a start-up failure: non-zero).
// Safe before the loop runs: the request waits for it.
void ForceQuit(int exitCode = 1);

} // namespace GlobalMethods

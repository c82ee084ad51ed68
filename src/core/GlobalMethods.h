#pragma once

// What lives here: the few program-wide answers and services the lower
// libraries ask of the application. Not here: text, number or stored-value
// conversions (UniversalExtension, CoreFoundationExtension) or the
// application's own windows and menus (app's AppMethods).

#include <QtCore/QString>
#include <QtCore/QVariant>

class RandomVLX;

// The program-wide services that the lower libraries need of the
// application: the truth of a value, debugging mode, the version, the
// system-version test, the shared random generator, the message box and the
// browser.
// The message box itself is a question to the provider of Questions, which
// the application installs at start-up; until then a message goes to the
// debug log.
namespace GlobalMethods {

// The platform's line ending; it joins the lines of every message text.
QString EndOfLine();

// The truth of a value, judged by its text: false when the text is empty,
// "false", "no" or "off" (any letter case), or a number equal to 0; true for
// everything else. A number value is false exactly when it is 0 (NaN counts
// as 0); nothing (an invalid QVariant) is false.
bool CBool(const QVariant& value);

// Whether debugging mode ("ShowDebugMenu") is on. Safe before
// CorePreferences::Load: it creates the empty defaults first.
bool DebuggingEnabledVLX();

// The application's short version text.
QString ShortVersion();

// The system's version code on the scale of "sysv" codes (0x1060 for 10.6.0).
// Every system this program runs on has all the facilities that such a code
// stands for, so it reports 0x1099, the highest code the scale holds.
qint32 SystemVersionCode();

// True when the system's version code is at least the given one.
bool IsAtLeastOS(qint32 versionCode);

// The program-wide random generator, created on first use and never replaced.
RandomVLX& MasterRandom();

// Shows a message in the program's message box (one button, "OK"). With quote
// true every single quotation mark is first turned into a double one. The text
// before the first empty line is the heading, the rest the explanation. With
// modal true the call returns once the box is dismissed.
void MsgBoxVLX(const QString& text, bool quote = false, bool modal = true);

// Opens a URL in the web browser (through URLOpener); when no browser opens,
// says so in a message box that names the URL, and returns false.
bool OpenURLInBrowser(const QString& url);

} // namespace GlobalMethods

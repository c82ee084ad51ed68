#pragma once

#include <QtCore/QByteArray>

// Which Qt platform the program asks for before its application object is
// made. On a Wayland session with an X display at hand it runs through X11
// (XWayland): Wayland gives a normal window no way to choose its output, so
// the New Game window would open on the TV, under the pointer (full-screen
// windows do get theirs: docs/ARCHITECTURE.md). A platform chosen by the user
// (QT_QPA_PLATFORM, or Qt's -platform argument) is left alone.
namespace PlatformChoice {

// The parts of the environment that decide.
struct Session
{
    QByteArray qtPlatform; // QT_QPA_PLATFORM
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray xDisplay; // DISPLAY
    QByteArray sessionType; // XDG_SESSION_TYPE
};

// The value for QT_QPA_PLATFORM, or an empty array where Qt's own choice
// stands. Native Wayland stays the fallback when the X display cannot be
// reached.
QByteArray PlatformFor(const Session& session);

Session CurrentSession();

// Sets QT_QPA_PLATFORM for the application about to be made, when the
// session asks for it.
void ChooseForApplication();
// Puts QT_QPA_PLATFORM back as it was, once the application exists, so that
// programs started from this one make their own choice.
void ForgetChoice();

} // namespace PlatformChoice

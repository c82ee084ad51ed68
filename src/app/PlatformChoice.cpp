#include "app/PlatformChoice.h"

#include <QtCore/QtGlobal>

namespace PlatformChoice {

namespace {

constexpr const char* kVariable = "QT_QPA_PLATFORM";

// Whether a choice is in force, and whether the variable it replaced was set
// (to an empty value) rather than unset.
bool gChosen = false;
bool gReplacedEmpty = false;

} // namespace

QByteArray PlatformFor(const Session& session)
{
    if (!session.qtPlatform.isEmpty() || session.xDisplay.isEmpty())
        return {};
    const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
    return wayland ? QByteArrayLiteral("xcb;wayland") : QByteArray();
}

Session CurrentSession()
{
    return {qgetenv(kVariable), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), qgetenv("XDG_SESSION_TYPE")};
}

void ChooseForApplication()
{
    const QByteArray platform = PlatformFor(CurrentSession());
    if (platform.isEmpty())
        return;
    gReplacedEmpty = qEnvironmentVariableIsSet(kVariable);
    gChosen = qputenv(kVariable, platform);
}

void ForgetChoice()
{
    if (!gChosen)
        return;
    if (gReplacedEmpty)
        qputenv(kVariable, QByteArray());
    else
        qunsetenv(kVariable);
    gChosen = false;
}

} // namespace PlatformChoice

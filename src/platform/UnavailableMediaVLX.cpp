/*
 * Opening a movie here only logs the path and fails, and a playability check answers false for the
 * path on a later event-loop turn.
 */
#include "platform/UnavailableMediaVLX.h"

#include "platform/DebugLog.h"

#include <QtCore/QTimer>

bool UnavailableMoviePlayerVLX::OpenMovie(const QString& path)
{
    DebugLog::Write(QStringLiteral("Cannot play \"%1\": the media module is not loaded.").arg(path));
    return false;
}

void UnavailableMediaPlayabilityVLX::Check(const QString& path)
{
    // The zero-delay timer defers the signal, so Checked is never emitted from inside Check; a
    // receiver connected after Check returns still gets it.
    QTimer::singleShot(0, this, [this, path] { Q_EMIT Checked(path, false); });
}

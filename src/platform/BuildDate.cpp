#include "platform/BuildDate.h"

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace ApplicationInfo {

QDateTime BuildDate()
{
    // __DATE__ is "Mmm dd yyyy" with a blank before a one-digit day.
    const QString text = QString::fromLatin1(__DATE__ " " __TIME__).simplified();
    return QLocale::c().toDateTime(text, QStringLiteral("MMM d yyyy HH:mm:ss"));
}

} // namespace ApplicationInfo

/*
 * Reads the licence text built into the program as UTF-8; an unreadable resource gives an empty
 * string.
 */
#include "setup/EndUserAgreement.h"

#include <QtCore/QFile>

namespace EndUserAgreement {

QString Text()
{
    QFile file(QStringLiteral(":/setup/LICENSE.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace EndUserAgreement

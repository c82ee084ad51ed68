/*
 * Builds the operating system's name and version texts from QSysInfo.
 */
#include "platform/SystemInformation.h"

#include <QtCore/QSysInfo>

namespace SystemInformation {

QString OSName()
{
    QString name = QSysInfo::kernelType();
    if (name.isEmpty())
        return QStringLiteral("Unknown");
    // Capitalises only the first letter of the kernel type, so "linux" becomes "Linux".
    name[0] = name.at(0).toUpper();
    return name;
}

QString OSVersionString()
{
    const QString product = QSysInfo::prettyProductName();
    const QString kernel = QSysInfo::kernelVersion();
    // With no kernel release known, the product name stands alone.
    if (kernel.isEmpty())
        return product;
    return product + QStringLiteral(", kernel ") + kernel;
}

} // namespace SystemInformation

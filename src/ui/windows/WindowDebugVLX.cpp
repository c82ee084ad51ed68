/*
 * Enabled answers false; Write sends one unquoted line to qDebug.
 */
#include "ui/windows/WindowDebugVLX.h"

#include <QtCore/QDebug>

namespace WindowDebugVLX {

bool Enabled()
{
    return false;
}

void Write(const QString& line)
{
    qDebug().noquote() << line;
}

} // namespace WindowDebugVLX

/*
 * Holds the two list selection colours in file-level globals. LoadHighlightColors fills them from
 * the application palette and the two getters read them back. Before it runs, or when there is no
 * GUI application, the built-in values stay in place.
 */
#include "core/HighlightColors.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

namespace GlobalMethods {

namespace {
// Used until LoadHighlightColors has run, and without an application.
QColor gInactive(0xD4, 0xD4, 0xD4);
QColor gDark(0x38, 0x75, 0xD7);
} // namespace

QColor InactiveHighlightColor()
{
    return gInactive;
}

QColor DarkHighlightColor()
{
    return gDark;
}

void LoadHighlightColors()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    const QPalette palette = QGuiApplication::palette();
    gInactive = palette.color(QPalette::Inactive, QPalette::Highlight);
    gDark = palette.color(QPalette::Active, QPalette::Highlight);
}

} // namespace GlobalMethods

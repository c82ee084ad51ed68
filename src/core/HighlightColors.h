#pragma once

#include <QtGui/QColor>

// The two selection colours of the source lists, taken from the system's
// palette once at start-up.
namespace GlobalMethods {

// The selection of a list that does not have the keyboard focus.
QColor InactiveHighlightColor();
// The selection of a focused list.
QColor DarkHighlightColor();

// Takes both colours from the application's palette.
void LoadHighlightColors();

} // namespace GlobalMethods

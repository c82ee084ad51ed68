#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QImage>

// The pictures of the program's window icon. The window manager shows a
// window's icon at most 256 pixels across, and every window carries all of
// its pictures to the X server when it is made, so the icon holds the sizes
// a window manager asks for and nothing larger: the artwork's own where it
// has them, the others scaled once from its largest picture. The large
// pictures stay with the desktop's icon theme.
namespace WindowIcon {

// The sides of the icon's square pictures, smallest first.
inline constexpr int kSides[] = {16, 32, 48, 64, 128, 256};

// The icon's pictures from the artwork in the resources folder, one for each
// of kSides; empty when the artwork cannot be read. Safe on a worker thread.
QList<QImage> Images(const QString& resourcesFolder);

} // namespace WindowIcon

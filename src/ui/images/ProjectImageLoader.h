#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

#include <span>

// The loading behind the ProjectImages getters, and the list of all of them.
namespace ProjectImages {

// The bundle's Resources folder: "Resources" in the bundle folder; empty when
// the bundle folder is unknown.
QString ResourcesFolder();

// Returns the slot's picture; while the slot is empty, reads the named file
// of the Resources folder into it first. A file that is missing or cannot be
// decoded leaves the slot empty and gives a null image.
QImage LoadCachedImage(QImage& slot, const QString& fileName);

// One getter of ProjectImages: its name, the file it reads, the function.
struct ProjectImageEntry
{
    const char* getterName;
    const char* fileName;
    QImage (*getter)();
};

// Every getter, 1x before its 2x twin, in the order of ProjectImages.h.
std::span<const ProjectImageEntry> Catalogue();

} // namespace ProjectImages

#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

// Reads the program's own artwork (PNG files of 8-bit RGBA pixels with at most
// a resolution beside them) directly through libpng, giving the image that
// QImage's PNG reader gives: Format_ARGB32 with the file's resolution. QImage
// looks through every image plugin on its first read, which costs more than
// the artwork of the first window; this reader does not. Any other file is
// left to QImage.
namespace PNGFileReader {

// The picture of the file; a null image when there is no file to read;
// nothing when the file is not one this reader takes (read it with QImage).
std::optional<QImage> Read(const QString& path);

} // namespace PNGFileReader

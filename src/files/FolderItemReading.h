#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QFile;
class QIODevice;

// Opening files for reading. The loaders read regular files only: a FIFO, a
// device or a folder under a file's name is refused without blocking, and the
// check is made on the opened descriptor, so a name swapped after the check
// cannot slip another kind of file in.
namespace FolderItemExtension {

enum class OpenedFile {
    Regular, // opened for reading
    Missing, // no such file
    NotRegular, // a folder, FIFO, socket or device
    Unreadable, // the file exists but cannot be opened
};

// Opens the file (symbolic links followed) into the unopened QFile when it is
// a regular file.
OpenedFile OpenRegularFileVLX(const QString& path, QFile& file);

// Every byte from the stream's position to its end, however long the stream
// says it is (files under /proc say 0). False when a read fails.
bool ReadToEndVLX(QIODevice& stream, QByteArray& bytes);

} // namespace FolderItemExtension

#pragma once

#include <QtCore/QString>
#include <QtCore/QStringConverter>

class QFile;

// Saving documents safely: new content replaces the destination in one step
// (FolderItemAtomicReplace), taking over the old file's mode, group and
// (where the system allows it) owner. The old file survives every failure.
// Temporary files are those of FolderItemTempFiles. Main thread only.
namespace FolderItemExtension {

// A name in the system's temporary folder that was unused when chosen; with
// create, the file is created (empty, exclusively, mode 0600). Empty when
// there is no temporary folder, the file cannot be created, or whether a name
// is in use cannot be told.
QString GetTempFolderItemVLX(bool create, const QString& extension);

// Creates a new, empty temporary file exclusively, mode 0600, in folder (the
// system's temporary folder when empty), and opens it for writing in file.
// Returns its path, or empty with errno set on failure.
QString CreateTempFileVLX(QFile& file, const QString& extension, const QString& folder = QString());

// Replaces destination by a copy of the finished, closed temporary file and
// removes the temporary file. On success destination names the new file.
// Every failure is written to the debug log (silent) or shown in the message
// box and gives false; the old destination then still holds its old content,
// except after a replacement whose temporary file could not be removed.
bool ApplyTempFile(const QString& tempFile, QString& destination, bool silent);

// Saves the text into file safely, with the byte-order mark of the encoding;
// it is written once, beside the file. A write failure is shown (showErrors)
// or logged; the other failures of the replacement are always shown.
bool SaveInfoToFileVLX(const QString& file, const QString& text, bool showErrors,
    QStringConverter::Encoding encoding = QStringConverter::Utf8);

} // namespace FolderItemExtension

#pragma once

#include <QtCore/QString>

// What a preferences file must be before it is handed to QSettings, which
// opens it by name and would block for good on a FIFO, and whose atomic write
// replaces whatever a link names. Each check gives a phrase that completes
// "The preferences file <path> ..." (for the log and the user), or an empty
// text when the file may be used.
namespace PreferencesFileCheck {

// The file may be read when it is missing (it reads as empty) or when it
// opens, without blocking, as a regular file; links are followed.
QString ReadRefusal(const QString& path);

// The file may be written when it is missing or a regular file, and, through
// links, when they lead to a regular file or to a missing file in an
// existing folder.
QString WriteRefusal(const QString& path);

// Why writing the file failed, as far as can be told after the fact.
QString WriteFailure(const QString& path);

} // namespace PreferencesFileCheck

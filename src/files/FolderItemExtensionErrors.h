#pragma once

#include <QtCore/QString>

// Texts for the error codes that file operations leave behind: the program's
// own file error codes 100 to 105 and the system codes -33, -34, -46 and
// -5000.
namespace FolderItemExtension {

// A heading that names the error and its code, an empty line and an
// explanation; with firstLineOnly, the heading alone. An unknown code gives
// the one line "Unknown File System Error (Code <code>).".
QString RetrieveFolderItemErrMsg(qint32 code, bool firstLineOnly);

} // namespace FolderItemExtension

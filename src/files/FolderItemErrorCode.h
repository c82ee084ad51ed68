#pragma once

#include <QtCore/QtGlobal>

namespace FolderItemExtension {

// The program's file error code for a system error number (errno): 101 not
// found, 102 access denied, 103 out of memory, 104 in use, 105 invalid name,
// -34 disk full, -46 read-only disk, 100 for a destination folder that does not exist (with
// forDestination); any other number is passed on as it is. 0 stays 0.
qint32 FolderItemErrorCode(int errorNumber, bool forDestination = false);

} // namespace FolderItemExtension

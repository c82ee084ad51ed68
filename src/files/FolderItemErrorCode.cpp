/*
 * Folds related errno values into the program's file error codes, leaving unlisted numbers
 * unchanged.
 */
#include "files/FolderItemErrorCode.h"

#include <cerrno>

namespace FolderItemExtension {

qint32 FolderItemErrorCode(int errorNumber, bool forDestination)
{
    switch (errorNumber) {
    case 0:
        return 0;
    case ENOENT:
    case ENOTDIR:
        // ENOENT and ENOTDIR give 100 only for a destination, otherwise 101.
        return forDestination ? 100 : 101;
    case EACCES:
    case EPERM:
        return 102;
    case EROFS:
        return -46;
    case ENOMEM:
        return 103;
    case EBUSY:
    case ETXTBSY:
        return 104;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return 105;
    case ENOSPC:
    case EDQUOT:
        return -34;
    default:
        return errorNumber;
    }
}

} // namespace FolderItemExtension

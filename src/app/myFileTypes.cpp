/*
 * Holds one heap-allocated FileTypeVLX named "special/any" from Initialize until Release. The
 * pointer EveryFile returns becomes invalid after Release or after a later Initialize.
 */
#include "app/myFileTypes.h"

#include <memory>

namespace {
std::unique_ptr<FileTypeVLX> pEveryFile;
}

namespace myFileTypes {

void Initialize()
{
    pEveryFile = std::make_unique<FileTypeVLX>();
    pEveryFile->Name = QStringLiteral("special/any");
}

const FileTypeVLX* EveryFile()
{
    return pEveryFile.get();
}

void Release()
{
    pEveryFile.reset();
}

} // namespace myFileTypes

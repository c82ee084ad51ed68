#include "app/myFileTypes.h"

#include <memory>

namespace {
std::unique_ptr<FileTypeVLX> pEveryFile;
}

bool FileTypeVLX::Matches(const QString& path) const
{
    if (Extensions.isEmpty())
        return true;
    for (const QString& extension : Extensions) {
        if (path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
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

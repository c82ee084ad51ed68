#include "files/LargeXMLQuestion.h"

#include "platform/DebugLog.h"

#include <utility>

namespace LargeXMLQuestion {

namespace {

Hook gHook;

struct Placeholder
{
    QString Name;
    QString Value;
    qsizetype At = -1;
};

} // namespace

void SetHook(Hook hook)
{
    gHook = std::move(hook);
}

QString FillPlaceholders(const QString& text, const QString& fileName, const QString& fileSize)
{
    // Both are found in the text as given, so that a file name holding
    // "[FILESIZE]" is not filled in itself.
    Placeholder first{QStringLiteral("[FILENAME]"), fileName};
    Placeholder second{QStringLiteral("[FILESIZE]"), fileSize};
    first.At = text.indexOf(first.Name);
    second.At = text.indexOf(second.Name);
    if (second.At > first.At)
        std::swap(first, second);
    // The later one first, so that the earlier one's position still holds.
    QString result = text;
    for (const Placeholder* p : {&first, &second}) {
        if (p->At >= 0)
            result.replace(p->At, p->Name.size(), p->Value);
    }
    return result;
}

Answer Ask(const QString& fileName, const QString& fileSize)
{
    if (gHook)
        return gHook(fileName, fileSize);
    DebugLog::Write(
        QStringLiteral("The XML file \"%1\" is over 50 MB in size (%2); with nobody to ask, it is not loaded.")
            .arg(fileName, fileSize));
    return {};
}

} // namespace LargeXMLQuestion

#include "files/LargeXMLQuestion.h"

#include "platform/DebugLog.h"

namespace LargeXMLQuestion {

namespace {

Hook gHook;

QString ReplaceFirst(QString text, const QString& placeholder, const QString& value)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

void SetHook(Hook hook)
{
    gHook = std::move(hook);
}

QString FillPlaceholders(const QString& text, const QString& fileName, const QString& fileSize)
{
    return ReplaceFirst(ReplaceFirst(text, QStringLiteral("[FILENAME]"), fileName), QStringLiteral("[FILESIZE]"),
                        fileSize);
}

Answer Ask(const QString& fileName, const QString& fileSize)
{
    if (gHook)
        return gHook(fileName, fileSize);
    DebugLog::Write(QStringLiteral("The XML file \"%1\" is over 50 MB in size (%2); with nobody to ask, it is not loaded.")
                        .arg(fileName, fileSize));
    return {};
}

} // namespace LargeXMLQuestion

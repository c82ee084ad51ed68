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

QString WarningTemplate()
{
    return QStringLiteral("The XML file \"[FILENAME]\" is over 50 MB in size ([FILESIZE]). "
                          "Are you sure you wish to load it?");
}

QString FillPlaceholders(const QString& text, const QString& fileName, const QString& fileSize)
{
    return ReplaceFirst(ReplaceFirst(text, QStringLiteral("[FILENAME]"), fileName), QStringLiteral("[FILESIZE]"),
                        fileSize);
}

Answer Ask(const QString& fileName, const QString& fileSize)
{
    const QString text = FillPlaceholders(WarningTemplate(), fileName, fileSize);
    if (gHook)
        return gHook(text);
    DebugLog::Write(text + QStringLiteral(" (No window can ask; the file is not loaded.)"));
    return {};
}

} // namespace LargeXMLQuestion

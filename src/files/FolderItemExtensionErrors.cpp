/*
 * Maps a file error code to a message by a linear search of a fixed table, where each entry pairs
 * a code with a one-line heading and a longer explanation. A match gives either the heading alone
 * or the heading, an empty line and the explanation. A code with no entry gives a one-line text
 * built from the number itself.
 */
#include "files/FolderItemExtensionErrors.h"

#include "core/GlobalMethods.h"

namespace FolderItemExtension {

namespace {

struct ErrorText
{
    qint32 code;
    const char* heading;
    const char* explanation;
};

constexpr ErrorText kErrorTexts[] = {
    {-5000, "Access denied (-5000).", "The current user does not have the applicable permissions to the file."},
    {-33, "Directory is full (Code -33).", "The destination directory was full."},
    {-34, "No space left on disk (Code -34).", "The destination disk was full."},
    {-46, "Disk is read-only (Code -46).", "The destination disk can only be read."},
    {100, "DestDoesNotExistError (Code 100).", "Destination does not exist. CopyFileTo or MoveFileTo."},
    {101, "FileNotFound (Code 101).", "The file was not found."},
    {102, "AccessDenied (Code 102).", "Access was denied."},
    {103, "NotEnoughMemory (Code 103).", "The system has run out of available memory."},
    {104, "FileInUse (Code 104).", "The file is in use."},
    {105, "InvalidName (Code 105).", "Invalid name specified."},
};

} // namespace

QString RetrieveFolderItemErrMsg(qint32 code, bool firstLineOnly)
{
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code != code)
            continue;
        const QString heading = QString::fromLatin1(entry.heading);
        if (firstLineOnly)
            return heading;
        const QString eol = GlobalMethods::EndOfLine();
        // Two line ends put an empty line between the heading and the explanation. For example,
        // code 101 gives "FileNotFound (Code 101).", an empty line, then "The file was not
        // found.".
        return heading + eol + eol + QString::fromLatin1(entry.explanation);
    }
    return QStringLiteral("Unknown File System Error (Code ") + QString::number(code) + QStringLiteral(").");
}

} // namespace FolderItemExtension

/*
 * Tests RetrieveFolderItemErrMsg on its known codes and on some unknown ones. With the flag false,
 * a known code gives its heading, a blank line and its explanation; with true, only the heading.
 * Unknown codes give one "Unknown File System Error" line either way.
 */
#include "files/FolderItemExtensionErrors.h"

#include <gtest/gtest.h>

namespace {

using FolderItemExtension::RetrieveFolderItemErrMsg;

TEST(FolderItemExtensionErrors, EveryCodeOfTheTable)
{
    // Each row gives the code, its heading line and its explanation. The -5000 heading carries no
    // "Code" word, so it is checked exactly.
    const std::tuple<qint32, const char*, const char*> table[] = {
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
    for (const auto& [code, heading, explanation] : table) {
        SCOPED_TRACE(code);
        EXPECT_EQ(RetrieveFolderItemErrMsg(code, false),
            QString::fromLatin1(heading) + QStringLiteral("\n\n") + QString::fromLatin1(explanation));
        EXPECT_EQ(RetrieveFolderItemErrMsg(code, true), QString::fromLatin1(heading));
    }
}

TEST(FolderItemExtensionErrors, UnknownCodesGiveOneLineWhateverTheFlag)
{
    // 106 is one past the highest known code, and -35 lies between known negative ones.
    for (const qint32 code : {0, 31, -1, 106, -35}) {
        const QString expected =
            QStringLiteral("Unknown File System Error (Code ") + QString::number(code) + QStringLiteral(").");
        EXPECT_EQ(RetrieveFolderItemErrMsg(code, false), expected);
        EXPECT_EQ(RetrieveFolderItemErrMsg(code, true), expected);
    }
}

} // namespace

/*
 * Checks that LargeXMLQuestion::FillPlaceholders puts a file name and size into a question text.
 */
#include "files/LargeXMLQuestion.h"

#include <gtest/gtest.h>

namespace {

TEST(LargeXMLQuestion, PlaceholdersAreFilledOnceFromTheGivenTextOnly)
{
    struct Case
    {
        const char* text;
        const char* name;
        const char* expected;
    };
    // Each placeholder is replaced at its first occurrence only, and inserted text is not scanned
    // again. So a name holding "[FILESIZE]" or "[FILENAME]" stays literal, and a second
    // "[FILENAME]" is left as it is.
    const Case cases[] = {
        {"\"[FILENAME]\" ([FILESIZE])", "Set.xml", "\"Set.xml\" (61.2 MB)"},
        {"\"[FILENAME]\" ([FILESIZE])", "[FILESIZE].xml", "\"[FILESIZE].xml\" (61.2 MB)"},
        {"([FILESIZE]) \"[FILENAME]\"", "[FILENAME]", "(61.2 MB) \"[FILENAME]\""},
        {"[FILENAME] [FILESIZE] [FILENAME]", "a", "a 61.2 MB [FILENAME]"},
        {"no placeholders", "a", "no placeholders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LargeXMLQuestion::FillPlaceholders(
                      QString::fromUtf8(c.text), QString::fromUtf8(c.name), QStringLiteral("61.2 MB")),
            QString::fromUtf8(c.expected));
    }
}

} // namespace

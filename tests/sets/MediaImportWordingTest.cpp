// The media commands' messages, word for word: a heading, an empty line and
// an explanation. An unplayable file is told which formats play here.
#include "sets/MediaImportRules.h"

#include <gtest/gtest.h>

// Builds each message through MediaImportRules and compares it whole with its expected text, so a
// changed word, a changed punctuation mark or a lost blank line between the two parts fails the
// case.
TEST(MediaImportWording, EachMessageReadsAsWorded)
{
    // One message under test, with the two parts it must be made of.
    struct Case
    {
        // The complete text as the rules return it, heading and explanation together.
        QString shown;
        // UTF-8 literal, converted with QString::fromUtf8 only at the comparison.
        const char* heading;
        const char* explanation;
    };
    // The copy-failure case passes a code and expects it back in brackets after the error's name.
    // Every other case takes no argument.
    const Case cases[] = {
        {MediaImportRules::NotPlayableMessage(), "Cannot add this file to the trivia set as it cannot be played.",
            "Please convert this file to a media format that plays, for example MP3, AAC, OGG, FLAC or WAV, or "
            "choose a different file."},
        {MediaImportRules::NoMediaFolderMessage(), "Failed to locate the media folder for this trivia set.",
            "Please create this folder manually."},
        {MediaImportRules::MediaFolderNotMadeMessage(), "Failed to create the media folder for this trivia set.",
            "Please create this folder manually."},
        {MediaImportRules::NameTakenMessage(),
            "A file with this name already exists in the media folder and could not be replaced.",
            "Please delete this file manually and try again."},
        {MediaImportRules::NamedBySongMessage(), "Another song of this trivia set already uses this file name.",
            "Please rename this file and try again. To give that song this file, select the song and click "
            "\"Choose...\"."},
        // Only the first line of the file error's text.
        {MediaImportRules::CopyFailedMessage(102), "Failed to copy this file to the media folder.",
            "AccessDenied (Code 102)."},
        {MediaImportRules::CopyMissingMessage(), "Copying this file to media folder failed.",
            "Please copy this file across manually."},
    };
    // Each expected text is built as heading, then "\n\n", then explanation. The two parts are
    // always separated by exactly one empty line.
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, QString::fromUtf8(c.heading) + QStringLiteral("\n\n") + QString::fromUtf8(c.explanation));
}

// The trivia-set editor's questions and alert, word for word: each is a
// question or heading, an empty line and an explanation.
#include "sets/TriviaEditorQuestions.h"

#include <gtest/gtest.h>

TEST(TriviaEditorQuestionsWording, EachTextReadsAsWorded)
{
    struct Case
    {
        QString shown;
        const char* heading;
        const char* explanation;
    };
    const Case cases[] = {
        {TriviaEditorQuestions::RemoveSongsText(), "Are you sure you want to remove the selected songs?",
            "This action cannot be undone."},
        {TriviaEditorQuestions::DeleteSetText(), "Are you sure you want to delete this set?",
            "All of the media files and the configuration will be deleted. This action cannot be undone."},
        // The explanation ends in one blank after its full stop.
        {TriviaEditorQuestions::SaveChangesText(), "Do you want to save changes to this trivia set before closing?",
            "If you don't save, your changes will be lost. "},
        {TriviaEditorQuestions::LoadFailedText(), "Failed to load configuration file.",
            "This file will be re-created when you save this trivia set."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, QString::fromUtf8(c.heading) + QStringLiteral("\n\n") + QString::fromUtf8(c.explanation));
}

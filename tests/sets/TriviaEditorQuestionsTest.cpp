/*
 * Checks the trivia editor's question helpers against a recording asker. Each test installs the
 * QuestionAnswers recorder, calls one helper, and inspects the recorded Question. The table-driven
 * test runs each confirmation with a queued answer and checks the result, text, icon, button
 * titles, default and cancel indices, window modality and parent. The second test checks that the
 * load-failure alert is application-modal and waits until its widget is shown.
 */
#include "sets/TriviaEditorQuestions.h"

#include "core/Questions.h"
#include "support/QuestionAnswers.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using CantreloTest::QuestionAnswers;
using TriviaEditorQuestions::Answer;

class TriviaEditorQuestionsTest : public ::testing::Test, public QuestionAnswers
{
protected:
    void SetUp() override
    {
        // The widget is shown so that questions over it are asked at once, unlike the hidden
        // widget in the load-failure test.
        editor.show();
        Questions::SetAsker(Answerer());
    }
    void TearDown() override { Questions::SetAsker({}); }

    // Collects the titles in button order, so comparing the lists also checks the order.
    static QStringList Titles(const Question& question)
    {
        QStringList titles;
        for (const Question::Button& button : question.buttons)
            titles.append(button.Title());
        return titles;
    }

    QWidget editor;
};

TEST_F(TriviaEditorQuestionsTest, EachQuestionIsASheetOfTheEditorAndOnlyYesOrSaveCounts)
{
    const QStringList yesNo{QStringLiteral("Yes"), QStringLiteral("No")};
    const QStringList save{QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel")};
    // Each helper is wrapped to return an int so that booleans and Answer values fit one table
    // column; true counts as 1 and false as 0.
    const auto removeSongs = [this] { return TriviaEditorQuestions::AskRemoveSongs(&editor) ? 1 : 0; };
    const auto deleteSet = [this] { return TriviaEditorQuestions::AskDeleteSet(&editor) ? 1 : 0; };
    const auto saveChanges = [this] { return static_cast<int>(TriviaEditorQuestions::AskSaveChanges(&editor)); };
    const struct
    {
        const char* name;
        std::function<int()> ask;
        QString text;
        Question::Icon icon;
        QStringList buttons;
        int defaultButton;
        int cancelButton;
        QStringList answer; // empty: the cancel button; {""}: closed
        int expected;
    } cases[] = {
        {"remove, Yes", removeSongs, TriviaEditorQuestions::RemoveSongsText(), Question::Icon::Question, yesNo, 0, 1,
            {QStringLiteral("Yes")}, 1},
        {"remove, No", removeSongs, TriviaEditorQuestions::RemoveSongsText(), Question::Icon::Question, yesNo, 0, 1,
            {QStringLiteral("No")}, 0},
        {"remove, closed", removeSongs, TriviaEditorQuestions::RemoveSongsText(), Question::Icon::Question, yesNo, 0, 1,
            {QString()}, 0},
        {"delete, Yes", deleteSet, TriviaEditorQuestions::DeleteSetText(), Question::Icon::Critical, yesNo, 0, 1,
            {QStringLiteral("Yes")}, 1},
        {"delete, Escape", deleteSet, TriviaEditorQuestions::DeleteSetText(), Question::Icon::Critical, yesNo, 0, 1, {},
            0},
        {"save, Save", saveChanges, TriviaEditorQuestions::SaveChangesText(), Question::Icon::Warning, save, 0, 2,
            {QStringLiteral("Save")}, static_cast<int>(Answer::Save)},
        {"save, Don't Save", saveChanges, TriviaEditorQuestions::SaveChangesText(), Question::Icon::Warning, save, 0, 2,
            {QStringLiteral("Don't Save")}, static_cast<int>(Answer::DontSave)},
        {"save, Cancel", saveChanges, TriviaEditorQuestions::SaveChangesText(), Question::Icon::Warning, save, 0, 2,
            {QStringLiteral("Cancel")}, static_cast<int>(Answer::Cancel)},
        {"save, closed", saveChanges, TriviaEditorQuestions::SaveChangesText(), Question::Icon::Warning, save, 0, 2,
            {QString()}, static_cast<int>(Answer::Cancel)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder's lists are cleared for each case so that the size check sees only this
        // call's question.
        asked.clear();
        questions.clear();
        // An empty list makes the recorder answer with the cancel button's title, as in "delete,
        // Escape", where cancel index 1 is No and gives 0; {QString()} stands for closing the
        // question without pressing any button.
        answers = c.answer;
        EXPECT_EQ(c.ask(), c.expected);
        ASSERT_EQ(asked.size(), 1);
        const Question& question = asked.first();
        EXPECT_EQ(questions, QStringList{c.text}) << "the first paragraph is the message, the rest the explanation";
        // The explanation after the blank line goes into the informative text, so that text must
        // not be empty.
        EXPECT_FALSE(question.informativeText.isEmpty());
        EXPECT_EQ(question.icon, c.icon);
        EXPECT_EQ(Titles(question), c.buttons);
        EXPECT_EQ(question.defaultButton, c.defaultButton);
        EXPECT_EQ(question.cancelButton, c.cancelButton);
        EXPECT_EQ(question.modality, Question::Modality::Window);
        EXPECT_EQ(question.over, &editor);
        EXPECT_TRUE(question.windowTitle.isEmpty());
    }
}

TEST_F(TriviaEditorQuestionsTest, TheLoadFailureWaitsForTheEditorToShowAndIsNoSheet)
{
    QWidget hidden;
    // The widget is hidden, so no question is asked yet; the alert waits for a queued call.
    TriviaEditorQuestions::ShowLoadFailed(&hidden);
    EXPECT_TRUE(asked.isEmpty());
    hidden.show();
    // Showing the widget and delivering its queued meta-calls lets the deferred alert run; the
    // alert over the already shown editor follows at once, which makes two.
    QCoreApplication::sendPostedEvents(&hidden, QEvent::MetaCall);
    TriviaEditorQuestions::ShowLoadFailed(&editor);
    ASSERT_EQ(asked.size(), 2);
    for (const Question& question : std::as_const(asked)) {
        // FullText joins the message and the explanation, so the whole alert text is compared.
        EXPECT_EQ(QuestionAnswers::FullText(question), TriviaEditorQuestions::LoadFailedText());
        EXPECT_EQ(question.icon, Question::Icon::Warning);
        EXPECT_EQ(Titles(question), QStringList{QStringLiteral("OK")});
        EXPECT_EQ(question.modality, Question::Modality::Application);
    }
    EXPECT_EQ(asked.at(0).over, &hidden);
    EXPECT_EQ(asked.at(1).over, &editor);
}

} // namespace

#pragma once

#include "core/Questions.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace CantreloTest {

// Answers questions and alerts in place of the program's windows, for the
// fixtures that derive from it. Records each question (the program's message
// boxes in messages, the others in questions, with the informative text
// after a blank line) and answers with the button of the next queued title,
// else with the question's cancel button. A fixture installs Answerer()
// through the composition record, or with Questions::SetAsker below the
// application, and removes it afterwards.
class QuestionAnswers
{
public:
    Questions::Asker Answerer()
    {
        return [this](const Question& question) { return Answer(question); };
    }

    // The question's text as its asker wrote it.
    static QString FullText(const Question& question)
    {
        if (question.informativeText.isEmpty())
            return question.text;
        return question.text + QStringLiteral("\n\n") + question.informativeText;
    }

    // The index of the button of the title, or -1 (a failure of the test).
    static int ButtonTitled(const Question& question, const QString& title)
    {
        for (qsizetype i = 0; i < question.buttons.size(); ++i) {
            if (question.buttons.at(i).Title() == title)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no button \"" << title.toStdString() << "\" in \"" << question.text.toStdString() << '"';
        return -1;
    }

    // Every question and alert asked, in order.
    QList<Question> asked;
    QStringList messages;
    QStringList questions;
    // The titles of the buttons that the next questions are answered with; an
    // empty one closes its box without a button.
    QStringList answers;
    // Runs while a question is asked, before it is answered.
    std::function<void(const Question&)> whileAsked;

private:
    int Answer(const Question& question)
    {
        asked.append(question);
        (question.icon == Question::Icon::Program ? messages : questions).append(FullText(question));
        if (const auto during = whileAsked)
            during(question);
        if (answers.isEmpty())
            return question.cancelButton;
        const QString title = answers.takeFirst();
        return title.isEmpty() ? -1 : ButtonTitled(question, title);
    }
};

} // namespace CantreloTest

/*
 * Tests Questions::Ask and Question::Button::Title. With no asker installed, Ask writes the
 * question's text and informative text to the debug log, joined by a blank line, and returns the
 * question's cancel button index. An installed asker answers instead and may replace itself while
 * it is being asked. Title gives fixed names for standard roles and strips mnemonic ampersands
 * from custom titles.
 */
#include "core/Questions.h"

#include "platform/DebugLog.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

TEST(Questions, WithoutAProviderAQuestionIsLoggedAndAnsweredByItsCancelButton)
{
    using Role = Question::Button::Role;
    QStringList logged;
    // Collects each line written to the debug log, so the test can check what Ask logged while no
    // asker was installed.
    DebugLog::SetObserverForTesting([&](const QString& line) { logged.append(line); });
    Question question;
    question.icon = Question::Icon::Critical;
    question.text = QStringLiteral("Delete it?");
    question.informativeText = QStringLiteral("This cannot be undone.");
    question.buttons = {{Role::Yes, {}}, {Role::No, {}}};
    question.cancelButton = 1;
    // With no asker, Ask returns the cancel button index as given: 1 here, and -1 on the next
    // call.
    EXPECT_EQ(Questions::Ask(question), 1);
    question.cancelButton = -1;
    EXPECT_EQ(Questions::Ask(question), -1);
    DebugLog::SetObserverForTesting({});
    // Both Ask calls logged the same line: the text, a blank line, then the informative text.
    EXPECT_EQ(logged, QStringList(2, QStringLiteral("Delete it?\n\nThis cannot be undone.")));
}

TEST(Questions, TheProviderAnswersAndMayReplaceItselfWhileAsked)
{
    int calls = 0;
    Questions::SetAsker([&](const Question&) {
        ++calls;
        // Clearing the asker from inside its own call must not disturb the answer that call
        // returns.
        Questions::SetAsker({});
        return 2;
    });
    EXPECT_EQ(Questions::Ask(Question()), 2);
    // No asker is installed any more, so a default Question is answered with -1.
    EXPECT_EQ(Questions::Ask(Question()), -1);
    EXPECT_EQ(calls, 1);
}

TEST(Questions, AButtonIsReadByItsTitleWithoutMnemonics)
{
    using Role = Question::Button::Role;
    const struct
    {
        Question::Button button;
        QString title;
    } cases[] = {
        {{Role::OK, {}}, QStringLiteral("OK")},
        {{Role::Cancel, QStringLiteral("ignored")}, QStringLiteral("Cancel")},
        {{Role::Yes, {}}, QStringLiteral("Yes")},
        {{Role::No, {}}, QStringLiteral("No")},
        {{Role::Accept, QStringLiteral("&Save")}, QStringLiteral("Save")},
        {{Role::Destructive, QStringLiteral("&Don't Save")}, QStringLiteral("Don't Save")},
        {{Role::Reject, QStringLiteral("Salt && Pepper")}, QStringLiteral("Salt & Pepper")},
        {{Role::Accept, QStringLiteral("Resume Setup")}, QStringLiteral("Resume Setup")},
        {{Role::Accept, QStringLiteral("Trailing&")}, QStringLiteral("Trailing&")},
    };
    // Standard roles ignore any given title. Custom titles drop a single '&', turn "&&" into "&"
    // and keep a trailing '&'.
    for (const auto& c : cases)
        EXPECT_EQ(c.button.Title(), c.title) << c.button.title.toStdString();
}

/*
 * Keeps the program's single question asker in a function-local static and routes every Ask
 * through it. Without an asker, the question's texts go to the debug log and the cancel button's
 * index is returned. Buttons with a standard role get fixed titles; the others use their own title
 * with mnemonic marks removed.
 */
#include "core/Questions.h"

#include "platform/DebugLog.h"

namespace {

Questions::Asker& InstalledAsker()
{
    static Questions::Asker asker;
    return asker;
}

} // namespace

QString Question::Button::Title() const
{
    switch (role) {
    case Role::OK:
        return QStringLiteral("OK");
    case Role::Cancel:
        return QStringLiteral("Cancel");
    case Role::Yes:
        return QStringLiteral("Yes");
    case Role::No:
        return QStringLiteral("No");
    case Role::Accept:
    case Role::Reject:
    case Role::Destructive:
        break;
    }
    QString plain;
    // An '&' is dropped and the character after it is kept. So "Don't &Save" reads "Don't Save"
    // and "&&" reads "&"; a final lone '&' stays.
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title.at(i) == QLatin1Char('&') && i + 1 < title.size())
            ++i;
        plain.append(title.at(i));
    }
    return plain;
}

namespace Questions {

int Ask(const Question& question)
{
    // A copy, so that an asker that replaces itself finishes its question.
    const Asker asker = InstalledAsker();
    if (asker)
        return asker(question);
    DebugLog::Write(question.informativeText.isEmpty()
            ? question.text
            : question.text + QStringLiteral("\n\n") + question.informativeText);
    return question.cancelButton;
}

void SetAsker(Asker asker)
{
    InstalledAsker() = std::move(asker);
}

} // namespace Questions

#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class QObject;

// A question or an alert as its asker describes it, free of widgets, so that
// every library can ask one: the program shows it in a window, tests answer
// it. Texts are shown as plain text.
struct Question
{
    // The program's icon stands for the program's own message box, whose one
    // button is OK; the others for an alert box of that kind.
    enum class Icon { Program, Question, Warning, Critical };
    // Application and Window wait for the answer (Window as a sheet of the
    // window the box is over); Modeless returns at once.
    enum class Modality { Application, Window, Modeless };

    struct Button
    {
        // OK, Cancel, Yes and No are the platform's buttons, with its titles;
        // the other roles carry a title of their own.
        enum class Role { OK, Cancel, Yes, No, Accept, Reject, Destructive };
        Role role = Role::OK;
        QString title;

        // The title as read, without its mnemonic marks: "Yes", "Don't Save".
        QString Title() const;
    };

    Icon icon = Icon::Program;
    QString windowTitle;
    QString text;
    QString informativeText;
    QList<Button> buttons;
    // Indexes into buttons; -1 leaves the choice to the box.
    int defaultButton = -1;
    int cancelButton = -1;
    Modality modality = Modality::Application;
    // The window the box belongs to; nullptr for none.
    QObject* over = nullptr;
};

// The one provider of questions and alerts. The application installs its
// windows at start-up; without a provider a question goes to the debug log
// and is answered by its cancel button.
namespace Questions {

// Returns the index of the button chosen; -1 when none was (a modeless box,
// or one closed without a cancel button).
using Asker = std::function<int(const Question& question)>;

int Ask(const Question& question);
void SetAsker(Asker asker);

} // namespace Questions

/*
 * Builds the editor's questions and load-failure alert as Question records, hands them to
 * Questions::Ask and maps the chosen button index back to a bool or Answer. Each text is two
 * paragraphs joined by a blank line. Prepare splits the text again, makes the editor the box's
 * owner, and asks for window modality only when there is an editor and a sheet is wanted. The
 * load-failure alert waits for the event loop while its editor is still hidden.
 */
#include "sets/TriviaEditorQuestions.h"

#include "core/GlobalMethods.h"
#include "core/Questions.h"

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

namespace TriviaEditorQuestions {

namespace {

using Role = Question::Button::Role;

// The blank line between the two parts is the separator Prepare looks for when it splits the text
// back into message and explanation.
QString Paragraphs(const QString& first, const QString& second)
{
    return first + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine() + second;
}

// A box over the editor, window-modal so that other windows stay usable; the
// text's first paragraph is its message, the rest the explanation.
Question Prepare(QWidget* editor, bool sheet, Question::Icon icon, const QString& text)
{
    Question question;
    question.icon = icon;
    question.text = text;
    const QString blankLine = GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine();
    // Only the first blank line splits, so a text without one becomes the whole message with an
    // empty explanation.
    const qsizetype split = text.indexOf(blankLine);
    if (split >= 0) {
        question.text = text.left(split);
        question.informativeText = text.mid(split + blankLine.size());
    }
    question.over = editor;
    // With a null editor the modality stays as Question sets it, even when a sheet is asked for.
    if (editor != nullptr && sheet)
        question.modality = Question::Modality::Window;
    return question;
}

bool AskYesNo(QWidget* editor, Question::Icon icon, const QString& text)
{
    Question question = Prepare(editor, true, icon, text);
    question.buttons = {{Role::Yes, {}}, {Role::No, {}}};
    // Index 0 is Yes and is the default. Index 1, No, also answers Escape or closing the box, so
    // only an explicit Yes returns true.
    question.defaultButton = 0;
    question.cancelButton = 1;
    return Questions::Ask(question) == 0;
}

// Over the editor: the box is centred on its screen while it is not shown.
void ShowLoadFailedBox(QWidget* editor)
{
    Question question = Prepare(editor, false, Question::Icon::Warning, LoadFailedText());
    question.buttons = {{Role::OK, {}}};
    Questions::Ask(question);
}

} // namespace

QString RemoveSongsText()
{
    return Paragraphs(QStringLiteral("Are you sure you want to remove the selected songs?"),
        QStringLiteral("This action cannot be undone."));
}

QString DeleteSetText()
{
    return Paragraphs(QStringLiteral("Are you sure you want to delete this set?"),
        QStringLiteral("All of the media files and the configuration will be deleted. This action cannot be undone."));
}

QString SaveChangesText()
{
    return Paragraphs(QStringLiteral("Do you want to save changes to this trivia set before closing?"),
        QStringLiteral("If you don't save, your changes will be lost. "));
}

QString ReplaceChangedFileText()
{
    return Paragraphs(
        QStringLiteral("The file \u201Csetup.xml\u201D has been changed by another application since you opened it."),
        QStringLiteral("If you save, the changes made by the other application will be lost."));
}

QString LoadFailedText()
{
    return Paragraphs(QStringLiteral("Failed to load configuration file."),
        QStringLiteral("This file will be re-created when you save this trivia set."));
}

bool AskRemoveSongs(QWidget* editor)
{
    return AskYesNo(editor, Question::Icon::Question, RemoveSongsText());
}

bool AskDeleteSet(QWidget* editor)
{
    return AskYesNo(editor, Question::Icon::Critical, DeleteSetText());
}

Answer AskSaveChanges(QWidget* editor)
{
    Question question = Prepare(editor, true, Question::Icon::Warning, SaveChangesText());
    question.buttons = {{Role::Accept, QStringLiteral("&Save")}, {Role::Destructive, QStringLiteral("&Don't Save")},
        {Role::Cancel, {}}};
    question.defaultButton = 0;
    question.cancelButton = 2;
    // Index 0 is Save and 1 is Don't Save; any other result, such as the cancel index 2, becomes
    // Cancel.
    switch (Questions::Ask(question)) {
    case 0:
        return Answer::Save;
    case 1:
        return Answer::DontSave;
    default:
        return Answer::Cancel;
    }
}

bool AskReplaceChangedFile(QWidget* editor)
{
    Question question = Prepare(editor, true, Question::Icon::Warning, ReplaceChangedFileText());
    question.buttons = {{Role::Destructive, QStringLiteral("Save &Anyway")}, {Role::Cancel, {}}};
    // Cancel is both the default and the cancel button, so pressing Return or Escape does not
    // overwrite the other application's changes.
    question.defaultButton = 1;
    question.cancelButton = 1;
    return Questions::Ask(question) == 0;
}

void ShowLoadFailed(QWidget* editor)
{
    // The editor reads its set before it shows: the box waits for it, so as
    // not to open over nothing at the screen's corner.
    if (editor != nullptr && !editor->isVisible()) {
        QTimer::singleShot(0, editor, [editor] { ShowLoadFailedBox(editor); });
        return;
    }
    ShowLoadFailedBox(editor);
}

} // namespace TriviaEditorQuestions

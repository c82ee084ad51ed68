#pragma once

#include <QtCore/QString>

class QWidget;

// The questions and the plain alert of the trivia-set editor, each shown
// modally over the editor. Only an explicit Yes or Save counts as such: a
// question closed any other way is answered No or Cancel. They are asked
// through Questions.
namespace TriviaEditorQuestions {

enum class Answer { Yes, No, Save, DontSave, Cancel, OK };

// "Are you sure you want to remove the selected songs?"; true for Yes.
bool AskRemoveSongs(QWidget* editor);
// "Are you sure you want to delete this set?"; true for Yes.
bool AskDeleteSet(QWidget* editor);
// "Do you want to save changes to this trivia set before closing?"
Answer AskSaveChanges(QWidget* editor);
// "The file “setup.xml” has been changed by another application since you
// opened it."; true for Save Anyway.
bool AskReplaceChangedFile(QWidget* editor);
// "Failed to load configuration file.", with OK only; over the editor, once
// an editor that is not shown yet has shown.
void ShowLoadFailed(QWidget* editor);

QString RemoveSongsText();
QString DeleteSetText();
QString SaveChangesText();
QString ReplaceChangedFileText();
QString LoadFailedText();

} // namespace TriviaEditorQuestions

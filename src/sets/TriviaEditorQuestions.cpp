#include "sets/TriviaEditorQuestions.h"

#include "core/GlobalMethods.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace TriviaEditorQuestions {

namespace {

Hook& InstalledHook()
{
    static Hook hook;
    return hook;
}

QString Paragraphs(const QString& first, const QString& second)
{
    return first + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine() + second;
}

// A box over the editor, window-modal so that other windows stay usable.
void Prepare(QMessageBox& box, QWidget* editor, QMessageBox::Icon icon, const QString& text)
{
    box.setIcon(icon);
    box.setWindowTitle(QString());
    box.setTextFormat(Qt::PlainText);
    const qsizetype split = text.indexOf(GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine());
    if (split < 0) {
        box.setText(text);
    } else {
        box.setText(text.left(split));
        box.setInformativeText(text.mid(split + 2 * GlobalMethods::EndOfLine().size()));
    }
    if (editor != nullptr)
        box.setWindowModality(Qt::WindowModal);
}

bool AskYesNo(QWidget* editor, QMessageBox::Icon icon, const QString& text)
{
    if (InstalledHook())
        return InstalledHook()(text) == Answer::Yes;
    QMessageBox box(editor);
    Prepare(box, editor, icon, text);
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

// Over the editor once it is on screen; centred on its screen before.
void ShowLoadFailedBox(QWidget* editor)
{
    QMessageBox box(editor);
    Prepare(box, nullptr, QMessageBox::Warning, LoadFailedText());
    box.addButton(QMessageBox::Ok);
    if (editor == nullptr || !editor->isVisible()) {
        const QScreen* screen = editor != nullptr ? editor->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            box.adjustSize();
            box.move(screen->availableGeometry().center() - box.rect().center());
        }
    }
    box.exec();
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

QString LoadFailedText()
{
    return Paragraphs(QStringLiteral("Failed to load configuration file."),
        QStringLiteral("This file will be re-created when you save this trivia set."));
}

bool AskRemoveSongs(QWidget* editor)
{
    return AskYesNo(editor, QMessageBox::Question, RemoveSongsText());
}

bool AskDeleteSet(QWidget* editor)
{
    return AskYesNo(editor, QMessageBox::Critical, DeleteSetText());
}

Answer AskSaveChanges(QWidget* editor)
{
    if (InstalledHook()) {
        const Answer answer = InstalledHook()(SaveChangesText());
        return answer == Answer::Save || answer == Answer::DontSave ? answer : Answer::Cancel;
    }
    QMessageBox box(editor);
    Prepare(box, editor, QMessageBox::Warning, SaveChangesText());
    QPushButton* save = box.addButton(QStringLiteral("&Save"), QMessageBox::AcceptRole);
    QPushButton* dontSave = box.addButton(QStringLiteral("&Don't Save"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Answer::Save;
    if (box.clickedButton() == dontSave)
        return Answer::DontSave;
    return Answer::Cancel;
}

void ShowLoadFailed(QWidget* editor)
{
    if (InstalledHook()) {
        InstalledHook()(LoadFailedText());
        return;
    }
    // The editor reads its set before it shows: the box waits for it, so as
    // not to open over nothing at the screen's corner.
    if (editor != nullptr && !editor->isVisible()) {
        QTimer::singleShot(0, editor, [editor] { ShowLoadFailedBox(editor); });
        return;
    }
    ShowLoadFailedBox(editor);
}

void SetHookForTesting(Hook hook)
{
    InstalledHook() = std::move(hook);
}

} // namespace TriviaEditorQuestions

// The trivia-set editor as the start routine wires it: a set handed to the
// program opens in one editor per folder, New Trivia Set and Open Trivia
// Set open their set in it, and quitting with unsaved changes asks first.
#include "ShellFixture.h"
#include "ShellWindows.h"

#include "app/App.h"
#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/ShellWiring.h"
#include "app/Startup.h"
#include "app/menuMain.h"
#include "sets/TriviaEditorQuestions.h"
#include "sets/TriviaSongListbox.h"
#include "sets/wndNewTriviaSet.h"
#include "sets/wndTriviaEditor.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/CrossToolbarVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/wndCustomizeToolbar.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {

using Answer = TriviaEditorQuestions::Answer;

QList<wndTriviaEditor*> OpenEditors()
{
    return ShellWindows::Open<wndTriviaEditor>();
}

class TriviaEditorWiringTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ShellWiring::Install();
        TriviaEditorQuestions::SetHookForTesting([this](const QString& text) {
            questions.append(text);
            return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
        });
        ASSERT_TRUE(Startup::LoadEssentials());
        ASSERT_TRUE(Startup::StandardInitialize(true, true));
        messages.clear();
    }

    void TearDown() override
    {
        // Closing everything at the end drops the edits without a question.
        for (wndTriviaEditor* editor : OpenEditors())
            editor->SetContentsChanged(false);
        App::SetSelectFolderForTesting({});
        TriviaEditorQuestions::SetHookForTesting({});
        ShellFixture::TearDown();
    }

    QStringList questions;
    QList<Answer> answers;
};

TEST_F(TriviaEditorWiringTest, ASetOpensInOneEditorPerFolderWhicheverWayItIsNamed)
{
    const QString folder = MakeFolder(QStringLiteral("Sets/Quiz"), true, true);
    App::Instance()->Event_OpenDocument(folder);
    ASSERT_EQ(OpenEditors().size(), 1);
    wndTriviaEditor* editor = OpenEditors().first();
    EXPECT_EQ(editor->SetFolder(), QFileInfo(folder).canonicalFilePath());
    EXPECT_TRUE(editor->xToolbar()->Visible());

    ASSERT_TRUE(QFile::link(folder, QDir(temp.path()).filePath(QStringLiteral("Link"))));
    App::Instance()->Event_OpenDocument(QDir(temp.path()).filePath(QStringLiteral("Link")));
    App::Instance()->Event_OpenDocument(folder + QStringLiteral("/../Quiz"));
    EXPECT_EQ(OpenEditors(), QList<wndTriviaEditor*>{editor});

    App::Instance()->Event_OpenDocument(MakeFolder(QStringLiteral("Sets/Other"), true, true));
    EXPECT_EQ(OpenEditors().size(), 2);
    EXPECT_TRUE(messages.isEmpty());

    // The two are told apart by their sets' names; the Window menu shows no
    // unsaved-changes placeholder, whether or not a set has changes.
    editor->SetContentsChanged(true);
    ProgramEntry::Router()->RunEnablingPass();
    QStringList entries;
    menuMain* bar = menuMain::Get();
    for (int i = 1; i < bar->WindowArrayCount(); ++i) {
        if (const QString text = bar->Item(MenuCommandVLX::WindowArray, i)->text(); text.startsWith("Trivia Editor"))
            entries.append(text);
    }
    entries.sort();
    EXPECT_EQ(entries,
        QStringList({QStringLiteral("Trivia Editor \u2014 Other"), QStringLiteral("Trivia Editor \u2014 Quiz")}));
}

TEST_F(TriviaEditorWiringTest, CustomizeToolbarOpensTheSheetOnTheFrontEditor)
{
    App::Instance()->Event_OpenDocument(MakeFolder(QStringLiteral("Sets/Quiz"), true, true));
    ASSERT_EQ(OpenEditors().size(), 1);
    wndTriviaEditor* editor = OpenEditors().first();
    QApplication::setActiveWindow(editor);
    ShellWindows::Choose(MenuCommandVLX::ViewCustomizeToolbar);
    wndCustomizeToolbar* sheet = editor->findChild<wndCustomizeToolbar*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->IncludeInWindowMenu);
    QApplication::setActiveWindow(sheet);
    ProgramEntry::Router()->RunEnablingPass();
    EXPECT_FALSE(menuMain::Get()->Item(MenuCommandVLX::ViewCustomizeToolbar)->isEnabled()) << "the sheet is in front";
}

TEST_F(TriviaEditorWiringTest, NewAndOpenTriviaSetOpenTheirSetInAnEditor)
{
    ShellWindows::Choose(MenuCommandVLX::GameNewTriviaSet);
    wndNewTriviaSet* create = nullptr;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* found = qobject_cast<wndNewTriviaSet*>(window); found != nullptr && !found->bClosedForSure)
            create = found;
    }
    ASSERT_NE(create, nullptr);
    create->txtName()->setText(QStringLiteral("Quiz Night"));
    create->btnCreate()->click();
    ASSERT_EQ(OpenEditors().size(), 1);
    EXPECT_EQ(QFileInfo(OpenEditors().first()->SetFolder()).fileName(), QStringLiteral("Quiz Night"));
    EXPECT_EQ(OpenEditors().first()->lstSongs()->ListCount(), 0);

    const QString other = MakeFolder(QStringLiteral("Elsewhere/Party"), true, true);
    App::SetSelectFolderForTesting([other] { return other; });
    ShellWindows::Choose(MenuCommandVLX::GameOpenTriviaSet);
    ASSERT_EQ(OpenEditors().size(), 2);
    EXPECT_EQ(OpenEditors().first()->SetFolder(), QFileInfo(other).canonicalFilePath()) << "it comes to the front";
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TriviaEditorWiringTest, QuittingWithUnsavedChangesAsksAndCancelKeepsTheProgramAndTheEdits)
{
    App::Instance()->Event_OpenDocument(MakeFolder(QStringLiteral("Quiz"), true, true));
    ASSERT_EQ(OpenEditors().size(), 1);
    wndTriviaEditor* editor = OpenEditors().first();
    CNLSong song;
    song.SongName = QStringLiteral("Unsaved");
    editor->AddSongRow(song);
    editor->SetContentsChanged(true);

    answers = {Answer::Cancel};
    EXPECT_FALSE(App::Instance()->Quit(0));
    EXPECT_EQ(questions, QStringList{TriviaEditorQuestions::SaveChangesText()});
    ASSERT_EQ(OpenEditors(), QList<wndTriviaEditor*>{editor});
    EXPECT_TRUE(editor->ContentsChanged());
    EXPECT_EQ(editor->lstSongs()->Cell(0, 0), QStringLiteral("Unsaved"));

    answers = {Answer::DontSave};
    EXPECT_TRUE(App::Instance()->Quit(0));
    EXPECT_TRUE(OpenEditors().isEmpty());
}

} // namespace

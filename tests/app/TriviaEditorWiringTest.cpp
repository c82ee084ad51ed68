// The trivia-set editor as the start routine wires it: a set handed to the
// program opens in one editor per folder, New Trivia Set and Open Trivia
// Set open their set in it, and quitting with unsaved changes asks first.
#include "ShellWindows.h"
#include "StartedShellFixture.h"

#include "app/App.h"
#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/menuMain.h"
#include "game/wndGameSetup.h"
#include "sets/TriviaEditorQuestions.h"
#include "sets/TriviaSongListbox.h"
#include "sets/wndNewTriviaSet.h"
#include "sets/wndTriviaEditor.h"
#include "support/WaitFor.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/wndCustomizeToolbar.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMargins>
#include <QtCore/QStandardPaths>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {

QList<wndTriviaEditor*> OpenEditors()
{
    // The tests treat the first entry as the frontmost editor and later entries as ones behind it.
    return ShellWindows::Open<wndTriviaEditor>();
}

// Game ▸ New Trivia Set..., and the window it opened.
wndNewTriviaSet* ChooseNewTriviaSet()
{
    ShellWindows::Choose(MenuCommandVLX::GameNewTriviaSet);
    // Every listed New Trivia Set window is checked, and the last one not yet closed for sure is
    // kept. Windows already closing are skipped; nullptr means none was open.
    wndNewTriviaSet* create = nullptr;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* found = qobject_cast<wndNewTriviaSet*>(window); found != nullptr && !found->bClosedForSure)
            create = found;
    }
    return create;
}

class TriviaEditorWiringTest : public StartedShellFixture
{
protected:
    // The changed flags are cleared first, so the editors the base teardown closes ask no
    // question.
    void TearDown() override
    {
        // Closing everything at the end drops the edits without a question.
        for (wndTriviaEditor* editor : OpenEditors())
            editor->SetContentsChanged(false);
        StartedShellFixture::TearDown();
    }
};

TEST_F(TriviaEditorWiringTest, ASetOpensInOneEditorPerFolderWhicheverWayItIsNamed)
{
    const QString folder = MakeFolder(QStringLiteral("Sets/Quiz"), true, true);
    // Event_OpenDocument is the path by which a folder handed to the program reaches it.
    App::Instance()->Event_OpenDocument(folder);
    ASSERT_EQ(OpenEditors().size(), 1);
    wndTriviaEditor* editor = OpenEditors().first();
    // The editor keeps the canonical form of the folder's path.
    EXPECT_EQ(editor->SetFolder(), QFileInfo(folder).canonicalFilePath());
    EXPECT_TRUE(editor->xToolbar()->Visible());

    // A link to the folder and a path through ".." both resolve to the same canonical folder. So
    // neither of them opens a second editor, and the list still holds just the first.
    ASSERT_TRUE(QFile::link(folder, QDir(temp.path()).filePath(QStringLiteral("Link"))));
    App::Instance()->Event_OpenDocument(QDir(temp.path()).filePath(QStringLiteral("Link")));
    App::Instance()->Event_OpenDocument(folder + QStringLiteral("/../Quiz"));
    EXPECT_EQ(OpenEditors(), QList<wndTriviaEditor*>{editor});

    // A different folder does get an editor of its own.
    App::Instance()->Event_OpenDocument(MakeFolder(QStringLiteral("Sets/Other"), true, true));
    EXPECT_EQ(OpenEditors().size(), 2);
    EXPECT_TRUE(messages.isEmpty());

    // The two are told apart by their sets' names; the Window menu shows no
    // unsaved-changes placeholder, whether or not a set has changes.
    editor->SetContentsChanged(true);
    // The enabling pass brings the menu items up to date before their text is read.
    ProgramEntry::Router()->RunEnablingPass();
    QStringList entries;
    menuMain* bar = menuMain::Get();
    // Items are read from index 1 up to WindowArrayCount() - 1. Only those starting "Trivia
    // Editor" are kept.
    for (int i = 1; i < bar->WindowArrayCount(); ++i) {
        if (const QString text = bar->Item(MenuCommandVLX::WindowArray, i)->text(); text.startsWith("Trivia Editor"))
            entries.append(text);
    }
    // Sorting makes the comparison independent of the order the windows are listed in.
    entries.sort();
    EXPECT_EQ(entries,
        QStringList({QStringLiteral("Trivia Editor \u2014 Other"), QStringLiteral("Trivia Editor \u2014 Quiz")}));
}

TEST_F(TriviaEditorWiringTest, DeleteSetOfASetOpenedThroughALinkDeletesTheLinkOnly)
{
    // The link is put in the program's Trivia Sets folder under the generic data location, while
    // the set itself stays outside it.
    const QString sets = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                             .filePath(QStringLiteral("app.cantrelo.Cantrelo/Trivia Sets"));
    ASSERT_TRUE(QDir().mkpath(sets));
    const QString outside = MakeFolder(QStringLiteral("Elsewhere/Quiz"), true, true);
    // A media file in the target folder lets the test show that deleting through the link leaves
    // the target's contents alone.
    QFile song(QDir(outside).filePath(QStringLiteral("media/song.mp3")));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write("theme");
    song.close();
    const QString link = QDir(sets).filePath(QStringLiteral("Quiz"));
    ASSERT_TRUE(QFile::link(outside, link));

    // The file panel answers with the link's path, so Open Trivia Set opens the set through the
    // link.
    AnswerFilePanels([link] { return link; });
    ShellWindows::Choose(MenuCommandVLX::GameOpenTriviaSet);
    ASSERT_EQ(OpenEditors().size(), 1);
    wndTriviaEditor* editor = OpenEditors().first();
    // "Yes" answers the single delete question, as the count of questions confirms.
    answers = {QStringLiteral("Yes")};
    editor->ToolbarHandleClickVLX(QStringLiteral("btnDeleteSet"));
    EXPECT_EQ(questions.size(), 1);
    // The editor may close after the click returns, so the test waits for the list to empty.
    CANTRELO_WAIT_TRUE(OpenEditors().isEmpty());
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the link is gone";
    EXPECT_FALSE(QFileInfo::exists(link));
    EXPECT_TRUE(QFileInfo::exists(QDir(outside).filePath(QStringLiteral("setup.xml")))) << "what it named stays";
    EXPECT_TRUE(QFileInfo::exists(song.fileName()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(TriviaEditorWiringTest, CustomizeToolbarOpensTheSheetOnTheFrontEditor)
{
    App::Instance()->Event_OpenDocument(MakeFolder(QStringLiteral("Sets/Quiz"), true, true));
    ASSERT_EQ(OpenEditors().size(), 1);
    wndTriviaEditor* editor = OpenEditors().first();
    // The editor is made active so Customize Toolbar acts on it. The sheet is then found as the
    // editor's child.
    QApplication::setActiveWindow(editor);
    ShellWindows::Choose(MenuCommandVLX::ViewCustomizeToolbar);
    wndCustomizeToolbar* sheet = editor->findChild<wndCustomizeToolbar*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->IncludeInWindowMenu);
    // With the sheet in front, the enabling pass disables Customize Toolbar, so a second sheet
    // cannot be asked for.
    QApplication::setActiveWindow(sheet);
    ProgramEntry::Router()->RunEnablingPass();
    EXPECT_FALSE(menuMain::Get()->Item(MenuCommandVLX::ViewCustomizeToolbar)->isEnabled()) << "the sheet is in front";
}

TEST_F(TriviaEditorWiringTest, NewAndOpenTriviaSetOpenTheirSetInAnEditor)
{
    wndNewTriviaSet* create = ChooseNewTriviaSet();
    ASSERT_NE(create, nullptr);
    // The typed name becomes the new set's folder name, and the new set starts with no songs.
    create->txtName()->setText(QStringLiteral("Quiz Night"));
    create->btnCreate()->click();
    ASSERT_EQ(OpenEditors().size(), 1);
    EXPECT_EQ(QFileInfo(OpenEditors().first()->SetFolder()).fileName(), QStringLiteral("Quiz Night"));
    EXPECT_EQ(OpenEditors().first()->lstSongs()->ListCount(), 0);

    const QString other = MakeFolder(QStringLiteral("Elsewhere/Party"), true, true);
    // The file panel answers with the second folder, which then opens in a second editor ahead of
    // the first.
    AnswerFilePanels([other] { return other; });
    ShellWindows::Choose(MenuCommandVLX::GameOpenTriviaSet);
    ASSERT_EQ(OpenEditors().size(), 2);
    EXPECT_EQ(OpenEditors().first()->SetFolder(), QFileInfo(other).canonicalFilePath()) << "it comes to the front";
    EXPECT_TRUE(messages.isEmpty());
}

// New and Open Trivia Set open each editor, title bar included, wholly
// inside the available area: on a TV at scale 1, 1.5 and 2 (where the
// editor's design is taller than the screen) and beside other editors.
TEST_F(TriviaEditorWiringTest, EditorsOpenWhollyInsideTheAvailableArea)
{
    constexpr int titleBar = 24;
    // geometry() leaves out the frame, so each check below extends a rectangle upward by titleBar
    // to include the title bar.
    services.System.Window.Frame = QMargins(0, titleBar, 0, 0);
    const struct
    {
        const char* name;
        QSize logical;
        qreal scale;
    } cases[] = {
        {"scale 1", QSize(1920, 1080), 1.0},
        {"scale 1.5", QSize(1280, 720), 1.5},
        {"scale 2", QSize(960, 540), 2.0},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect screen(QPoint(0, 0), c.logical);
        // The available area leaves out 27 points at the top. At scale 2 it runs from y 27 down to
        // y 539, which is 513 points tall.
        const QRect area = screen.adjusted(0, 27, 0, 0);
        services.System.Window.Screens = QList<WindowMetricsVLX::ScreenVLX>{{screen, area, c.scale, nullptr}};
        // Installing the services again makes the new screen list take effect before the windows
        // open.
        Composition::Install(services);
        wndNewTriviaSet* create = ChooseNewTriviaSet();
        ASSERT_NE(create, nullptr);
        EXPECT_TRUE(area.contains(create->geometry().adjusted(0, -titleBar, 0, 0))) << "the New Trivia Set window";
        // The counter gives each pass new names ("Quiz 1", "Party 1", and so on), so each pass
        // creates and opens sets that are not open yet.
        create->txtName()->setText(QStringLiteral("Quiz ") + QString::number(++made));
        create->btnCreate()->click();
        const QString other = MakeFolder(QStringLiteral("Elsewhere/Party ") + QString::number(made), true, true);
        AnswerFilePanels([other] { return other; });
        ShellWindows::Choose(MenuCommandVLX::GameOpenTriviaSet);
        // Both the created editor and the opened one are checked, so an editor placed beside
        // another must fit too.
        for (const wndTriviaEditor* editor : OpenEditors()) {
            const QRect frame = editor->geometry().adjusted(0, -titleBar, 0, 0);
            EXPECT_TRUE(area.contains(frame))
                << QFileInfo(editor->SetFolder()).fileName().toStdString() << " at " << frame.x() << "," << frame.y()
                << " " << frame.width() << "x" << frame.height();
        }
        // Clearing the flags before closing keeps the close from asking anything. The next scale
        // then starts with no editors open.
        for (wndTriviaEditor* editor : OpenEditors()) {
            editor->SetContentsChanged(false);
            editor->close();
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(TriviaEditorWiringTest, QuittingWithUnsavedChangesAsksAndCancelKeepsTheProgramAndEveryWindow)
{
    App::Instance()->Event_OpenDocument(MakeFolder(QStringLiteral("Quiz"), true, true));
    ASSERT_EQ(OpenEditors().size(), 1);
    wndTriviaEditor* editor = OpenEditors().first();
    CNLSong song;
    song.SongName = QStringLiteral("Unsaved");
    editor->AddSongRow(song);
    editor->SetContentsChanged(true);
    // The New Game window, behind the editor, would close first.
    const QList<WindowVLX*> before = WindowListVLX::Windows();
    ASSERT_EQ(ShellWindows::Open<wndGameSetup>().size(), 1);

    answers = {QStringLiteral("Cancel")};
    // Quit(0) returns false when an answer cancels it, and only the save-changes question is
    // asked.
    EXPECT_FALSE(App::Instance()->Quit(0));
    EXPECT_EQ(questions, QStringList{TriviaEditorQuestions::SaveChangesText()});
    ASSERT_EQ(OpenEditors(), QList<wndTriviaEditor*>{editor});
    EXPECT_TRUE(editor->ContentsChanged());
    EXPECT_EQ(editor->lstSongs()->Model().Text(0, 0), QStringLiteral("Unsaved"));
    EXPECT_EQ(WindowListVLX::Windows(), before) << "no window was closed";
    EXPECT_EQ(ShellWindows::Open<wndGameSetup>().size(), 1);

    // "Don't Save" lets the same quit go ahead, and every editor closes.
    answers = {QStringLiteral("Don't Save")};
    EXPECT_TRUE(App::Instance()->Quit(0));
    EXPECT_TRUE(OpenEditors().isEmpty());
}

// "Don't Save" holds for the quit it answered only: when a later editor
// cancels that quit, closing the first still asks.
TEST_F(TriviaEditorWiringTest, AnEditorThatAgreedToAQuitThatWasCancelledAsksAgainOnClosing)
{
    // Front is opened last, so it is the first entry and back the second.
    App::Instance()->Event_OpenDocument(MakeFolder(QStringLiteral("Back"), true, true));
    App::Instance()->Event_OpenDocument(MakeFolder(QStringLiteral("Front"), true, true));
    const QList<wndTriviaEditor*> editors = OpenEditors();
    ASSERT_EQ(editors.size(), 2);
    QPointer<wndTriviaEditor> front = editors.at(0);
    QPointer<wndTriviaEditor> back = editors.at(1);
    for (wndTriviaEditor* editor : editors)
        editor->SetContentsChanged(true);

    // Answers are used in the order questions are asked. Two questions show that both editors were
    // asked before "Cancel" stopped the quit.
    answers = {QStringLiteral("Don't Save"), QStringLiteral("Cancel")};
    EXPECT_FALSE(App::Instance()->Quit(0));
    EXPECT_EQ(questions.size(), 2);
    ASSERT_TRUE(back && front);
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(back->ContentsChanged());

    // Questions are cleared so that only the question asked by closing back is counted. "Cancel"
    // then keeps back open.
    questions.clear();
    answers = {QStringLiteral("Cancel")};
    back->close();
    EXPECT_EQ(questions, QStringList{TriviaEditorQuestions::SaveChangesText()});
    EXPECT_TRUE(back && back->isVisible());
}

} // namespace

// Media in the trivia-set editor, through its buttons, the file panel and
// drops on its song list: songs added from real audio files, a song given a
// new file, what is refused, and an editor closed while a copy runs.
#include "TriviaEditorFixture.h"

#include "MediaTestSupport.h"
#include "sets/MediaCopyJob.h"
#include "sets/MediaImportRules.h"
#include "sets/SongMediaImporter.h"
#include "sets/TriviaSongListbox.h"
#include "sets/wndTriviaEditor.h"
#include "support/WaitFor.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/windows/FilePanels.h"

#include <QtCore/QMimeData>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <atomic>

namespace {

// Runs the editor's media paths without a person: every file panel takes its answer from a queue
// of paths, and Drop sends drag events straight to the song list.
class wndTriviaEditorMediaTest : public TriviaEditorFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first so the fixture's state exists before the panel runner, which
        // uses it, is installed.
        TriviaEditorFixture::SetUp();
        // Every file panel takes the next queued answer: a path, or empty to cancel.
        FolderItemExtension::SetPanelRunner([this](QFileDialog& panel) {
            // Each panel's title is kept so a test can check which panel the button opened.
            panelTitles.append(panel.windowTitle());
            const QString chosen = chooses.isEmpty() ? QString() : chooses.takeFirst();
            // The answer is queued on a zero-delay timer tied to the panel, so it runs inside the
            // modal loop started below and is dropped if the panel is destroyed first.
            QTimer::singleShot(0, &panel, [&panel, chosen] {
                if (chosen.isEmpty()) {
                    // An empty path, which is also what an empty queue gives, rejects the panel
                    // just as Cancel would.
                    panel.reject();
                    return;
                }
                panel.setDirectory(QFileInfo(chosen).absolutePath());
                panel.selectFile(QFileInfo(chosen).fileName());
                static_cast<QDialog&>(panel).accept(); // QFileDialog::accept checks the choice
            });
            return FolderItemExtension::RunPanelModally(panel);
        });
    }

    void TearDown() override
    {
        // Both hooks are cleared before the base tear-down so no later test runs with a runner
        // that refers to this fixture.
        FolderItemExtension::SetPanelRunner({});
        MediaCopyJob::SetPieceHookForTesting({});
        TriviaEditorFixture::TearDown();
    }

    QString Audio(const QString& relative, int milliseconds = 200)
    {
        // Writes a WAV of the given length, 200 ms by default, under the scratch folder's "in/"
        // and returns its path.
        return MediaTest::Write(scratch.filePath(QStringLiteral("in/") + relative), MediaTest::WavBytes(milliseconds));
    }

    // Waits until the editor's media requests are done.
    static ::testing::AssertionResult Settle(wndTriviaEditor& editor)
    {
        // With no importer there is nothing to wait for, so this fails at once rather than after
        // the timeout.
        SongMediaImporter* importer = editor.MediaImporter();
        if (importer == nullptr)
            return ::testing::AssertionFailure() << "the editor has no media importer";
        // Polls for up to 30 s until the importer is no longer busy; on timeout the failure names
        // what was awaited.
        return WaitUntil([importer] { return !importer->IsBusy(); }, 30000, "the importer to finish");
    }

    static QStringList FileNames(const wndTriviaEditor& editor)
    {
        // Collects the songs' media file names in song order, so a test can see that a song kept
        // its place when its file changed.
        QStringList names;
        for (const CNLSong& song : editor.Songs())
            names.append(song.MediaFileName);
        return names;
    }

    // Sends a drag of the items onto the song list and drops it there.
    static bool Drop(wndTriviaEditor& editor, const QStringList& items)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& item : items)
            urls.append(QUrl::fromLocalFile(item));
        mime.setUrls(urls);
        // The events go to the list's viewport, which is the widget that receives drags in a
        // scroll area.
        QWidget* viewport = editor.lstSongs()->viewport();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        // A refused drag-enter means the list would take no drop, so no drop is sent and the call
        // reports false.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return drop.isAccepted();
    }

    // chooses feeds the panel runner one path per panel; panelTitles records each panel opened.
    QStringList chooses;
    QStringList panelTitles;
};

TEST_F(wndTriviaEditorMediaTest, TheAddButtonMakesASongOfEachPlayableFileAndSaysWhyItRefusesOthers)
{
    const QString folder = MakeSet(QStringLiteral("Quiz"),
        {{QStringLiteral("taken.wav"), QStringLiteral("Taken"), {}, {}}}, {QStringLiteral("taken.wav")});
    wndTriviaEditor* editor = Open(folder);
    Select(*editor, {0});

    // The dots before the extension must survive: the new song's row reads "Take.On.Me".
    chooses = {Audio(QStringLiteral("Take.On.Me.wav"))};
    editor->btnAddSong()->Push();
    EXPECT_EQ(panelTitles, QStringList{QStringLiteral("Select a Media File")});
    ASSERT_TRUE(Settle(*editor));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Rows(*editor), QStringList({"Taken", "Take.On.Me"}));
    EXPECT_EQ(editor->SongAt(1).MediaFileName, QStringLiteral("Take.On.Me.wav"));
    ASSERT_NE(editor->SongAt(1).MediaFile, nullptr);
    // The chosen file is copied into the set's media folder byte for byte.
    EXPECT_EQ(MediaTest::Read(folder + QStringLiteral("/media/Take.On.Me.wav")), MediaTest::WavBytes());
    EXPECT_TRUE(editor->ContentsChanged());
    // The new song is appended at the end, while the first row stays selected.
    EXPECT_EQ(editor->lstSongs()->ListIndex(), 0) << "the selection stays";

    // Each refusal shows its message and changes nothing; a cancelled panel shows none.
    struct Case
    {
        QString file;
        QString message;
    };
    // "notes.wav" holds text, not audio, so it is refused as not playable. "TAKEN.WAV" differs
    // only in case from the existing song's file, so it is refused as named by a song. The empty
    // path stands for a cancelled panel, which shows no message.
    const QList<Case> cases{
        {MediaTest::Write(scratch.filePath(QStringLiteral("in/notes.wav")), "not audio at all"),
            MediaImportRules::NotPlayableMessage()},
        {Audio(QStringLiteral("TAKEN.WAV")), MediaImportRules::NamedBySongMessage()}, // a song's file
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        messages.clear();
        // Clearing the flag on each round makes any refusal that marked the set as changed show
        // up.
        editor->SetContentsChanged(false);
        chooses = {c.file};
        editor->btnAddSong()->Push();
        ASSERT_TRUE(Settle(*editor));
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(Rows(*editor).size(), 2);
        EXPECT_FALSE(editor->ContentsChanged());
    }
    // Only the accepted file reached the media folder; none of the refused files was copied.
    EXPECT_EQ(MediaTest::Items(folder + QStringLiteral("/media")), QStringList({"Take.On.Me.wav", "taken.wav"}));
}

TEST_F(wndTriviaEditorMediaTest, ChooseGivesTheSelectedSongANewFileAndKeepsItsNameAndTheOldFile)
{
    // Only old.wav is created in the media folder, so the second song, "Gone", starts with its
    // file missing.
    const QString folder = MakeSet(QStringLiteral("Quiz"),
        {{QStringLiteral("old.wav"), QStringLiteral("Theme"), QStringLiteral("hint"), {}},
            {QStringLiteral("gone.wav"), QStringLiteral("Gone"), {}, {}}},
        {QStringLiteral("old.wav")});
    wndTriviaEditor* editor = Open(folder);
    Select(*editor, {0});
    ASSERT_EQ(editor->lblFileName()->text(), QStringLiteral("old.wav"));

    chooses = {Audio(QStringLiteral("new.wav"))};
    editor->btnChoose()->click();
    ASSERT_TRUE(Settle(*editor));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(editor->lblFileName()->text(), QStringLiteral("new.wav"));
    // The song keeps its place, name and hint; only its file name changes.
    EXPECT_EQ(FileNames(*editor), QStringList({"new.wav", "gone.wav"}));
    EXPECT_EQ(Rows(*editor), QStringList({"Theme", "Gone"}));
    EXPECT_EQ(editor->SongAt(0).Hint1, QStringLiteral("hint"));
    EXPECT_TRUE(editor->ContentsChanged());
    // The replaced old.wav stays in the media folder beside the new file.
    EXPECT_EQ(MediaTest::Items(folder + QStringLiteral("/media")), QStringList({"new.wav", "old.wav"}));

    // The very file the song uses changes nothing; a song whose file was
    // missing takes the chosen one.
    editor->SetContentsChanged(false);
    // Choosing the file the song already uses from the media folder leaves the set unchanged.
    chooses = {folder + QStringLiteral("/media/new.wav")};
    editor->btnChoose()->click();
    ASSERT_TRUE(Settle(*editor));
    EXPECT_FALSE(editor->ContentsChanged());

    Select(*editor, {1});
    // The chosen file has the same name as the missing one, so the song "Gone" now finds its file.
    chooses = {Audio(QStringLiteral("gone.wav"))};
    editor->btnChoose()->click();
    ASSERT_TRUE(Settle(*editor));
    EXPECT_EQ(editor->lblFileName()->text(), QStringLiteral("gone.wav"));
    EXPECT_NE(editor->SongAt(1).MediaFile, nullptr);
    EXPECT_TRUE(editor->ContentsChanged());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(wndTriviaEditorMediaTest, FilesAndFoldersDroppedOnTheSongListBecomeSongs)
{
    const QString folder = MakeSet(
        QStringLiteral("Quiz"), {{QStringLiteral("a.wav"), QStringLiteral("A"), {}, {}}}, {QStringLiteral("a.wav")});
    wndTriviaEditor* editor = Open(folder);
    Select(*editor, {0});
    // The album holds a WAV at top level, one in a nested disc folder, a text file and a hidden
    // WAV.
    const QString album = scratch.filePath(QStringLiteral("in/Album"));
    Audio(QStringLiteral("Album/01.wav"));
    Audio(QStringLiteral("Album/Disc 2/02.wav"));
    MediaTest::Write(album + QStringLiteral("/cover.txt"), "text");
    MediaTest::Write(album + QStringLiteral("/.hidden.wav"), MediaTest::WavBytes());

    // The drop brings the album folder, a loose file, and "other/a.wav", whose name is already the
    // media file of song A.
    ASSERT_TRUE(Drop(*editor, {album, Audio(QStringLiteral("Single.wav")), Audio(QStringLiteral("other/a.wav"))}));
    ASSERT_TRUE(Settle(*editor));
    EXPECT_TRUE(messages.isEmpty()) << "a drop skips what it cannot take without a word";
    // The folder is walked into its subfolder, the text file and the hidden file are skipped, and
    // a.wav adds no second song. None of this shows a message.
    EXPECT_EQ(Rows(*editor), QStringList({"A", "01", "02", "Single"}));
    EXPECT_EQ(editor->lstSongs()->ListIndex(), 0);
    EXPECT_TRUE(editor->ContentsChanged());
    EXPECT_EQ(
        MediaTest::Items(folder + QStringLiteral("/media")), QStringList({"01.wav", "02.wav", "Single.wav", "a.wav"}));

    // A drop that brings nothing new leaves the editor unchanged.
    editor->SetContentsChanged(false);
    // Single.wav is already in the set, so dropping it again adds no row and marks nothing
    // changed.
    ASSERT_TRUE(Drop(*editor, {scratch.filePath(QStringLiteral("in/Single.wav"))}));
    ASSERT_TRUE(Settle(*editor));
    EXPECT_EQ(Rows(*editor).size(), 4);
    EXPECT_FALSE(editor->ContentsChanged());
}

TEST_F(wndTriviaEditorMediaTest, ClosingTheEditorMidCopyStopsTheCopyAndLeavesNothingBehind)
{
    const QString folder = MakeSet(QStringLiteral("Quiz"), {}, {});
    QPointer<wndTriviaEditor> editor = Open(folder);
    // The file is made at least kProgressFromBytes long so the importer treats it as a large copy.
    const QString big = MediaTest::Write(scratch.filePath(QStringLiteral("in/Big.wav")),
        MediaTest::WavBytesOfAtLeast(SongMediaImporter::kProgressFromBytes));
    // held lets the test wait for held.Inside() before going on; one partial file is then in the
    // media folder.
    MediaTest::HeldCopies held;
    chooses = {big};
    editor->btnAddSong()->Push();
    CANTRELO_WAIT_TRUE_FOR(held.Inside(), 30000) << "; shown: " << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(MediaTest::Items(folder + QStringLiteral("/media")).size(), 1) << "the unfinished copy";

    // The hold is let go before the close so the copy can go on and notice that the editor is
    // closing.
    held.Release();
    editor->close();
    // The close asks no save question because the copy has not yet added a song.
    EXPECT_TRUE(questions.isEmpty()) << "nothing was added yet";
    EXPECT_FALSE(IsOpen(editor));
    CANTRELO_WAIT_TRUE(editor.isNull());
    // The unfinished copy is removed from the media folder when the editor goes.
    EXPECT_TRUE(MediaTest::Items(folder + QStringLiteral("/media")).isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace

// Removing and reordering songs in the trivia-set editor, Delete Set, the
// toolbar and its stored look, and the sync sheet on the editor's songs.
#include "TriviaEditorFixture.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/SmartFolderItemVLX.h"
#include "core/WindowPrefs.h"
#include "platform/URLOpener.h"
#include "sets/TriviaEditorSyncSongs.h"
#include "sets/TriviaSetSongRemoval.h"
#include "sets/TriviaSongListbox.h"
#include "sets/wndServerSync.h"
#include "sets/wndTriviaEditor.h"
#include "support/WaitFor.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/MenuPopupVLX.h"
#include "ui/toolbar/NSToolbarItemVLX.h"
#include "ui/toolbar/NSToolbarVLX.h"
#include "ui/toolbar/ToolbarConfigurationVLX.h"
#include "ui/toolbar/ToolbarItemListVLX.h"
#include "ui/toolbar/wndCustomizeToolbar.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

// Tests the song list and the window around it: removal and the files it deletes, reordering,
// Delete Set, the toolbar and its stored look, and the sync interface. Tear-down clears the menu
// and URL hooks the tests install.
class wndTriviaEditorSongsTest : public TriviaEditorFixture
{
protected:
    void TearDown() override
    {
        MenuPopupVLX::SetRunner({});
        URLOpener::SetOpener({});
        TriviaEditorFixture::TearDown();
    }

    // Four songs a to d with their files; d shares its file with b by name.
    QString FourSongSet()
    {
        // No "B.WAV" is written, so D finds its file only through a case-blind match with b.wav.
        return MakeSet(QStringLiteral("Quiz"),
            {{QStringLiteral("a.wav"), QStringLiteral("A"), {}, {}},
                {QStringLiteral("b.wav"), QStringLiteral("B"), {}, {}},
                {QStringLiteral("c.wav"), QStringLiteral("C"), {}, {}},
                {QStringLiteral("B.WAV"), QStringLiteral("D"), {}, {}}},
            {QStringLiteral("a.wav"), QStringLiteral("b.wav"), QStringLiteral("c.wav")});
    }

    static QStringList Media(const QString& folder)
    {
        // QDir::System is included so entries that are not regular files, such as links, are
        // listed too, sorted by name.
        return QDir(folder + QStringLiteral("/media")).entryList(QDir::Files | QDir::System, QDir::Name);
    }

    static CNLSong SongWithFile(const QString& path)
    {
        CNLSong song;
        song.MediaFileName = QFileInfo(path).fileName();
        // Builds a song holding both a file name and a file reference, as an editor's songs do
        // once read.
        song.MediaFile = SmartFolderItemVLX::Create(QFileInfo(path));
        return song;
    }
};

TEST_F(wndTriviaEditorSongsTest, RemovingAsksFirstAndDeletesOnlyFilesNoSongThatStaysUses)
{
    const QString folder = FourSongSet();
    wndTriviaEditor* editor = Open(folder);

    Select(*editor, {0});
    // With no answer queued, the question is not answered Yes, so the song stays.
    editor->btnDeleteSong()->Push();
    EXPECT_EQ(questions, QStringList{TriviaEditorQuestions::RemoveSongsText()});
    EXPECT_EQ(Rows(*editor).size(), 4) << "No removes nothing";
    EXPECT_FALSE(editor->ContentsChanged());

    // Backspace in the list: b goes but its file stays for d; a and its file go.
    Select(*editor, {0, 1});
    answers = {QStringLiteral("Yes")};
    // Backspace in the list removes like the button does, after the same question.
    QTest::keyClick(editor->lstSongs(), Qt::Key_Backspace);
    EXPECT_EQ(Rows(*editor), QStringList({"C", "D"}));
    // a.wav is deleted with A; b.wav stays because D still uses it by name; c.wav is untouched.
    EXPECT_EQ(Media(folder), QStringList({"b.wav", "c.wav"}));
    EXPECT_TRUE(editor->ContentsChanged());
    // After the removal no row is selected, so the delete button is disabled.
    EXPECT_EQ(editor->lstSongs()->SelCount(), 0);
    EXPECT_FALSE(editor->btnDeleteSong()->isEnabled());
    EXPECT_TRUE(messages.isEmpty());

    // Delete with nothing selected still asks, and Yes changes nothing.
    editor->SetContentsChanged(false);
    answers = {QStringLiteral("Yes")};
    QTest::keyClick(editor->lstSongs(), Qt::Key_Delete);
    // Three questions so far: the first refusal, the Backspace removal and this Delete.
    EXPECT_EQ(questions.size(), 3);
    EXPECT_EQ(Rows(*editor).size(), 2);
    EXPECT_FALSE(editor->ContentsChanged());

    // Closed unsaved, the removed songs come back without their files.
    answers = {QStringLiteral("Don't Save")};
    delete editor;
    editor = Open(folder);
    EXPECT_EQ(Rows(*editor), QStringList({"A", "B", "C", "D"}));
    EXPECT_TRUE(editor->SongAt(0).MediaFile == nullptr);
    EXPECT_TRUE(editor->SongAt(1).MediaFile != nullptr);
}

// Only a file directly in the media folder that no remaining song uses.
TEST_F(wndTriviaEditorSongsTest, TheFileARemovedSongMayDelete)
{
    const QString folder =
        MakeSetWithSetup(QStringLiteral("Set"), "<root/>", {QStringLiteral("mine.wav"), QStringLiteral("shared.wav")});
    QDir().mkpath(folder + QStringLiteral("/media/sub"));
    QDir().mkpath(scratch.filePath(QStringLiteral("outside")));
    for (const QString& path :
        {folder + QStringLiteral("/media/sub/deep.wav"), scratch.filePath(QStringLiteral("outside/song.wav"))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // link.wav in the media folder points at a file outside the set.
    ASSERT_TRUE(
        QFile::link(scratch.filePath(QStringLiteral("outside/song.wav")), folder + QStringLiteral("/media/link.wav")));
    const QString media = folder + QStringLiteral("/media/");
    CNLSong byName;
    // This song carries only a file name, differing in case from shared.wav, with no file
    // reference.
    byName.MediaFileName = QStringLiteral("SHARED.wav");

    const struct
    {
        const char* name;
        CNLSong removed;
        QList<CNLSong> remaining;
        QString deleted;
    } cases[] = {
        {"its own file", SongWithFile(media + "mine.wav"), {}, media + "mine.wav"},
        {"a file another song names", SongWithFile(media + "shared.wav"), {byName}, {}},
        {"a file another song refers to", SongWithFile(media + "shared.wav"), {SongWithFile(media + "shared.wav")}, {}},
        {"a file in a subfolder", SongWithFile(media + "sub/deep.wav"), {}, {}},
        {"a file outside the set", SongWithFile(scratch.filePath(QStringLiteral("outside/song.wav"))), {}, {}},
        {"a link in the media folder: the link, not its file", SongWithFile(media + "link.wav"), {},
            media + "link.wav"},
        {"no reference, only a name", byName, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = TriviaSetSongRemoval::FileToDelete(c.removed, folder, c.remaining);
        // Paths are compared in absolute form so different spellings of the same file match.
        EXPECT_EQ(QFileInfo(file).absoluteFilePath(),
            c.deleted.isEmpty() ? QString() : QFileInfo(c.deleted).absoluteFilePath());
        if (c.deleted.isEmpty()) {
            // An empty result is checked directly as well, not only through its absolute form.
            EXPECT_TRUE(file.isEmpty()) << file.toStdString();
        }
    }
}

// A song whose file is a link in the media folder: removing it deletes the
// link, never the file the link names, inside the set or out of it.
TEST_F(wndTriviaEditorSongsTest, RemovingALinkedSongDeletesTheLinkOnly)
{
    const QString folder = MakeSet(QStringLiteral("Linked"),
        {{QStringLiteral("inner.wav"), QStringLiteral("Inner"), {}, {}},
            {QStringLiteral("out.wav"), QStringLiteral("Out"), {}, {}}},
        {QStringLiteral("target.wav")});
    QDir().mkpath(scratch.filePath(QStringLiteral("outside")));
    const QString victim = scratch.filePath(QStringLiteral("outside/victim.wav"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    // inner.wav is a relative link to target.wav inside the media folder; out.wav links to a file
    // outside the set.
    ASSERT_TRUE(QFile::link(QStringLiteral("target.wav"), folder + QStringLiteral("/media/inner.wav")));
    ASSERT_TRUE(QFile::link(victim, folder + QStringLiteral("/media/out.wav")));
    wndTriviaEditor* editor = Open(folder);
    ASSERT_TRUE(editor->SongAt(0).MediaFile != nullptr) << "a link inside the set serves";

    Select(*editor, {0, 1});
    answers = {QStringLiteral("Yes")};
    QTest::keyClick(editor->lstSongs(), Qt::Key_Delete);
    EXPECT_TRUE(Rows(*editor).isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    // inner.wav no longer being a link shows that the link itself was removed.
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/media/inner.wav")).isSymLink()) << "the link is gone";
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/media/target.wav"))) << "its target stays";
    // The file outside the set that out.wav pointed to still exists.
    EXPECT_TRUE(QFileInfo::exists(victim));
}

TEST_F(wndTriviaEditorSongsTest, ADraggedRowTakesItsNewPlaceInTheNextSave)
{
    const QString folder = FourSongSet();
    wndTriviaEditor* editor = Open(folder);
    Select(*editor, {3});
    // D, the last row and selected, is dropped at the top.
    ASSERT_TRUE(editor->lstSongs()->DropSelectedRowsAt(0));
    EXPECT_EQ(Rows(*editor), QStringList({"D", "A", "B", "C"}));
    EXPECT_EQ(editor->SongAt(0).MediaFileName, QStringLiteral("B.WAV")) << "the row's song moves with it";
    EXPECT_TRUE(editor->ContentsChanged());
    EXPECT_TRUE(editor->lstSongs()->Selected(0)) << "the moved row stays selected";

    Select(*editor, {});
    // With nothing selected the drop reports false and leaves the order as it was.
    EXPECT_FALSE(editor->lstSongs()->DropSelectedRowsAt(2)) << "nothing selected, nothing moves";
    ASSERT_TRUE(editor->SaveConfig());
    delete editor;
    // A reopened editor shows the order that was saved.
    EXPECT_EQ(Rows(*Open(folder)), QStringList({"D", "A", "B", "C"}));
}

TEST_F(wndTriviaEditorSongsTest, DeleteSetNeedsAnExplicitYesAndNeverFollowsALink)
{
    const QString folder = FourSongSet();
    QDir().mkpath(scratch.filePath(QStringLiteral("kept")));
    QFile keep(scratch.filePath(QStringLiteral("kept/keep.wav")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // A link inside the media folder points at a folder outside the set. Deleting the set must
    // remove the link but not the folder or its keep.wav.
    ASSERT_TRUE(QFile::link(scratch.filePath(QStringLiteral("kept")), folder + QStringLiteral("/media/linked")));
    QPointer<wndTriviaEditor> editor = Open(folder);
    Select(*editor, {0});
    // The unsaved edit would normally bring the save question on closing; the Yes path below
    // closes without it.
    editor->txtHint1()->setText(QStringLiteral("unsaved"));

    // No, a box closed without a button, and Escape (the cancel button).
    for (const QStringList& answer : {QStringList{QStringLiteral("No")}, QStringList{QString()}, QStringList()}) {
        answers = answer;
        editor->ToolbarHandleClickVLX(QStringLiteral("btnDeleteSet"));
        EXPECT_TRUE(IsOpen(editor));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/setup.xml")));
    }
    EXPECT_EQ(questions.size(), 3);
    EXPECT_EQ(questions.first(), TriviaEditorQuestions::DeleteSetText());

    answers = {QStringLiteral("Yes")};
    editor->ToolbarHandleClickVLX(QStringLiteral("btnDeleteSet"));
    // Four questions in all confirms that no save question followed the Yes.
    EXPECT_FALSE(IsOpen(editor)) << "closed without the save question";
    EXPECT_EQ(questions.size(), 4);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo::exists(scratch.filePath(QStringLiteral("kept/keep.wav"))));
    // The set lists reload once so they drop the deleted set.
    EXPECT_EQ(reloads, 1) << "the New Game lists drop the set";
    EXPECT_TRUE(messages.isEmpty());

    // A set removed behind the program's back: the editor just closes.
    const QString gone = MakeSet(QStringLiteral("Gone"), {}, {});
    editor = Open(gone);
    // The folder is removed outside the editor before DeleteSet, which then closes the editor
    // without any message.
    QDir(gone).removeRecursively();
    answers = {QStringLiteral("Yes")};
    editor->DeleteSet();
    EXPECT_FALSE(IsOpen(editor));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(wndTriviaEditorSongsTest, TheToolbarKeepsItsLookAndVisibilityForTheNextEditor)
{
    const QString folder = MakeSet(QStringLiteral("Quiz"), {}, {});
    QPointer<wndTriviaEditor> editor = Open(folder);
    CrossToolbarVLX* toolbar = editor->xToolbar();
    EXPECT_TRUE(toolbar->Visible());
    // A new editor starts its toolbar at view mode 1 and view size 1; the menu below moves both to
    // 2.
    EXPECT_EQ(toolbar->ViewMode(), 1);
    EXPECT_EQ(toolbar->ViewSize(), 1);
    QStringList identifiers;
    for (const CrossToolbarItemVLX& item : std::as_const(toolbar->xItems))
        identifiers.append(item.Identifier);
    // Empty identifiers stand between the buttons in the default item list.
    EXPECT_EQ(
        identifiers, QStringList({"btnSave", "", "btnDeleteSet", "", "btnSyncWithServer", "", "btnDownloadSongs"}));

    // The toolbar's context menu.
    MenuPopupVLX::SetRunner([](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* item : menu.actions()) {
            if (item->text() == QLatin1String("Icon Only") || item->text() == QLatin1String("Use Small Size"))
                item->trigger();
        }
        return nullptr;
    });
    // The signal is emitted as a right-click on the toolbar would.
    Q_EMIT toolbar->xMacToolbar->customContextMenuRequested(QPoint(4, 4));
    EXPECT_EQ(toolbar->ViewMode(), 2);
    EXPECT_EQ(toolbar->ViewSize(), 2);
    EXPECT_EQ(toolbar->xMacToolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    editor->HandleMenuCommandVLX(MenuCommandVLX::ViewHideShowToolbar);
    EXPECT_FALSE(toolbar->Visible());
    editor->close();

    // After the close, the window preferences hold the hidden toolbar, which the next editor reads
    // back.
    const WindowPrefs stored = CorePreferences::GetPrefsWindowValue(PreferenceKeys::WindowTriviaEditor);
    EXPECT_FALSE(stored.ToolbarVisible);
    editor = Open(folder);
    EXPECT_FALSE(editor->xToolbar()->Visible());
    EXPECT_EQ(editor->xToolbar()->ViewMode(), 2);
    EXPECT_EQ(editor->xToolbar()->ViewSize(), 2);
    // The next editor keeps the stored toolbar state but not a stored window size; its width is
    // 600.
    EXPECT_EQ(editor->size().width(), 600) << "the stored size is not applied";
}

TEST_F(wndTriviaEditorSongsTest, CustomizeToolbarChangesTheItemsAndTheNextEditorKeepsThem)
{
    const QString folder = MakeSet(QStringLiteral("Quiz"), {}, {});
    QPointer<wndTriviaEditor> editor = Open(folder);
    // The menu items are updated before the Customize Toolbar command is sent.
    editor->Event_EnableMenuItems();
    editor->HandleMenuCommandVLX(MenuCommandVLX::ViewCustomizeToolbar);
    QPointer<wndCustomizeToolbar> sheet = editor->findChild<wndCustomizeToolbar*>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // Six items can be added to the toolbar.
    EXPECT_EQ(sheet->AllowedItemsList()->count(), 6) << "four buttons, a space and a flexible space";

    // Delete Set off the toolbar, Save to its end.
    sheet->ToolbarList()->setCurrentRow(2);
    sheet->findChild<QPushButton*>(QStringLiteral("btnRemove"))->click();
    sheet->ToolbarList()->setCurrentRow(0);
    for (int step = 0; step < 5; ++step)
        sheet->findChild<QPushButton*>(QStringLiteral("btnMoveRight"))->click();
    sheet->findChild<QPushButton*>(QStringLiteral("btnDone"))->click();
    CANTRELO_WAIT_TRUE(sheet.isNull());
    const QString space(ToolbarConfigurationVLX::SpaceItemIdentifier);
    // The second empty identifier of the default list turns out to be the flexible space.
    const QStringList kept{space, QString(ToolbarConfigurationVLX::FlexibleSpaceItemIdentifier),
        QStringLiteral("btnSyncWithServer"), space, QStringLiteral("btnDownloadSongs"), QStringLiteral("btnSave")};
    EXPECT_EQ(editor->xToolbar()->xMacToolbar->ItemIdentifiers(), kept);
    editor->close();

    editor = Open(folder);
    NSToolbarVLX* bar = editor->xToolbar()->xMacToolbar;
    EXPECT_EQ(bar->ItemIdentifiers(), kept);
    // setup.xml is removed so the file reappearing shows that the moved button's click really
    // saved.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/setup.xml")));
    // The Save button is found through its action, wherever the customizing left it.
    auto* save = qobject_cast<QToolButton*>(bar->widgetForAction(editor->xToolbar()->GetToolbarItemMac("btnSave")));
    ASSERT_NE(save, nullptr);
    save->click();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/setup.xml"))) << "the moved button still saves";
}

TEST_F(wndTriviaEditorSongsTest, SaveAndDownloadSongsFromTheToolbar)
{
    const QString folder = FourSongSet();
    wndTriviaEditor* editor = Open(folder);
    // setup.xml is removed so a Save with no unsaved change must write it again.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/setup.xml")));
    editor->ToolbarHandleClickVLX(QStringLiteral("btnSave"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/setup.xml"))) << "Save writes also when nothing changed";
    EXPECT_EQ(reloads, 1);

    QStringList opened;
    // The opener records each address and reports success, so no browser is started.
    URLOpener::SetOpener([&opened](const QString& url) {
        opened.append(url);
        return true;
    });
    editor->ToolbarHandleClickVLX(QStringLiteral("btnDownloadSongs"));
    // With no download address, nothing is opened and a single message is shown instead.
    if (wndTriviaEditor::DownloadSongsURL().isEmpty()) {
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_EQ(messages.size(), 1) << "a build without the address says so";
    } else {
        EXPECT_EQ(opened, QStringList{wndTriviaEditor::DownloadSongsURL()});
    }
}

TEST_F(wndTriviaEditorSongsTest, TheSyncChangesTheEditorsRowsAndEachCommandOpensANewSheet)
{
    wndTriviaEditor* editor = Open(FourSongSet());
    Select(*editor, {1});
    // TriviaEditorSyncSongs works on the editor's rows, which the checks below read back from the
    // editor.
    TriviaEditorSyncSongs songs(*editor);
    EXPECT_EQ(songs.Songs().size(), 4);
    songs.SetSongName(1, QStringLiteral("Bee"));
    songs.SetHints(1, QStringLiteral("h1"), QString(), QStringLiteral("h3"));
    // Row 9 does not exist among the four songs, so this call changes nothing.
    songs.SetSongName(9, QStringLiteral("nobody")); // no such row: nothing happens
    EXPECT_EQ(Rows(*editor), QStringList({"A", "Bee", "C", "D"}));
    EXPECT_EQ(editor->txtSongName()->text(), QStringLiteral("Bee")) << "the shown song follows";
    EXPECT_EQ(editor->txtHint3()->text(), QStringLiteral("h3"));
    EXPECT_FALSE(editor->ContentsChanged()) << "the sync marks the change once, at its end";
    // MarkChanged is the single call that sets the editor's changed flag for a sync.
    songs.MarkChanged();
    EXPECT_TRUE(editor->ContentsChanged());
    songs.ClearSelection();
    EXPECT_EQ(editor->lstSongs()->SelCount(), 0);

    editor->ToolbarHandleClickVLX(QStringLiteral("btnSyncWithServer"));
    editor->ToolbarHandleClickVLX(QStringLiteral("btnSyncWithServer"));
    int sheets = 0;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        // Only server-sync sheets whose wParent is this editor are counted.
        if (auto* sheet = qobject_cast<wndServerSync*>(window); sheet != nullptr && sheet->wParent == editor)
            ++sheets;
    }
    // Two clicks give two sheets, because each command opens a new one.
    EXPECT_EQ(sheets, 2);
}

} // namespace

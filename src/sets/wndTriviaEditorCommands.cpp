// The trivia-set editor's commands: removing and reordering songs, the media
// commands, the server sync, Download Songs and Delete Set.
#include "sets/wndTriviaEditor.h"

#include "core/AppHooks.h"
#include "core/GlobalMethods.h"
#include "files/FolderItemDeletion.h"
#include "files/FolderItemExtensionErrors.h"
#include "platform/DebugLog.h"
#include "platform/URLOpener.h"
#include "sets/SongMediaImporter.h"
#include "sets/TriviaEditorQuestions.h"
#include "sets/TriviaEditorSyncSongs.h"
#include "sets/TriviaSongListbox.h"
#include "sets/TriviaSongMediaRows.h"
#include "sets/wndServerSync.h"
#include "ui/windows/FilePanels.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QLabel>

namespace {

// Puts a blank line between the heading and the explanation by adding two line ends; every message
// box in these commands gets its text this way.
QString CommandMessage(const QString& heading, const QString& explanation)
{
    return heading + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine() + explanation;
}

} // namespace

// ---- Removing and reordering

void wndTriviaEditor::btnDeleteSong_Action()
{
    RemoveSelectedSongs();
}

// Looks only at the first character of the key: 8 (backspace) or 127 (delete) removes the selected
// songs, and an empty key gives code 0, which does nothing. Returns false for every key, even one
// that removed songs.
bool wndTriviaEditor::lstSongs_KeyDown(const QString& key)
{
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 8 || code == 127)
        RemoveSelectedSongs();
    return false;
}

// Moves all the selected rows, in their selection order, to newPosition in the model and ignores
// the parent row. It reports true for every drop.
bool wndTriviaEditor::lstSongs_DragReorderRows(qint32 newPosition, qint32)
{
    mSongModel.MoveRows(mSongs->SelectedSongRows(), newPosition);
    return true;
}

void wndTriviaEditor::RemoveSelectedSongs()
{
    // The question can close the window before it returns. The guard is then null and nothing is
    // removed.
    QPointer<wndTriviaEditor> self(this);
    if (!TriviaEditorQuestions::AskRemoveSongs(this) || !self)
        return;
    // Keeps assigningValues true for the whole removal. The rollback puts the old value back on
    // every return, including the early ones.
    const QScopedValueRollback removing(assigningValues, true);
    const QList<qint32> selected = mSongs->SelectedSongRows();
    const QString folder = SetFolder();
    // Last row first: the rows still to go keep their numbers.
    for (qsizetype i = selected.size() - 1; i >= 0; --i) {
        const qint32 row = selected.at(i);
        // Passes the selected rows up to and including this one. For example, with {2, 5, 7}
        // selected, row 7 gets {2, 5, 7} and row 2 gets {2}. An empty result means the row has no
        // file to delete.
        const QString file = mSongModel.FileToDelete(row, selected.mid(0, i + 1), folder);
        // A non-zero code means the file stayed. The failure is logged and reported, yet the row
        // is still removed below.
        if (!file.isEmpty() && FolderItemExtension::DeleteItemWithinVLX(file, folder) != 0) {
            DebugLog::Write(QStringLiteral("Removing a song: the file \"%1\" could not be deleted.").arg(file));
            GlobalMethods::MsgBoxVLX(CommandMessage(QStringLiteral("Failed to delete the file \"")
                                             + QFileInfo(file).fileName() + QStringLiteral("\" from the media folder."),
                                         QStringLiteral("Please remove this file manually.")),
                false, true);
            // The message box may have closed the window. Then the loop stops, and the remaining
            // rows and the change mark stay as they are.
            if (!self)
                return;
        }
        mSongModel.RemoveRow(row);
    }
    // An empty selection removes nothing and leaves the unsaved-changes mark alone.
    if (!selected.isEmpty())
        SetContentsChanged(true);
    // Rows went away under the selection: the detail page follows it now.
    lstSongs_Change();
}

// ---- Media

SongMediaImporter* wndTriviaEditor::MediaImporter()
{
    // Makes the importer once and keeps it until it is deleted. After the window has closed for
    // good, this returns null. The first callback marks unsaved changes. The second updates the
    // file label only when that row is the single selected one; for example, with row 3 alone
    // selected, new media for row 3 shows its file name at once.
    if (!mMediaImporter && !bClosedForSure) {
        auto rows = std::make_unique<TriviaSongMediaRows>(
            mSongModel, [this] { SetContentsChanged(true); },
            [this](qint32 row) {
                if (mSongs->SelCount() == 1 && mSongs->ListIndex() == row)
                    mFileName->setText(SongAt(row).MediaFileName);
            });
        // The folder is given as a function, so each use reads the set folder as it is at that
        // moment.
        mMediaImporter = new SongMediaImporter(
            std::move(rows), [this] { return SetFolder(); }, this);
    }
    return mMediaImporter;
}

void wndTriviaEditor::StopMediaImport()
{
    // When no importer exists, data() is null and the delete does nothing. The QPointer clears
    // itself, so the next MediaImporter call builds a new importer.
    delete mMediaImporter.data();
}

QString wndTriviaEditor::ChooseMediaFile()
{
    return FolderItemExtension::GetOpenFileSW(QStringLiteral("Select a Media File"), QString(), QString(), {});
}

void wndTriviaEditor::btnAddSong_Action()
{
    QPointer<wndTriviaEditor> self(this);
    const QString file = ChooseMediaFile();
    // The file dialog may have outlasted the window. The guard and an empty name both stop here.
    if (!self || file.isEmpty())
        return;
    if (SongMediaImporter* importer = MediaImporter())
        importer->AddSong(file);
}

void wndTriviaEditor::btnChoose_Action()
{
    // Choose works only with exactly one song selected.
    if (mSongs->SelCount() != 1)
        return;
    // The song is the one selected when the button was pressed, wherever
    // its row is once the file has been chosen.
    const void* song = mSongModel.RowIdentity(mSongs->ListIndex());
    QPointer<wndTriviaEditor> self(this);
    const QString file = ChooseMediaFile();
    if (!self || file.isEmpty())
        return;
    SongMediaImporter* importer = MediaImporter();
    // A row of -1 replaces nothing. This is the case with no importer or when RowOf gives -1 for
    // the song.
    const qint32 row = importer ? importer->Songs().RowOf(song) : -1;
    if (row != -1)
        importer->ReplaceMedia(row, file);
}

void wndTriviaEditor::lstSongs_DropObject(const QStringList& files)
{
    if (SongMediaImporter* importer = MediaImporter())
        importer->DropFiles(files);
}

// ---- Set commands

void wndTriviaEditor::SyncWithServer()
{
    // The sheet gets this editor both as the window it shows for and as the source of the songs to
    // sync.
    auto* sheet = new wndServerSync();
    sheet->ShowFor(this, std::make_unique<TriviaEditorSyncSongs>(*this));
}

QString wndTriviaEditor::DownloadSongsURL()
{
    // The address is fixed when the program is built, from the macro. It may be empty, and
    // DownloadSongs checks for that.
    return QStringLiteral(CANTRELO_THEME_SONGS_URL);
}

void wndTriviaEditor::DownloadSongs()
{
    const QString url = DownloadSongsURL();
    if (url.isEmpty()) {
        GlobalMethods::MsgBoxVLX(CommandMessage(QStringLiteral("No theme-song web site is known to this version."),
                                     QStringLiteral("It was built without the address of one.")),
            false, true);
        return;
    }
    URLOpener::Open(url);
}

void wndTriviaEditor::DeleteSet()
{
    // The folder is read before the question, so the set that was asked about is the one deleted.
    const QString folder = SetFolder();
    QPointer<wndTriviaEditor> self(this);
    if (!TriviaEditorQuestions::AskDeleteSet(this) || !self)
        return;
    // No copy may write into the folder while it goes.
    StopMediaImport();
    // The file info is taken after the import stopped. A folder that is empty or does not exist
    // deletes nothing and still counts as success below.
    const QFileInfo item(folder);
    if (!folder.isEmpty() && item.isSymLink()) {
        // A link that stands for the set goes; what it names stays.
        if (!QFile::remove(folder)) {
            GlobalMethods::MsgBoxVLX(CommandMessage(QStringLiteral("Failed to delete this trivia set."),
                                         FolderItemExtension::RetrieveFolderItemErrMsg(-1, true)),
                false, true);
            return;
        }
    } else if (!folder.isEmpty() && item.exists()) {
        // A non-zero code keeps the window open and its songs unchanged, with the reason shown.
        const qint32 code = FolderItemExtension::recursivelyDeleteFolder(folder);
        if (code != 0) {
            GlobalMethods::MsgBoxVLX(CommandMessage(QStringLiteral("Failed to delete this trivia set."),
                                         FolderItemExtension::RetrieveFolderItemErrMsg(code, true)),
                false, true);
            return;
        }
    }
    // Clearing the mark first means the close below asks no unsaved-changes question. The lists
    // are reloaded before the window goes.
    SetContentsChanged(false);
    AppHooks::ReloadTriviaLists();
    close();
}

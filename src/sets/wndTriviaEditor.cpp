/*
 * Runs the trivia-set editor window. Opening reads the set folder's setup file, either at once or
 * on a worker behind a progress dialog and then listed in batches. The songs live in a
 * TriviaSongModel whose changed flag drives the title's mark, and each edit writes the single
 * selected song's fields back into it. Saving first checks whether the file on disk changed since
 * it was noted. Whenever the code itself fills rows or fields it raises assigningValues with
 * QScopedValueRollback, so the edit handlers can tell those changes from the user's. Closing and
 * quitting first close this editor's sync sheets, then ask about unsaved changes.
 */
#include "sets/wndTriviaEditor.h"

#include "core/AppHooks.h"
#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PictureVLX.h"
#include "core/PreferenceKeys.h"
#include "sets/TriviaEditorQuestions.h"
#include "sets/TriviaSetFormat.h"
#include "sets/TriviaSetReadProgress.h"
#include "sets/TriviaSongListbox.h"
#include "sets/wndServerSync.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/images/ProjectImages.h"
#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/KelToolbarVLX.h"
#include "ui/toolbar/NSToolbarVLX.h"
#include "ui/toolbar/ToolbarDisplayMenuVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowPrefsVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>

#include <algorithm>

namespace {

// The page indexes of mDetails as lstSongs_Change picks them.
enum DetailPage { NoSelectionPage = 0, MultiSelectedPage = 1, SongPage = 2 };

QString Message(const QString& heading, const QString& explanation)
{
    return heading + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine() + explanation;
}

CrossToolbarItemVLX ToolbarItem(const char* identifier, const char* caption, const QImage& icon, const QImage& icon2x)
{
    // The identifier, given in Latin-1, is what ToolbarHandleClickVLX compares; both images form
    // the item's one picture.
    return CrossToolbarItemVLX(QString::fromLatin1(identifier), QString::fromLatin1(caption), QVariant(),
        std::make_shared<PictureVLX>(icon, icon2x), 0, true, false);
}

CrossToolbarItemVLX ToolbarSpace(int style)
{
    // A spacer: no identifier, caption or picture, only the style number.
    return CrossToolbarItemVLX(QString(), QString(), QVariant(), nullptr, style, true, false);
}

} // namespace

// ---- Opening and the toolbar

void wndTriviaEditor::ToolbarInitialize()
{
    // The stored window preferences give the toolbar's view mode, size and visibility.
    const WindowPrefs stored = CorePreferences::GetPrefsWindowValue(PreferenceKeys::WindowTriviaEditor);
    const QList<CrossToolbarItemVLX> items{
        ToolbarItem("btnSave", "Save", ProjectImages::picToolbarSave(), ProjectImages::picToolbarSave2x()),
        ToolbarSpace(1),
        ToolbarItem(
            "btnDeleteSet", "Delete Set", ProjectImages::picToolbarDelete(), ProjectImages::picToolbarDelete2x()),
        ToolbarSpace(6),
        ToolbarItem("btnSyncWithServer", "Sync with Server", ProjectImages::picToolbarSoftwareUpdate(),
            ProjectImages::picToolbarSoftwareUpdate2x()),
        ToolbarSpace(1),
        ToolbarItem("btnDownloadSongs", "Download Songs", ProjectImages::picToolbarDownload(),
            ProjectImages::picToolbarDownload2x()),
    };
    // mKelToolbar is handed to CreateToolbar and cleared right after; from then on only mToolbar
    // is used.
    mToolbar->CreateToolbar(mKelToolbar, QStringLiteral("wndTriviaEditor.R1"), true, true, stored.ToolbarViewMode,
        stored.ToolbarViewSize, stored.ToolbarVisible, &items);
    mKelToolbar = nullptr;
    ToolbarDisplayMenuVLX::Install(*mToolbar);
}

void wndTriviaEditor::ConfigureControls()
{
    // Raised for the whole setup, so filling rows and fields is never taken for an edit; the
    // rollback restores the old value on return.
    const QScopedValueRollback filling(assigningValues, true);
    const QString folder = SetFolder();
    // The program's one file type, which every file and folder matches.
    mSongs->AcceptFileDrop(QStringLiteral("special/any"));
    // A missing media folder is only reported; opening goes on.
    if (!QFileInfo::exists(MediaFolder())) {
        GlobalMethods::MsgBoxVLX(Message(QStringLiteral("Failed to locate the media folder for this trivia set."),
                                     QStringLiteral("While this folder will be created as needed, it's important to "
                                                    "remember that media files will need to be restored to this "
                                                    "location for existing song entries to work.")),
            false, true);
    }
    // Noted before the read: a change made while it reads counts as a change.
    mSetupFile.Take(folder);
    // WantsWorker decides whether the set is read on a worker or at once on this thread.
    if (TriviaSetReader::WantsWorker(folder))
        StartReadingSongs(folder);
    else
        ShowSongs(TriviaSetReader::Read(folder, 0, nullptr));
}

void wndTriviaEditor::StartReadingSongs(const QString& folder)
{
    // Nothing is edited before every song is in: Save would drop the rest.
    SetContentEnabled(false);
    // Both are children of the window, so they go with it if it closes during the read.
    mReader = new TriviaSetReader(folder, 0, this);
    mReadProgress = new TriviaSetReadProgress(*mReader, this, QFileInfo(folder).fileName());
    connect(mReader, &TriviaSetReader::Finished, this, [this](const TriviaSetReader::Result& result) {
        // deleteLater rather than delete, because this runs inside the reader's own signal.
        mReader->deleteLater();
        // A failed read re-enables the window and lets ShowSongs report the failure.
        if (!result.Songs) {
            SetContentEnabled(true);
            ShowSongs(result);
            return;
        }
        // The songs are queued for ListNextSongs; the content stays disabled until the last batch
        // is listed.
        mSongsToList.emplace();
        mSongsToList->reserve(result.Songs->Songs.size());
        for (const TriviaSetFormat::SongEntry& entry : result.Songs->Songs)
            mSongsToList->append(entry.Song);
        ListNextSongs();
    });
    // A set not read is not shown half-open.
    connect(mReadProgress, &TriviaSetReadProgress::Cancelled, this, [this] { close(); });
    mReader->Start();
}

void wndTriviaEditor::ShowSongs(const TriviaSetReader::Result& result)
{
    // The appended rows reach the list through the model's signals while assigningValues is up, so
    // no handler treats them as edits.
    const QScopedValueRollback filling(assigningValues, true);
    if (!result.Songs) {
        TriviaEditorQuestions::ShowLoadFailed(this);
    } else {
        QList<CNLSong> songs;
        songs.reserve(result.Songs->Songs.size());
        for (const TriviaSetFormat::SongEntry& entry : result.Songs->Songs)
            songs.append(entry.Song);
        mSongModel.AppendSongs(songs);
    }
    // Cleared even after a failed read, so an editor that loaded nothing does not count as
    // changed.
    SetContentsChanged(false);
}

void wndTriviaEditor::ListNextSongs()
{
    // A few thousand rows at a turn of the event loop: listing all of a large
    // set at once would hold the window for seconds.
    constexpr qsizetype kRowsPerTurn = 2000;
    // With 4500 songs the batches are 2000, 2000 and 500, listed over three turns.
    const qsizetype count = std::min(kRowsPerTurn, mSongsToList->size() - mSongsListed);
    {
        const QScopedValueRollback filling(assigningValues, true);
        // mid copies only this batch; assigningValues is raised just around the append.
        mSongModel.AppendSongs(mSongsToList->mid(mSongsListed, count));
    }
    mSongsListed += count;
    if (mSongsListed < mSongsToList->size()) {
        // A zero-delay single shot goes back to the event loop before the next batch, so the
        // window repaints in between.
        QTimer::singleShot(0, this, &wndTriviaEditor::ListNextSongs);
        return;
    }
    // Gone with its storage: a cleared list would keep room for every song
    // of the set for as long as the editor is open.
    mSongsToList.reset();
    // Reset so a later read counts from zero.
    mSongsListed = 0;
    // Editing and the toolbar are enabled and the flag cleared only after the last batch.
    SetContentEnabled(true);
    SetContentsChanged(false);
}

void wndTriviaEditor::SetContentEnabled(bool enabled)
{
    mMain->setEnabled(enabled);
    // The platform toolbar, when there is one, is enabled and disabled with the content.
    if (mToolbar->xMacToolbar)
        mToolbar->xMacToolbar->setEnabled(enabled);
}

bool wndTriviaEditor::IsReadingSongs() const
{
    // Reading covers both a worker still running and batches still waiting to be listed.
    return (mReader && mReader->IsReading()) || mSongsToList.has_value();
}

QProgressDialog* wndTriviaEditor::ReadProgressDialog() const
{
    // Null when no worker read was started.
    return mReadProgress ? mReadProgress->Dialog() : nullptr;
}

void wndTriviaEditor::SetWindowFileVLX(const QString& path)
{
    WindowVLX::SetWindowFileVLX(path);
    // The title is rebuilt from the new folder's name on every change of file.
    UpdateTitle();
}

void wndTriviaEditor::UpdateTitle()
{
    QString title = QStringLiteral("Trivia Editor");
    const QString name = QFileInfo(SetFolder()).fileName();
    // With no folder the title is just the base text.
    if (!name.isEmpty()) {
        // "[*][*]" keeps a literal "[*]" of the name from being taken for the mark.
        title += QStringLiteral(" \u2014 ") + QString(name).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    }
    // The trailing "[*]" is where Qt shows the modified mark while windowModified is set.
    setWindowTitle(title + QStringLiteral("[*]"));
}

QString wndTriviaEditor::SetFolder() const
{
    return GetWindowFileVLX();
}

QString wndTriviaEditor::MediaFolder() const
{
    const QString folder = SetFolder();
    // Empty while the window has no folder, so no path relative to the working directory is ever
    // returned.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(TriviaSetFormat::kMediaFolderName));
}

void wndTriviaEditor::SetContentsChanged(bool changed)
{
    // The title's mark follows the model's flag.
    mSongModel.SetChanged(changed);
}

// ---- Songs

void wndTriviaEditor::AddSongRow(const CNLSong& song)
{
    mSongModel.AppendSong(song);
}

CNLSong wndTriviaEditor::SongAt(qint32 row) const
{
    return mSongModel.SongAt(row);
}

void wndTriviaEditor::SetSongAt(qint32 row, const CNLSong& song)
{
    if (!mSongModel.RowInBounds(row))
        return;
    mSongModel.SetSongAt(row, song);
    // Only when this row is the single selected one are the fields refreshed, under
    // assigningValues so showing them writes nothing back.
    if (mSongs->SelCount() == 1 && mSongs->ListIndex() == row) {
        const QScopedValueRollback filling(assigningValues, true);
        ShowSongDetails(song);
    }
}

QList<CNLSong> wndTriviaEditor::Songs() const
{
    return mSongModel.Songs();
}

// ---- The detail page

void wndTriviaEditor::lstSongs_Change()
{
    const qint32 selected = mSongs->SelCount();
    // Zero, several or one selected row picks the page; only with one row are the fields filled.
    if (selected == 0) {
        mDetails->setCurrentIndex(NoSelectionPage);
    } else if (selected > 1) {
        mDetails->setCurrentIndex(MultiSelectedPage);
    } else {
        mDetails->setCurrentIndex(SongPage);
        // Filled under assigningValues, so the fields' change handlers do not write the same
        // values back.
        const QScopedValueRollback filling(assigningValues, true);
        ShowSongDetails(SongAt(mSongs->ListIndex()));
        // The loaded texts are where each field's undo starts.
        for (TextFieldUndo* field : {mHint1, mHint2, mHint3, mSongName})
            field->ResetHistory();
        mNotes->ResetHistory();
    }
    // Delete Song is available for any non-empty selection.
    mDeleteSong->setEnabled(selected > 0);
}

void wndTriviaEditor::ShowSongDetails(const CNLSong& song)
{
    mHint1->setText(song.Hint1);
    mHint2->setText(song.Hint2);
    mHint3->setText(song.Hint3);
    mNotes->SetText(song.Notes);
    mSongName->setText(song.SongName);
    mFileName->setText(song.MediaFileName);
}

void wndTriviaEditor::WriteField(const std::function<void(CNLSong&, const QString&)>& store, const QString& text)
{
    const qint32 row = mSongs->ListIndex();
    // The edited row is the list's current index; with no row (-1) or during a fill nothing is
    // written.
    if (assigningValues || row < 0)
        return;
    CNLSong song = SongAt(row);
    // The caller's store sets its field on a copy, which then replaces the row whole, so the model
    // emits SongChanged before the flag is set.
    store(song, text);
    mSongModel.SetSongAt(row, song);
    SetContentsChanged(true);
}

void wndTriviaEditor::txtSongName_TextChange()
{
    const qint32 row = mSongs->ListIndex();
    if (assigningValues || row < 0)
        return;
    const QString text = mSongName->text();
    CNLSong song = SongAt(row);
    song.SongName = text;
    // Writing the whole song emits SongChanged, which the list's rows follow to show the new name.
    mSongModel.SetSongAt(row, song);
    SetContentsChanged(true);
}

// ---- Saving and closing

bool wndTriviaEditor::SaveConfig()
{
    const QString folder = SetFolder();
    // ChangedSince compares the file with what Take noted at opening or at the last save; if it
    // differs, the user must agree before it is overwritten.
    if (mSetupFile.ChangedSince(folder)) {
        QPointer<wndTriviaEditor> self(this);
        const bool replace = TriviaEditorQuestions::AskReplaceChangedFile(this);
        // The question may outlast the window; then, as on a refusal, nothing is saved.
        if (!self || !replace)
            return false;
    }
    // A failed save leaves the note as it was, so the next save still compares against the old
    // file.
    if (!mSongModel.Save(folder))
        return false;
    // Noted again after the write, so this editor's own save is never later taken for an outside
    // change.
    mSetupFile.Take(folder);
    // Trivia lists elsewhere reload to show the saved set.
    AppHooks::ReloadTriviaLists();
    return true;
}

bool wndTriviaEditor::CancelClose()
{
    // Sync sheets close before anything is asked, so no reply is merged into a window that is
    // closing.
    CloseSyncSheets();
    // A "Don't Save" given during a quit lets this close pass without asking again.
    if (!ContentsChanged() || mDiscardAtQuit)
        return false;
    // A "Don't Save" on a plain close needs no memory, so a local flag takes it.
    bool discard = false;
    return KeepAfterSaveQuestion(discard);
}

bool wndTriviaEditor::CancelQuit()
{
    // Asked as closing asks; "Don't Save" then lets the quit's close pass.
    CloseSyncSheets();
    if (!ContentsChanged())
        return false;
    // "Don't Save" here sets mDiscardAtQuit, which CancelClose honours when the quit closes the
    // window; QuitCancelled clears it.
    return KeepAfterSaveQuestion(mDiscardAtQuit);
}

void wndTriviaEditor::QuitCancelled()
{
    mDiscardAtQuit = false;
}

bool wndTriviaEditor::KeepAfterSaveQuestion(bool& discard)
{
    QPointer<wndTriviaEditor> self(this);
    const TriviaEditorQuestions::Answer answer = TriviaEditorQuestions::AskSaveChanges(this);
    // If the window went away during the question, the close is not held up.
    if (!self)
        return false;
    switch (answer) {
    case TriviaEditorQuestions::Answer::Save:
        // Closing is cancelled only when the save failed or the user declined to replace a changed
        // file.
        return !SaveConfig();
    case TriviaEditorQuestions::Answer::DontSave:
        discard = true;
        return false;
    default:
        // Any other answer keeps the window open.
        return true;
    }
}

void wndTriviaEditor::CloseSyncSheets()
{
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    QList<QPointer<wndServerSync>> sheets;
    // Sheets are gathered as QPointers before any is closed, because closing one may change the
    // window list or delete the sheet.
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        auto* sheet = qobject_cast<wndServerSync*>(windows.at(i));
        if (sheet != nullptr && sheet->wParent == this && !sheet->bClosedForSure)
            sheets.append(sheet);
    }
    for (const QPointer<wndServerSync>& sheet : sheets) {
        if (sheet)
            sheet->close();
    }
}

void wndTriviaEditor::Event_Close()
{
    // Any media import is stopped before the window's preferences are stored and the base close
    // runs.
    StopMediaImport();
    CorePreferences::SetPrefsValue(PreferenceKeys::WindowTriviaEditor, *this, 0);
    WindowVLX::Event_Close();
}

// ---- Menus

void wndTriviaEditor::AddMenuHandlers()
{
    WindowVLX::AddMenuHandlers();
    BindMenuHandler(MenuCommandVLX::FileSave, [this] { return FileSave_Action(); });
    BindMenuHandler(MenuCommandVLX::ViewCustomizeToolbar, [this] { return ViewCustomizeToolbar_Action(); });
    BindMenuHandler(MenuCommandVLX::ViewHideShowToolbar, [this] { return ViewHideShowToolbar_Action(); });
}

bool wndTriviaEditor::FileSave_Action()
{
    // The command counts as handled even when the save fails or is declined.
    SaveConfig();
    return true;
}

bool wndTriviaEditor::ViewCustomizeToolbar_Action()
{
    mToolbar->ShowCustomizationSheet();
    return false;
}

bool wndTriviaEditor::ViewHideShowToolbar_Action()
{
    mToolbar->SetVisible(!mToolbar->Visible());
    return false;
}

void wndTriviaEditor::OnEnableMenuItems()
{
    // Save is enabled here only while there are unsaved changes; nothing here disables it.
    if (ContentsChanged()) {
        if (QAction* item = MenuItemVLX(MenuCommandVLX::FileSave))
            item->setEnabled(true);
    }
    if (QAction* item = MenuItemVLX(MenuCommandVLX::ViewHideShowToolbar)) {
        // The item's text names what choosing it will do to the toolbar now.
        item->setText(mToolbar->Visible() ? QStringLiteral("Hide Toolbar") : QStringLiteral("Show Toolbar"));
        item->setEnabled(true);
    }
    // Customize Toolbar is shown and enabled only when the toolbar can be customized.
    if (mToolbar->IsCustomizable()) {
        if (QAction* item = MenuItemVLX(MenuCommandVLX::ViewCustomizeToolbar)) {
            item->setVisible(true);
            item->setEnabled(true);
        }
    }
}

// ---- Toolbar

void wndTriviaEditor::xToolbar_Action(const CrossToolbarItemVLX& item)
{
    ToolbarHandleClickVLX(item.Identifier);
}

void wndTriviaEditor::ToolbarHandleClickVLX(const QString& identifier)
{
    // An identifier not matched here, such as a spacer's empty one, does nothing.
    if (identifier == QLatin1String("btnSave"))
        SaveConfig();
    else if (identifier == QLatin1String("btnSyncWithServer"))
        SyncWithServer();
    else if (identifier == QLatin1String("btnDownloadSongs"))
        DownloadSongs();
    else if (identifier == QLatin1String("btnDeleteSet"))
        DeleteSet();
}

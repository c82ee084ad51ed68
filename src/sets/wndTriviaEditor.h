#pragma once

#include "engine/CNLSong.h"
#include "sets/SetupFileStamp.h"
#include "sets/TriviaSetReader.h"
#include "sets/TriviaSongListboxModel.h"
#include "sets/TriviaSongModel.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class CanvasVLX;
class CrossToolbarVLX;
class KelToolbarVLX;
class QFrame;
class QLabel;
class QProgressDialog;
class QPushButton;
class QStackedWidget;
class TextAreaUndo;
class SongMediaImporter;
class TextFieldUndo;
class TriviaSetReadProgress;
class TriviaSongListbox;
class UtilityButtonBar;
struct CrossToolbarItemVLX;

// The document window in which the host edits one trivia set: the songs (its
// TriviaSongModel) in a list on the left (one row per song, the row's text
// its name, row n the model's row n, kept by the window's
// TriviaSongListboxModel), the selected song's name, file, hints and notes on the
// right, and a toolbar with Save, Delete Set, Sync with Server and Download
// Songs. The set folder is the window's file; the application opens at most
// one editor per folder. Nothing reaches "setup.xml" before Save; closing with
// unsaved changes asks first.
//
// Opening order, as the application does it: construct, SetWindowFileVLX,
// ToolbarInitialize, ConfigureControls, Show.
class wndTriviaEditor : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndTriviaEditor(QWidget* parent = nullptr);
    ~wndTriviaEditor() override;

    // Builds the toolbar with the stored display mode, size and visibility.
    void ToolbarInitialize();
    // Lists the set's songs; reports a missing media folder or setup file. A
    // large "setup.xml" is read on a worker, the window's content disabled
    // until its songs are in and a progress window over it after a moment;
    // its Cancel closes the editor.
    void ConfigureControls();
    bool IsReadingSongs() const;
    // The progress window of that read while it shows; null otherwise.
    QProgressDialog* ReadProgressDialog() const;
    // Writes every row to "setup.xml"; true when it was written. When the
    // file has changed on disk since the editor read or last wrote it, asks
    // first (Cancel writes nothing).
    bool SaveConfig();

    // Unsaved changes: the Save item's enabling and the close question follow it.
    bool ContentsChanged() const { return mSongModel.IsChanged(); }
    void SetContentsChanged(bool changed);

    // The set folder; the title names the set after it ("Trivia Editor — Pop
    // Hits"), with the unsaved-changes mark.
    void SetWindowFileVLX(const QString& path) override;
    // The set folder and its "media" folder (which need not exist).
    QString SetFolder() const;
    QString MediaFolder() const;

    // ---- Songs, for the media commands and the server sync
    TriviaSongModel& SongModel() { return mSongModel; }
    // Appends a row for the song without changing the selection.
    void AddSongRow(const CNLSong& song);
    CNLSong SongAt(qint32 row) const;
    // Changes the song of the row in place; the row's text follows the name,
    // and the detail page the song when it is the one shown.
    void SetSongAt(qint32 row, const CNLSong& song);
    QList<CNLSong> Songs() const;

    // ---- Controls
    CanvasVLX* panMain() const { return mMain; }
    UtilityButtonBar* barNone() const { return mBarNone; }
    UtilityButtonBar* btnDeleteSong() const { return mDeleteSong; }
    UtilityButtonBar* btnAddSong() const { return mAddSong; }
    QStackedWidget* panSongDetails() const { return mDetails; }
    QPushButton* btnChoose() const { return mChoose; }
    QLabel* lblSmallInfo(int index) const;
    TextFieldUndo* txtSongName() const { return mSongName; }
    QLabel* lblFileName() const { return mFileName; }
    TextFieldUndo* txtHint1() const { return mHint1; }
    TextFieldUndo* txtHint2() const { return mHint2; }
    TextFieldUndo* txtHint3() const { return mHint3; }
    QLabel* lblNoSelection() const { return mNoSelection; }
    QLabel* lblMultiSelected() const { return mMultiSelected; }
    TextAreaUndo* txtNotes() const { return mNotes; }
    TriviaSongListbox* lstSongs() const { return mSongs; }
    QFrame* Separator1() const { return mSeparator; }
    CrossToolbarVLX* xToolbar() const { return mToolbar; }
    // Copies the media of the add, choose and drop commands; null once the
    // editor has closed.
    SongMediaImporter* MediaImporter();

    // ---- Commands
    void btnAddSong_Action();
    void btnDeleteSong_Action();
    void btnChoose_Action();
    // Files and folders dropped on the song list, in drag order.
    void lstSongs_DropObject(const QStringList& files);
    void xToolbar_Action(const CrossToolbarItemVLX& item);
    void ToolbarHandleClickVLX(const QString& identifier);
    void SyncWithServer();
    void DownloadSongs();
    void DeleteSet();

    // The address that Download Songs opens.
    static QString DownloadSongsURL();

protected:
    bool CancelClose() override;
    // Asks about unsaved changes before the quit closes any window.
    bool CancelQuit() override;
    void QuitCancelled() override;
    void Event_Close() override;
    void AddMenuHandlers() override;

private:
    void CreateControls();
    void StartReadingSongs(const QString& folder);
    void ShowSongs(const TriviaSetReader::Result& result);
    void ListNextSongs();
    void SetContentEnabled(bool enabled);
    void UpdateTitle();
    QWidget* CreateSongPage();
    void ConnectControls();
    void OnEnableMenuItems();

    void lstSongs_Change();
    bool lstSongs_KeyDown(const QString& key);
    bool lstSongs_DragReorderRows(qint32 newPosition, qint32 parentRow);
    // Writes a detail field into the selected song.
    void WriteField(const std::function<void(CNLSong&, const QString&)>& store, const QString& text);
    void txtSongName_TextChange();
    void ShowSongDetails(const CNLSong& song);
    void RemoveSelectedSongs();
    // The unsaved-changes question: true keeps the window open (Cancel, or a
    // save that failed); "Don't Save" sets discard.
    bool KeepAfterSaveQuestion(bool& discard);
    // Closes the sync sheets of this editor.
    void CloseSyncSheets();
    // Stops a running media copy (removing its unfinished file) and drops the
    // requests still waiting.
    void StopMediaImport();
    // The file for adding or replacing media; empty when cancelled.
    static QString ChooseMediaFile();

    bool FileSave_Action();
    bool ViewCustomizeToolbar_Action();
    bool ViewHideShowToolbar_Action();

    bool assigningValues = false;
    // "Don't Save" was the answer to the quit's question.
    bool mDiscardAtQuit = false;
    // "setup.xml" as the editor read or last wrote it.
    SetupFileStamp mSetupFile;
    TriviaSongModel mSongModel;
    // The song list's rows, kept from the songs.
    TriviaSongListboxModel mSongRows{mSongModel};

    CanvasVLX* mMain = nullptr;
    UtilityButtonBar* mBarNone = nullptr;
    UtilityButtonBar* mDeleteSong = nullptr;
    UtilityButtonBar* mAddSong = nullptr;
    QStackedWidget* mDetails = nullptr;
    QPushButton* mChoose = nullptr;
    QLabel* mSmallInfo[6] = {};
    TextFieldUndo* mSongName = nullptr;
    QLabel* mFileName = nullptr;
    TextFieldUndo* mHint1 = nullptr;
    TextFieldUndo* mHint2 = nullptr;
    TextFieldUndo* mHint3 = nullptr;
    QLabel* mNoSelection = nullptr;
    QLabel* mMultiSelected = nullptr;
    TextAreaUndo* mNotes = nullptr;
    TriviaSongListbox* mSongs = nullptr;
    QFrame* mSeparator = nullptr;
    CrossToolbarVLX* mToolbar = nullptr;
    KelToolbarVLX* mKelToolbar = nullptr;
    QPointer<SongMediaImporter> mMediaImporter;
    QPointer<TriviaSetReader> mReader;
    QPointer<TriviaSetReadProgress> mReadProgress;
    // The songs of a large set read, listed a part at a time; present only
    // until the last part is listed.
    std::optional<QList<CNLSong>> mSongsToList;
    qsizetype mSongsListed = 0;
};

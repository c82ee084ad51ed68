#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <deque>
#include <functional>
#include <memory>

class MediaCopyWorker;
class MediaPlayabilityVLX;
class QProgressDialog;
class QTimer;
class QWidget;
class SongMediaSongs;

// Gets media files into a trivia set for its editor: adding a song per chosen
// file, giving one song a new file, and a song per playable file dropped on
// the song list. Each file is tested for playability and copied into the
// set's media folder under its own name, the copy running beside the test
// and named only once the file is found playable; a file already lying there
// is taken as it is. Copies run on a worker thread, a large one under a progress
// window of the editor, and the requests run one after the other in the order
// they were made. Adding and replacing say why they fail in a message; a drop
// skips what it cannot take without a word. Destroying the importer (with its
// editor) stops a running copy and removes it; nothing is touched afterwards.
class SongMediaImporter : public QObject
{
    Q_OBJECT

public:
    using SetFolderProvider = std::function<QString()>;

    // window, may be null, holds the progress window; it should own the importer.
    SongMediaImporter(std::unique_ptr<SongMediaSongs> songs, SetFolderProvider setFolder, QWidget* window);
    ~SongMediaImporter() override;

    void AddSong(const QString& file);
    void ReplaceMedia(qint32 row, const QString& file);
    // The dropped files and folders, in drag order.
    void DropFiles(const QStringList& items);

    bool IsBusy() const;
    SongMediaSongs& Songs() { return *mSongs; }

    // Copies of at least this size show the progress window.
    static constexpr qint64 kProgressFromBytes = 8 * 1024 * 1024;

Q_SIGNALS:
    // Every request made so far is done.
    void Idle();

private:
    struct Task;

    void Schedule();
    void RunNext();
    void StartDrop();
    void CollectNextItem();
    void StartFile();
    void CopyWhileChecking();
    void Checked(const QString& path, bool playable);
    void Place();
    void StartCopy(bool replacing);
    void CopyEnded(int errorNumber);
    void CopyFinished(int errorNumber);
    void Placed(const QString& file);
    // Ends the file in hand: a drop goes on with its next file, any other
    // request ends, showing the message when there is one.
    void Fail(const QString& message);
    void FinishTask(const QString& message);
    void UpdateProgress();
    void HideProgress();

    std::unique_ptr<SongMediaSongs> mSongs;
    SetFolderProvider mSetFolder;
    QPointer<QWidget> mWindow;
    std::deque<std::unique_ptr<Task>> mTasks;
    std::unique_ptr<Task> mTask;
    std::unique_ptr<MediaPlayabilityVLX> mPlayability;
    std::unique_ptr<MediaCopyWorker> mWorker;
    QPointer<QProgressDialog> mProgress;
    QTimer* mProgressTimer;
    bool mScheduled = false;
};

#include "sets/SongMediaImporter.h"

#include "core/GlobalMethods.h"
#include "core/SmartFolderItemVLX.h"
#include "files/FolderItemErrorCode.h"
#include "files/FolderItemListing.h"
#include "files/FolderItemPaths.h"
#include "platform/MediaPlayabilityVLX.h"
#include "sets/MediaCopyJob.h"
#include "sets/MediaCopyWorker.h"
#include "sets/MediaImportRules.h"
#include "sets/SongMediaSongs.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QProgressDialog>

#include <cerrno>
#include <optional>

using MediaImportRules::Placement;

struct SongMediaImporter::Task
{
    enum class Kind { Add, Replace, Drop };

    Kind kind = Kind::Add;
    QStringList items; // the chosen file, or the dropped items
    qsizetype nextItem = 0; // drop: the next dragged item to collect
    QStringList files; // the files to take, in order
    qsizetype nextFile = 0; // the next of them
    QString file; // the file in hand
    QString media; // the media folder
    const void* song = nullptr; // replacing: the song's row
    bool added = false; // drop: a song was added
    bool playable = false; // the file in hand passed its check
    std::optional<int> copied; // the copy's result, come before the check's
};

namespace {

// The absolute paths of the files of one dragged item: the file itself or a
// folder's visible files at any depth, breadth first; links taken as their
// targets when those are files.
QStringList FilesOfDraggedItem(const QString& item)
{
    QStringList found;
    const QFileInfo info(item);
    if (info.fileName().startsWith(QLatin1Char('.')))
        return found;
    if (info.isDir() && !info.isSymLink()) {
        FolderItemExtension::PopulateFilesFromFolder(info.absoluteFilePath(), found, false, false, true);
    } else {
        found.append(info.absoluteFilePath());
    }
    QStringList files;
    for (const QString& path : found) {
        const QFileInfo file(path);
        if (!file.isSymLink()) {
            if (file.isFile())
                files.append(path);
        } else if (file.isFile()) {
            files.append(file.canonicalFilePath());
        }
    }
    return files;
}

QStringList FileNamesOfSongs(const SongMediaSongs& songs, const void* except)
{
    QStringList names;
    for (qint32 row = 0; row < songs.Count(); ++row) {
        if (songs.RowIdentity(row) != except)
            names.append(songs.Song(row).MediaFileName);
    }
    return names;
}

} // namespace

SongMediaImporter::SongMediaImporter(
    std::unique_ptr<SongMediaSongs> songs, SetFolderProvider setFolder, QWidget* window)
    : QObject(window)
    , mSongs(std::move(songs))
    , mSetFolder(std::move(setFolder))
    , mWindow(window)
    , mProgressTimer(new QTimer(this))
{
    mProgressTimer->setInterval(100);
    connect(mProgressTimer, &QTimer::timeout, this, &SongMediaImporter::UpdateProgress);
}

SongMediaImporter::~SongMediaImporter()
{
    mWorker.reset(); // stops and removes an unfinished copy
    delete mProgress.data();
}

void SongMediaImporter::AddSong(const QString& file)
{
    auto task = std::make_unique<Task>();
    task->kind = Task::Kind::Add;
    task->files = {file};
    mTasks.push_back(std::move(task));
    if (!mTask)
        Schedule(); // else the request in hand starts it when it ends
}

void SongMediaImporter::ReplaceMedia(qint32 row, const QString& file)
{
    const void* song = mSongs->RowIdentity(row);
    if (!song)
        return;
    auto task = std::make_unique<Task>();
    task->kind = Task::Kind::Replace;
    task->files = {file};
    task->song = song;
    mTasks.push_back(std::move(task));
    if (!mTask)
        Schedule(); // else the request in hand starts it when it ends
}

void SongMediaImporter::DropFiles(const QStringList& items)
{
    auto task = std::make_unique<Task>();
    task->kind = Task::Kind::Drop;
    task->items = items;
    mTasks.push_back(std::move(task));
    if (!mTask)
        Schedule(); // else the request in hand starts it when it ends
}

bool SongMediaImporter::IsBusy() const
{
    return mTask || !mTasks.empty();
}

// Each step that may follow a long one, or may repeat many times, starts
// from the event loop, so the window stays responsive throughout.
void SongMediaImporter::Schedule()
{
    if (mScheduled)
        return;
    mScheduled = true;
    QTimer::singleShot(0, this, [this] {
        mScheduled = false;
        RunNext();
    });
}

void SongMediaImporter::RunNext()
{
    if (mTask) {
        if (mTask->kind == Task::Kind::Drop && mTask->nextItem < mTask->items.size())
            CollectNextItem();
        else
            StartFile();
        return;
    }
    if (mTasks.empty()) {
        Q_EMIT Idle();
        return;
    }
    mTask = std::move(mTasks.front());
    mTasks.pop_front();
    if (mTask->kind == Task::Kind::Drop)
        StartDrop();
    else
        StartFile();
}

void SongMediaImporter::StartDrop()
{
    QString message;
    mTask->media = MediaImportRules::MediaFolderStep(mSetFolder(), message);
    if (mTask->media.isEmpty()) {
        FinishTask(message);
        return;
    }
    Schedule();
}

void SongMediaImporter::CollectNextItem()
{
    mTask->files += FilesOfDraggedItem(mTask->items.at(mTask->nextItem++));
    Schedule();
}

void SongMediaImporter::StartFile()
{
    if (mTask->nextFile >= mTask->files.size()) {
        FinishTask(QString());
        return;
    }
    mTask->file = mTask->files.at(mTask->nextFile++);
    if (mTask->kind == Task::Kind::Replace) {
        const qint32 row = mSongs->RowOf(mTask->song);
        if (row == -1) {
            FinishTask(QString());
            return;
        }
        // The very file the song already uses: nothing to do.
        const CNLSong song = mSongs->Song(row);
        const QString current = song.MediaFile ? song.MediaFile->GetFile() : QString();
        if (!current.isEmpty()
            && FolderItemExtension::IsSameFileVLX(
                QFileInfo(current).absoluteFilePath(), QFileInfo(mTask->file).absoluteFilePath())) {
            FinishTask(QString());
            return;
        }
    }
    if (!mPlayability) {
        mPlayability = MediaPlayabilityVLX::Create();
        connect(mPlayability.get(), &MediaPlayabilityVLX::Checked, this, &SongMediaImporter::Checked);
    }
    mTask->playable = false;
    mTask->copied.reset();
    mPlayability->Check(mTask->file);
    CopyWhileChecking();
}

// A check, the first of a run above all, can take as long as the copy, so
// the copy runs beside it into a file of its own, named only once the file
// is found playable. Only into a media folder that is there already, so that
// what the user sees stays as without it; the placement is judged again
// after the check.
void SongMediaImporter::CopyWhileChecking()
{
    const QString set = mSetFolder();
    const QString media = mTask->kind == Task::Kind::Drop
        ? mTask->media
        : FolderItemExtension::GetSubFolderItem(set, {QStringLiteral("media")});
    if (media.isEmpty() || !QFileInfo(media).isDir())
        return;
    const bool replacing = mTask->kind == Task::Kind::Replace;
    const QStringList names = FileNamesOfSongs(*mSongs, replacing ? mTask->song : nullptr);
    const Placement placement = replacing ? MediaImportRules::ForReplacing(media, mTask->file, names)
                                          : MediaImportRules::ForAdding(media, mTask->file, names);
    if (placement != Placement::Copy && placement != Placement::Replace)
        return;
    auto job = std::make_unique<MediaCopyJob>(mTask->file, MediaImportRules::DestinationFor(media, mTask->file),
        replacing ? MediaCopyJob::Mode::Replace : MediaCopyJob::Mode::Add, set);
    if (job->Prepare() != 0)
        return; // said, if it matters, once the file is placed
    mWorker = std::make_unique<MediaCopyWorker>(std::move(job));
    connect(mWorker.get(), &MediaCopyWorker::Finished, this, &SongMediaImporter::CopyEnded);
    mWorker->Start();
}

void SongMediaImporter::Checked(const QString& path, bool playable)
{
    if (!mTask || path != mTask->file || mTask->playable)
        return;
    if (!playable) {
        Fail(MediaImportRules::NotPlayableMessage());
        return;
    }
    mTask->playable = true;
    Place();
}

void SongMediaImporter::Place()
{
    if (mTask->kind != Task::Kind::Drop) {
        QString message;
        mTask->media = MediaImportRules::MediaFolderStep(mSetFolder(), message);
        if (mTask->media.isEmpty()) {
            Fail(message);
            return;
        }
    }
    const bool replacing = mTask->kind == Task::Kind::Replace;
    const QStringList names = FileNamesOfSongs(*mSongs, replacing ? mTask->song : nullptr);
    const Placement placement = replacing ? MediaImportRules::ForReplacing(mTask->media, mTask->file, names)
                                          : MediaImportRules::ForAdding(mTask->media, mTask->file, names);
    if (placement != Placement::Copy && placement != Placement::Replace)
        mWorker.reset();
    switch (placement) {
    case Placement::NamedBySong:
        Fail(MediaImportRules::NamedBySongMessage());
        return;
    case Placement::Taken:
        Fail(MediaImportRules::NameTakenMessage());
        return;
    case Placement::Adopt:
        Placed(MediaImportRules::DestinationFor(mTask->media, mTask->file));
        return;
    case Placement::Copy:
    case Placement::Replace:
        StartCopy(replacing);
        return;
    }
}

void SongMediaImporter::StartCopy(bool replacing)
{
    const QString destination = MediaImportRules::DestinationFor(mTask->media, mTask->file);
    const MediaCopyJob::Mode mode = replacing ? MediaCopyJob::Mode::Replace : MediaCopyJob::Mode::Add;
    // The copy begun beside the check serves if it goes to the same place.
    if (mWorker && (mWorker->Job().Destination() != destination || mWorker->Job().CopyMode() != mode))
        mWorker.reset();
    if (mWorker && mTask->copied) {
        CopyFinished(*mTask->copied);
        return;
    }
    if (!mWorker) {
        auto job = std::make_unique<MediaCopyJob>(mTask->file, destination, mode, mSetFolder());
        const int prepared = job->Prepare();
        if (prepared != 0) {
            Fail(MediaImportRules::CopyFailedMessage(FolderItemExtension::FolderItemErrorCode(prepared)));
            return;
        }
        mWorker = std::make_unique<MediaCopyWorker>(std::move(job));
        connect(mWorker.get(), &MediaCopyWorker::Finished, this, &SongMediaImporter::CopyEnded);
        mWorker->Start();
    }
    if (mWorker->Job().Size() >= kProgressFromBytes && mWindow) {
        auto* progress = new QProgressDialog(mWindow);
        progress->setWindowModality(Qt::WindowModal);
        progress->setCancelButton(nullptr);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        progress->setMinimumDuration(300);
        progress->setRange(0, 1000);
        progress->setLabelText(
            tr("Copying \u201C%1\u201D to the media folder\u2026").arg(QFileInfo(mTask->file).fileName()));
        progress->setValue(0);
        mProgress = progress;
        mProgressTimer->start();
    }
}

void SongMediaImporter::CopyEnded(int errorNumber)
{
    if (!mTask)
        return;
    if (!mTask->playable) {
        mTask->copied = errorNumber; // taken up once the file is found playable
        return;
    }
    CopyFinished(errorNumber);
}

void SongMediaImporter::CopyFinished(int errorNumber)
{
    std::unique_ptr<MediaCopyWorker> worker = std::move(mWorker);
    HideProgress();
    if (errorNumber != 0) {
        Fail(MediaImportRules::CopyFailedMessage(FolderItemExtension::FolderItemErrorCode(errorNumber)));
        return;
    }
    // A song that went while its file was copied keeps the old file.
    if (mTask->kind == Task::Kind::Replace && mSongs->RowOf(mTask->song) == -1) {
        FinishTask(QString());
        return;
    }
    const int committed = worker->Job().Commit();
    if (committed == EEXIST) {
        Fail(MediaImportRules::NameTakenMessage());
        return;
    }
    if (committed != 0) {
        Fail(MediaImportRules::CopyFailedMessage(FolderItemExtension::FolderItemErrorCode(committed, true)));
        return;
    }
    const QString destination = worker->Job().Destination();
    if (!QFileInfo::exists(destination)) {
        Fail(MediaImportRules::CopyMissingMessage());
        return;
    }
    Placed(destination);
}

void SongMediaImporter::Placed(const QString& file)
{
    if (mTask->kind == Task::Kind::Replace) {
        const qint32 row = mSongs->RowOf(mTask->song);
        if (row != -1) {
            mSongs->SetSongMedia(row, SmartFolderItemVLX::Create(QFileInfo(file)), QFileInfo(file).fileName());
            mSongs->MarkChanged();
        }
        FinishTask(QString());
        return;
    }
    mSongs->AppendSong(MediaImportRules::SongFromMediaFile(file));
    if (mTask->kind == Task::Kind::Add) {
        mSongs->MarkChanged();
        FinishTask(QString());
        return;
    }
    mTask->added = true;
    Schedule();
}

void SongMediaImporter::Fail(const QString& message)
{
    mWorker.reset(); // a copy begun beside the check goes, with its file
    if (mTask->kind == Task::Kind::Drop) {
        Schedule();
        return;
    }
    FinishTask(message);
}

void SongMediaImporter::FinishTask(const QString& message)
{
    mWorker.reset();
    const std::unique_ptr<Task> task = std::move(mTask);
    if (task->kind == Task::Kind::Drop && task->added)
        mSongs->MarkChanged();
    if (!message.isEmpty()) {
        // The message box may run its own loop, in which the editor can go.
        const QPointer<SongMediaImporter> self(this);
        GlobalMethods::MsgBoxVLX(message, false, true);
        if (!self)
            return;
    }
    Schedule();
}

void SongMediaImporter::UpdateProgress()
{
    if (!mWorker || !mProgress)
        return;
    const qint64 size = mWorker->Job().Size();
    mProgress->setValue(size > 0 ? static_cast<int>(mWorker->Copied() * 1000 / size) : 0);
}

void SongMediaImporter::HideProgress()
{
    mProgressTimer->stop();
    delete mProgress.data();
}

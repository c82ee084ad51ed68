#pragma once

#include <QtCore/QString>

#include <atomic>
#include <functional>

// One copy of a media file into a set's media folder, in three steps: Prepare
// makes the copy's own file in the media folder (exclusively, locked, mode
// 0600), Run fills it from the source (any thread), Commit gives it its name
// there. Adding never takes a name that exists meanwhile; replacing renames
// the copy over the old file, which keeps its mode and group, so the old file
// is either whole or replaced, never half-written; a link of that name is
// replaced itself, and what it names stays untouched. Given a folder to stay
// within (the set), the media folder must lie within it. A job that is not
// committed removes its file when it goes.
class MediaCopyJob
{
public:
    enum class Mode { Add, Replace };

    MediaCopyJob(QString source, QString destination, Mode mode, QString within = QString());
    ~MediaCopyJob();
    MediaCopyJob(const MediaCopyJob&) = delete;
    MediaCopyJob& operator=(const MediaCopyJob&) = delete;

    // Main thread. Opens the source, which must be a readable regular file
    // (its size is then known), and makes the copy's file in the folder of the
    // destination. 0 or the system's error number (EACCES for a media folder
    // outside the folder to stay within).
    int Prepare();
    // Any thread, once after Prepare. Copies the bytes, counting them in
    // copied, and stops with ECANCELED once stop is set. 0 or an error number.
    int Run(const std::atomic<bool>& stop, std::atomic<qint64>& copied);
    // Main thread, after a Run that succeeded. 0, EEXIST when the name is
    // taken (adding: anything there; replacing: anything but a regular file
    // or a link),
    // or the system's error number.
    int Commit();

    const QString& Source() const { return mSource; }
    const QString& Destination() const { return mDestination; }
    qint64 Size() const { return mSize; }
    Mode CopyMode() const { return mMode; }

    // Called after each piece with the bytes copied so far; false makes the
    // copy fail there with EIO. Tests force failures with it.
    using PieceHook = std::function<bool(qint64 copied)>;
    static void SetPieceHookForTesting(PieceHook hook);

private:
    void Abandon();

    QString mSource;
    QString mDestination;
    QString mWithin;
    Mode mMode;
    QString mStaging; // its name in the destination's folder
    int mFolderFd = -1;
    int mStagingFd = -1;
    int mSourceFd = -1;
    qint64 mSize = -1;
};

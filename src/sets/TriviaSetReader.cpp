/*
 * Runs the static Read on a QThread and hands the result to this object's thread with Finished.
 * The worker writes mResult and updates mProgress through its atomics; mResult is read only after
 * the thread has finished. Stop sets flags so that the finished handler returns without emitting.
 */
#include "sets/TriviaSetReader.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

TriviaSetReader::TriviaSetReader(const QString& setFolder, qsizetype maxSongs, QObject* parent)
    : QObject(parent)
    , mSetFolder(setFolder)
    , mMaxSongs(maxSongs)
{
}

TriviaSetReader::~TriviaSetReader()
{
    if (mThread) {
        mProgress.Load.Stop.store(true);
        // The wait keeps the worker's lambda from touching members after they are destroyed.
        mThread->wait();
        delete mThread;
    }
}

bool TriviaSetReader::WantsWorker(const QString& setFolder)
{
    const QFileInfo setup(QDir(setFolder).filePath(QString::fromLatin1(TriviaSetFormat::kSetupFileName)));
    // The test is strictly greater: a file of exactly 1048576 bytes is still read on the main
    // thread.
    return setup.isFile() && setup.size() > kWorkerFromBytes;
}

TriviaSetReader::Result TriviaSetReader::Read(
    const QString& setFolder, qsizetype maxSongs, TriviaSetFormat::ReadProgress* progress)
{
    Result result;
    result.Media = TriviaSetFormat::ListMedia(setFolder);
    result.Songs = TriviaSetFormat::ReadSongs(setFolder, result.Media, maxSongs, progress);
    return result;
}

void TriviaSetReader::Start()
{
    // A reader starts at most once, and never after Stop.
    if (mThread || mStopped)
        return;
    const QString setup = QDir(mSetFolder).filePath(QString::fromLatin1(TriviaSetFormat::kSetupFileName));
    // The large-file answer is settled here, before the worker starts, in the load control the
    // worker reads.
    mProgress.Load.LargeFileAllowed = XMLExtension::MayLoadLargeFile(setup);
    mReading = true;
    mThread = QThread::create([this] { mResult = Read(mSetFolder, mMaxSongs, &mProgress); });
    // Queued to this object: a reader stopped or destroyed meanwhile hears nothing.
    connect(
        mThread, &QThread::finished, this,
        [this] {
            // A stopped reader drops the result silently.
            if (mStopped)
                return;
            mReading = false;
            Q_EMIT Finished(mResult);
        },
        Qt::QueuedConnection);
    mThread->start();
}

void TriviaSetReader::Stop()
{
    mStopped = true;
    mReading = false;
    mProgress.Load.Stop.store(true);
}

bool TriviaSetReader::IsReading() const
{
    return mReading;
}

int TriviaSetReader::Permille() const
{
    return mProgress.Permille();
}

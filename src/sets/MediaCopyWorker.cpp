/*
 * Runs the job on a QThread made at the first Start, relays the result stored by that thread
 * through a queued Finished, and on destruction sets the stop flag, joins the thread and deletes
 * it.
 */
#include "sets/MediaCopyWorker.h"

#include "sets/MediaCopyJob.h"

#include <QtCore/QThread>

MediaCopyWorker::MediaCopyWorker(std::unique_ptr<MediaCopyJob> job, QObject* parent)
    : QObject(parent)
    , mJob(std::move(job))
{
}

MediaCopyWorker::~MediaCopyWorker()
{
    if (mThread) {
        mStop.store(true);
        mThread->wait();
        delete mThread;
    }
}

void MediaCopyWorker::Start()
{
    // A second Start is ignored, so the job runs at most once.
    if (mThread)
        return;
    mThread = QThread::create([this] { mResult.store(mJob->Run(mStop, mCopied)); });
    // Queued to this object: a worker destroyed meanwhile hears nothing.
    connect(
        mThread, &QThread::finished, this, [this] { Q_EMIT Finished(mResult.load()); }, Qt::QueuedConnection);
    mThread->start();
}

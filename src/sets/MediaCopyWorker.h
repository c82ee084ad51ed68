#pragma once

#include <QtCore/QObject>

#include <atomic>
#include <memory>

class MediaCopyJob;
class QThread;

// Runs a prepared MediaCopyJob's copy on a thread of its own and reports on
// the main thread: Finished once the bytes are in (or not). The bytes copied
// so far can be read at any time. Destroying the worker mid-copy stops the
// copy, waits for the thread and removes the unfinished copy; nothing is
// reported then.
class MediaCopyWorker : public QObject
{
    Q_OBJECT

public:
    explicit MediaCopyWorker(std::unique_ptr<MediaCopyJob> job, QObject* parent = nullptr);
    ~MediaCopyWorker() override;

    void Start();
    qint64 Copied() const { return mCopied.load(); }
    MediaCopyJob& Job() { return *mJob; }

Q_SIGNALS:
    // 0 or the error number of the copy.
    void Finished(int errorNumber);

private:
    std::unique_ptr<MediaCopyJob> mJob;
    QThread* mThread = nullptr;
    std::atomic<bool> mStop{false};
    std::atomic<qint64> mCopied{0};
    std::atomic<int> mResult{0};
};

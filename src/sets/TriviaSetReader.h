#pragma once

#include "sets/TriviaSetFormat.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <optional>

class QThread;

// Reads a trivia set's media listing and songs on a thread of its own, so
// that a large "setup.xml" keeps the windows responsive, and hands the result
// to the main thread with Finished. Start asks the large-file question first
// (on the main thread, as a read there would). Stop, or destroying the
// reader, ends the read at its next step; nothing is reported then.
// Widget-free.
class TriviaSetReader : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        QList<TriviaSetFormat::MediaItem> Media;
        std::optional<TriviaSetFormat::SongList> Songs;
    };

    // Files up to this size are read at once on the main thread: a few
    // thousand songs, read in well under a tenth of a second.
    static constexpr qint64 kWorkerFromBytes = 1024 * 1024;

    // maxSongs as for TriviaSetFormat::ReadSongs.
    TriviaSetReader(const QString& setFolder, qsizetype maxSongs, QObject* parent = nullptr);
    ~TriviaSetReader() override;

    // Whether the set's "setup.xml" is large enough to be read here.
    static bool WantsWorker(const QString& setFolder);
    // The read on the calling thread, as the worker does it.
    static Result Read(const QString& setFolder, qsizetype maxSongs, TriviaSetFormat::ReadProgress* progress);

    void Start();
    void Stop();
    // Started, and neither finished nor stopped.
    bool IsReading() const;
    // How far the read has come, 0 to 1000.
    int Permille() const;

Q_SIGNALS:
    void Finished(const TriviaSetReader::Result& result);

private:
    const QString mSetFolder;
    const qsizetype mMaxSongs;
    TriviaSetFormat::ReadProgress mProgress;
    Result mResult; // the worker's until it has finished
    QThread* mThread = nullptr;
    bool mReading = false;
    bool mStopped = false;
};

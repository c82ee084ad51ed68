#pragma once

#include "engine/CNLSong.h"
#include "sets/MediaCopyJob.h"
#include "sets/SongMediaSongs.h"
#include "support/WavBytes.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QThread>

#include <atomic>
#include <memory>

namespace MediaTest {

// A playable WAV file: 16-bit mono PCM at 8 kHz, a short tone.
using Support::WavBytes;

// A playable WAV file of at least the given size, all of it sound. Bytes past
// the sound would be read by the player as chunk after empty chunk, which
// keeps its check busy for seconds.
inline QByteArray WavBytesOfAtLeast(qint64 bytes)
{
    return WavBytes(static_cast<int>(bytes / 16) + 1);
}

inline QString Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return QFileInfo(path).absoluteFilePath();
}

inline QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The items of a folder, hidden ones included, sorted.
inline QStringList Items(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Songs kept in a plain list; each row's identity is its own record.
class PlainSongs final : public SongMediaSongs
{
public:
    qint32 Count() const override { return static_cast<qint32>(rows.size()); }
    CNLSong Song(qint32 row) const override { return *rows.at(row); }
    const void* RowIdentity(qint32 row) const override
    {
        return row >= 0 && row < Count() ? rows.at(row).get() : nullptr;
    }
    void AppendSong(const CNLSong& song) override { rows.append(std::make_shared<CNLSong>(song)); }
    void SetSongMedia(qint32 row, std::shared_ptr<SmartFolderItemVLX> file, const QString& fileName) override
    {
        rows[row]->MediaFile = std::move(file);
        rows[row]->MediaFileName = fileName;
    }
    void MarkChanged() override { ++changes; }

    QStringList FileNames() const
    {
        QStringList names;
        for (const auto& row : rows)
            names.append(row->MediaFileName);
        return names;
    }

    QList<std::shared_ptr<CNLSong>> rows;
    int changes = 0;
};

// Holds every media copy at its first piece until Release. Outlives the
// copies it holds; the fixtures' TearDown removes the hook.
class HeldCopies
{
public:
    HeldCopies()
    {
        MediaCopyJob::SetPieceHookForTesting([this](qint64) {
            mInside = true;
            while (!mReleased)
                QThread::msleep(1);
            return true;
        });
    }
    bool Inside() const { return mInside; }
    void Release() { mReleased = true; }

private:
    std::atomic<bool> mInside{false};
    std::atomic<bool> mReleased{false};
};

} // namespace MediaTest

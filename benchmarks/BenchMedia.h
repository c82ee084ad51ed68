#pragma once

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtMultimedia/QMediaPlayer>

#include <cmath>
#include <numbers>

class MoviePlayerVLX;

// Songs and the real song player for the benchmarks that play sound.
namespace BenchMedia {

// A 16-bit stereo PCM WAV file of a steady tone.
inline bool WriteWave(const QString& path, double frequency, int seconds)
{
    constexpr int kSampleRate = 44100;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const quint32 frames = kSampleRate * seconds;
    const quint32 dataBytes = frames * 4;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << quint32(kSampleRate) << quint32(kSampleRate * 4) << quint16(4)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(dataBytes);
    for (quint32 n = 0; n < frames; ++n) {
        const auto sample = static_cast<qint16>(6000 * std::sin(2 * std::numbers::pi * frequency * n / kSampleRate));
        out << sample << sample;
    }
    return out.status() == QDataStream::Ok;
}

// Whether the song player is the media module's (not the stand-in of a
// program without it).
inline bool IsRealPlayer(const QObject* player)
{
    return player != nullptr && qstrcmp(player->metaObject()->className(), "QtMoviePlayerVLX") == 0;
}

// One of the song player's Qt players plays with its media buffered.
inline bool SomePlayerPlays(const QObject* player)
{
    if (player == nullptr)
        return false;
    for (const QMediaPlayer* media : player->findChildren<QMediaPlayer*>()) {
        if (media->playbackState() == QMediaPlayer::PlayingState && media->mediaStatus() == QMediaPlayer::BufferedMedia)
            return true;
    }
    return false;
}

} // namespace BenchMedia

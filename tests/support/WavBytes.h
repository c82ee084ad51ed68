/*
 * Builds an in-memory WAV file with a 44-byte header and 16-bit little-endian samples, 8000
 * samples per second at 2 bytes each. For the default 200 ms that is 1600 samples, 3200 data bytes
 * and a RIFF size of 36 + 3200 = 3236.
 */
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

namespace Support {

// A playable WAV file: 16-bit mono PCM at 8 kHz, a short tone.
inline QByteArray WavBytes(int milliseconds = 200)
{
    const quint32 samples = 8 * static_cast<quint32>(milliseconds);
    const quint32 dataSize = samples * 2;
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto u16 = [&wav](quint16 v) {
        wav.append(static_cast<char>(v & 0xff));
        wav.append(static_cast<char>(v >> 8));
    };
    wav.append("RIFF");
    // 36 counts the header bytes after this field, up to and including the data size.
    u32(36 + dataSize);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // The byte rate is 8000 samples × 2 bytes; the block alignment that follows is 2 bytes per
    // mono sample.
    u32(16000);
    u16(2);
    u16(16);
    wav.append("data");
    u32(dataSize);
    for (quint32 i = 0; i < samples; ++i)
        u16(static_cast<quint16>((i / 8) % 2 ? 6000 : -6000));
    return wav;
}

} // namespace Support

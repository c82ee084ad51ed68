#pragma once

#include <QtCore/QByteArray>

#include <cstdint>

// A wanted window placement in which each of the four values may be left out.
// Its byte image is 20 bytes without gaps: each value as four bytes followed by
// its flag as one byte, in the order top, left, width, height.
struct WindowDimensionsVLX
{
    std::int32_t Top = 0;
    bool TopGiven = false;
    std::int32_t Left = 0;
    bool LeftGiven = false;
    std::int32_t Width = 0;
    bool WidthGiven = false;
    std::int32_t Height = 0;
    bool HeightGiven = false;

    static constexpr int ImageSize = 20;

    // Reverses the byte order of the four values; the flags stay.
    void EndianSwap();

    // The byte image, little- or big-endian.
    QByteArray StringValue(bool littleEndian) const;

    // Reads a byte image; a missing tail reads as zero bytes, extra bytes are ignored.
    void SetStringValue(bool littleEndian, const QByteArray& bytes);

    friend bool operator==(const WindowDimensionsVLX&, const WindowDimensionsVLX&) = default;
};

/*
 * Converts a placement to and from its 20-byte image. Writing puts each value in the requested
 * byte order. Reading always takes little-endian values and then, for a big-endian image, swaps
 * them with EndianSwap.
 */
#include "ui/windows/WindowDimensionsVLX.h"

#include <QtCore/QtEndian>

namespace {

std::int32_t Swapped(std::int32_t value)
{
    // Reversed through an unsigned type, so a negative value's bits are kept.
    return static_cast<std::int32_t>(qbswap(static_cast<std::uint32_t>(value)));
}

void PutValue(char* out, std::int32_t value, bool littleEndian)
{
    const auto bits = static_cast<std::uint32_t>(value);
    if (littleEndian)
        qToLittleEndian(bits, out);
    else
        qToBigEndian(bits, out);
}

std::int32_t TakeValue(const char* in)
{
    // Always read as little-endian; a big-endian image is swapped afterwards.
    return static_cast<std::int32_t>(qFromLittleEndian<std::uint32_t>(in));
}

} // namespace

void WindowDimensionsVLX::EndianSwap()
{
    Top = Swapped(Top);
    Left = Swapped(Left);
    Width = Swapped(Width);
    Height = Swapped(Height);
}

QByteArray WindowDimensionsVLX::StringValue(bool littleEndian) const
{
    // Zero-filled, so only the value and flag offsets need writing.
    QByteArray image(ImageSize, '\0');
    char* data = image.data();
    PutValue(data + 0, Top, littleEndian);
    // Flags sit at offsets 4, 9, 14 and 19 as 1 or 0.
    data[4] = TopGiven ? 1 : 0;
    PutValue(data + 5, Left, littleEndian);
    data[9] = LeftGiven ? 1 : 0;
    PutValue(data + 10, Width, littleEndian);
    data[14] = WidthGiven ? 1 : 0;
    PutValue(data + 15, Height, littleEndian);
    data[19] = HeightGiven ? 1 : 0;
    return image;
}

void WindowDimensionsVLX::SetStringValue(bool littleEndian, const QByteArray& bytes)
{
    // A short image is padded with zeros. For example, 12 bytes give Width only its first two real
    // bytes, and the zero at offset 14 leaves WidthGiven false.
    QByteArray image = bytes.left(ImageSize);
    image.append(QByteArray(ImageSize - image.size(), '\0'));
    const char* data = image.constData();
    Top = TakeValue(data + 0);
    // Any nonzero flag byte counts as given.
    TopGiven = data[4] != 0;
    Left = TakeValue(data + 5);
    LeftGiven = data[9] != 0;
    Width = TakeValue(data + 10);
    WidthGiven = data[14] != 0;
    Height = TakeValue(data + 15);
    HeightGiven = data[19] != 0;
    if (!littleEndian)
        EndianSwap();
}

// The byte image of a wanted window placement.
#include "ui/windows/WindowDimensionsVLX.h"

#include <gtest/gtest.h>

namespace {

// Top and Width carry their flags, while Left and Height are set with their flags left false. The
// round trip therefore also checks a value kept beside a false flag and a negative value.
WindowDimensionsVLX Placement()
{
    WindowDimensionsVLX d;
    d.Top = 0x01020304;
    d.TopGiven = true;
    d.Left = -2;
    d.Width = 640;
    d.WidthGiven = true;
    d.Height = 0x7F000001;
    return d;
}

// Each case pairs a byte order with its expected image. StringValue must produce that image, and
// SetStringValue must read it back to a placement equal to the original.
TEST(WindowDimensionsVLX, TheByteImageHoldsEachValueThenItsFlagInEitherByteOrder)
{
    struct Case
    {
        bool littleEndian;
        QByteArray image;
    };
    for (const Case& c : {Case{true, QByteArray::fromHex("0403020101feffffff0080020000010100007f00")},
             Case{false, QByteArray::fromHex("0102030401fffffffe0000000280017f00000100")}}) {
        EXPECT_EQ(Placement().StringValue(c.littleEndian).toHex(), c.image.toHex()) << c.littleEndian;
        WindowDimensionsVLX read;
        read.SetStringValue(c.littleEndian, c.image);
        EXPECT_EQ(read, Placement()) << c.littleEndian;
    }
}

// Five bytes fill only Top and its flag; every later value reads as zero and every later flag as
// false, replacing what the placement held before.
TEST(WindowDimensionsVLX, AShortImageReadsAsZerosAndExtraBytesAreIgnored)
{
    WindowDimensionsVLX read = Placement();
    read.SetStringValue(true, QByteArray::fromHex("0500000001"));
    WindowDimensionsVLX expected;
    expected.Top = 5;
    expected.TopGiven = true;
    EXPECT_EQ(read, expected);

    // Bytes past the full image are ignored.
    read.SetStringValue(true, Placement().StringValue(true) + QByteArray("tail"));
    EXPECT_EQ(read, Placement());
}

} // namespace

/*
 * Checks the text helpers of UniversalExtension against tables of inputs and exact outputs. They
 * join and split integer lists, write booleans as Yes and No, pad hex, format numbers with
 * optional thousands grouping, decode byte data into text, check whether data is valid in an
 * encoding, and decode percent-encoded text.
 */
#include "core/UniversalExtension.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using namespace UniversalExtension;

TEST(UniversalExtension, IntegerLists)
{
    EXPECT_EQ(JoinIntegerArrayVLX({}, QStringLiteral(",")), QString());
    EXPECT_EQ(JoinIntegerArrayVLX({5}, QStringLiteral(",")), QStringLiteral("5"));
    EXPECT_EQ(JoinIntegerArrayVLX({1, -2, 30}, QStringLiteral(",")), QStringLiteral("1,-2,30"));

    // Splitting reads the leading integer of each field. An empty field or one without a number
    // gives 0, and a trailing separator adds a final 0. Decimals are cut toward zero, so -3.9
    // gives -3, and values beyond qint32 saturate, so 99999999999 gives 2147483647.
    const std::tuple<const char*, const char*, QList<qint32>> splits[] = {
        {"", ",", {}},
        {"1.2.3", ".", {1, 2, 3}},
        {"4,,6", ",", {4, 0, 6}},
        {"10", ",", {10}},
        {"7,", ",", {7, 0}},
        {" 12abc,-3.9,x", ",", {12, -3, 0}},
        {"99999999999,-1e300,1e999", ",", {2147483647, -2147483647 - 1, 2147483647}},
    };
    for (const auto& [text, separator, expected] : splits) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SplitIntegerArrayVLX(QString::fromLatin1(text), QString::fromLatin1(separator)), expected);
    }
}

TEST(UniversalExtension, EnglishAndHexPad)
{
    EXPECT_EQ(ToEnglishVLX(true), QStringLiteral("Yes"));
    EXPECT_EQ(ToEnglishVLX(false), QStringLiteral("No"));
    // Pads to at least two characters, so an empty text becomes "00"; longer texts are left
    // unchanged.
    EXPECT_EQ(HexPadVLX(QString()), QStringLiteral("00"));
    EXPECT_EQ(HexPadVLX(QStringLiteral("7")), QStringLiteral("07"));
    EXPECT_EQ(HexPadVLX(QStringLiteral("1F")), QStringLiteral("1F"));
    EXPECT_EQ(HexPadVLX(QStringLiteral("ABC")), QStringLiteral("ABC"));
}

TEST(UniversalExtension, NumberTexts)
{
    // Doubles get at most four decimals, rounded, and trailing zeros are dropped. So 1.23456 gives
    // "1.2346", 2.00001 gives "2", and -0.00001 gives "0" with no minus sign. NaN writes as "0".
    const std::tuple<double, bool, const char*> doubles[] = {
        {2.5, false, "2.5"},
        {3.0, false, "3"},
        {-7.0, false, "-7"},
        {1.23456, false, "1.2346"},
        {0.1, false, "0.1"},
        {2.00001, false, "2"},
        {-0.00001, false, "0"},
        {0.0, false, "0"},
        {-1234.5, true, "-1,234.5"},
        {1234567.25, true, "1,234,567.25"},
        {1234.0, true, "1234"}, // whole numbers are never grouped
        {999.5, true, "999.5"},
        {std::numeric_limits<double>::quiet_NaN(), false, "0"},
    };
    for (const auto& [value, thousands, expected] : doubles) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ToStringVLX(value, thousands), QString::fromLatin1(expected));
    }
    // The qint32 overload groups whole numbers, negatives included, unlike the double overload.
    EXPECT_EQ(ToStringVLX(qint32(1234567), true), QStringLiteral("1,234,567"));
    EXPECT_EQ(ToStringVLX(qint32(-1234567), true), QStringLiteral("-1,234,567"));
    EXPECT_EQ(ToStringVLX(qint32(-5), false), QStringLiteral("-5"));
    EXPECT_EQ(ToStringVLX(qint32(0), false), QStringLiteral("0"));
    EXPECT_EQ(ToStringVLX(qint32(0), true), QStringLiteral("0"));
    EXPECT_EQ(ToStringVLX(qint32(123), true), QStringLiteral("123"));
}

TEST(UniversalExtension, EnsureUTF8)
{
    const QString withNul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    // Text that is already UTF-8 keeps everything, NUL included.
    EXPECT_EQ(EnsureUTF8EncodingVLX(withNul), withNul);
    // Bytes tagged UTF-8 keep their NUL as well; in every other case below the NUL is removed.
    EXPECT_EQ(EnsureUTF8EncodingVLX(QByteArray("a\0b", 3), QStringConverter::Utf8), withNul);

    const std::tuple<QByteArray, std::optional<QStringConverter::Encoding>, QString> cases[] = {
        // Untagged valid UTF-8: same characters, NUL removed.
        {QByteArray("caf\xc3\xa9\0!", 7), std::nullopt, QStringLiteral("café!")},
        // Tagged with another encoding: converted, NUL removed.
        {QByteArray("c\0a\0f\0\xe9\0\0\0", 10), QStringConverter::Utf16LE, QStringLiteral("café")},
        {QByteArray("\0c\0\xe9", 4), QStringConverter::Utf16BE, QStringLiteral("cé")},
        {QByteArray("caf\xe9", 4), QStringConverter::Latin1, QStringLiteral("café")},
        {QByteArray("\xff\xfe"
                    "a\0",
             4),
            QStringConverter::Utf16, QStringLiteral("a")},
        {QByteArray("\0\0\0a", 4), QStringConverter::Utf32BE, QStringLiteral("a")},
        // Untagged, not UTF-8: UTF-16 only with a byte-order mark or alternating zero bytes.
        {QByteArray("\xe9\x00", 2), std::nullopt, QStringLiteral("\u00e9")},
        {QByteArray("\0c\0a\0f\0\xe9", 8), std::nullopt, QStringLiteral("caf\u00e9")},
        {QByteArray("\xfe\xff\0\xe9", 4), std::nullopt, QStringLiteral("\u00e9")},
        {QByteArray("caf\xe9", 4), std::nullopt, QStringLiteral("caf\u00e9")},
        // Untagged, fits no Unicode encoding: the system default (Latin-1).
        {QByteArray("caf\xe9\xe9", 5), std::nullopt, QStringLiteral("caféé")},
        {QByteArray(), std::nullopt, QString()},
    };
    for (const auto& [bytes, encoding, expected] : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(EnsureUTF8EncodingVLX(bytes, encoding), expected);
    }
}

TEST(UniversalExtension, ValidityOfData)
{
    EXPECT_TRUE(IsValidData(QByteArray("caf\xc3\xa9"), QStringConverter::Utf8));
    EXPECT_FALSE(IsValidData(QByteArray("caf\xe9"), QStringConverter::Utf8));
    // Three bytes cannot be whole UTF-16 code units.
    EXPECT_FALSE(IsValidData(QByteArray("abc"), QStringConverter::Utf16LE)); // odd length
    EXPECT_FALSE(IsValidData(QByteArray("\x00\xdc", 2), QStringConverter::Utf16LE)); // lone low surrogate
    EXPECT_FALSE(IsValidData(QByteArray("\x00\xd8"
                                        "a\0",
                                 4),
        QStringConverter::Utf16LE)); // high without low
    // Here 3D D8 and 00 DE are a high surrogate followed by a low one, which is valid.
    EXPECT_TRUE(IsValidData(QByteArray("\x3d\xd8\x00\xde", 4), QStringConverter::Utf16LE)); // a surrogate pair
    EXPECT_FALSE(IsValidData(QByteArray("\x00\x11\x00\x00", 4), QStringConverter::Utf32BE)); // beyond U+10FFFF
    // Latin-1 accepts any bytes.
    EXPECT_TRUE(IsValidData(QByteArray("\xff\xfe\xff", 3), QStringConverter::Latin1));
}

TEST(UniversalExtension, DecodingFromURL)
{
    // Escapes are decoded as UTF-8, and a plus sign stays a plus rather than becoming a space.
    EXPECT_EQ(DecodingFromURLVLX(QStringLiteral("caf%C3%A9")), QStringLiteral("café"));
    EXPECT_EQ(DecodingFromURLVLX(QStringLiteral("plain text + more")), QStringLiteral("plain text + more"));
    // A %00 escape is dropped, and a percent sign without two hex digits after it stays as
    // written.
    EXPECT_EQ(DecodingFromURLVLX(QStringLiteral("a%00b%2")), QStringLiteral("ab%2"));
    // When the decoded bytes are not valid UTF-8, they are read as Latin-1.
    EXPECT_EQ(DecodingFromURLVLX(QStringLiteral("caf%E9%21")), QStringLiteral("café!")); // odd: Latin-1
}

TEST(UniversalExtension, DecodingFromURLKeepsAPercentSignWithoutTwoHexDigits)
{
    const struct
    {
        const char* encoded;
        const char* decoded;
    } cases[] = {
        {"100% Pure", "100% Pure"},
        {"50%off caf%C3%A9", "50%off caf\u00e9"},
        {"%", "%"},
        {"end%", "end%"},
        {"%4", "%4"},
        {"%4g%41", "%4gA"},
        {"%%41", "%A"},
        {"%zz%2f%2F", "%zz//"},
        {"%-1%+1", "%-1%+1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodingFromURLVLX(QString::fromUtf8(c.encoded)), QString::fromUtf8(c.decoded)) << c.encoded;
}

} // namespace

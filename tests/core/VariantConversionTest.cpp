/*
 * Checks VariantConversion's number reading, saturating integer conversions and text forms of
 * values. Val reads the longest leading number and returns 0 when there is none, while IsNumeric
 * accepts only a whole text that is a number.
 */
#include "core/VariantConversion.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using namespace VariantConversion;

TEST(VariantConversion, ValReadsTheLeadingNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Leading spaces are skipped, and a sign, a decimal point and an exponent are read. An
    // exponent without digits is ignored, so "1e" gives 1. Reading stops at a comma or an x, so
    // "1,5" gives 1 and "0x10" gives 0. Words such as nan and inf give 0, overflow gives signed
    // infinity, and underflow gives 0.
    const std::pair<const char*, double> cases[] = {
        {"8080", 8080},
        {"  42abc", 42},
        {"-3.5", -3.5},
        {"+2", 2},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1e", 1},
        {"2E-2", 0.02},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"nan", 0},
        {"inf", 0},
        {"1e999", inf},
        {"-1e999", -inf},
        {"1e-999", 0},
        {"0.0000000000000000000000000000001e-400", 0},
        {"1,5", 1},
        {"0x10", 0},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Val(QString::fromLatin1(text)), expected);
    }
    // Surrounding spaces are allowed, but a trailing non-number character or a lone point fails.
    EXPECT_TRUE(IsNumeric(QStringLiteral(" -1.5e3 ")));
    EXPECT_TRUE(IsNumeric(QStringLiteral("0")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("1x")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("")));
    EXPECT_FALSE(IsNumeric(QStringLiteral(".")));
}

TEST(VariantConversion, IntegerConversionsSaturate)
{
    // NaN gives 0, and out-of-range values clamp to the type's limits; fractions are cut toward
    // zero, so -2.9 gives -2.
    EXPECT_EQ(ToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(ToInt32(1e300), std::numeric_limits<qint32>::max());
    EXPECT_EQ(ToInt32(-std::numeric_limits<double>::infinity()), std::numeric_limits<qint32>::min());
    EXPECT_EQ(ToInt32(-2.9), -2);
    EXPECT_EQ(ToInt32(qint64(1) << 40), std::numeric_limits<qint32>::max());
    EXPECT_EQ(IntegerValue(QVariant(1e300)), std::numeric_limits<qint64>::max());
    // An unsigned maximum that does not fit qint64 clamps as well.
    EXPECT_EQ(IntegerValue(QVariant(std::numeric_limits<quint64>::max())), std::numeric_limits<qint64>::max());
    EXPECT_EQ(NumberValue(QVariant(std::numeric_limits<double>::quiet_NaN())), 0.0);
}

TEST(VariantConversion, TextOfValues)
{
    // Booleans write as "True", and date-times as yyyy-MM-dd HH:mm:ss.
    EXPECT_EQ(ToText(true), QStringLiteral("True"));
    EXPECT_EQ(ToText(80), QStringLiteral("80"));
    EXPECT_EQ(ToText(qint64(-5'000'000'000)), QStringLiteral("-5000000000"));
    EXPECT_EQ(ToText(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(ToText(QDateTime(QDate(2013, 5, 4), QTime(12, 0, 30))), QStringLiteral("2013-05-04 12:00:30"));
    // A map or an invalid variant has no text form and gives an empty string.
    EXPECT_EQ(ToText(QVariantMap{{QStringLiteral("a"), 1}}), QString());
    EXPECT_EQ(ToText(QVariant()), QString());
}

} // namespace

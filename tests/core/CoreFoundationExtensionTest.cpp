/*
 * Checks the VLX conversion helpers in CoreFoundationExtension against QVariants of many kinds,
 * and the diagnostics they raise. MessageBoxRecorder routes Questions to a recording answerer for
 * as long as it lives, so a test counts messages instead of showing boxes. Each table pairs an
 * input with the result expected from the helper. The last test shows that a message appears only
 * when the third argument asks for one, and only for a kind the helper cannot convert.
 */
#include "core/CoreFoundationExtension.h"

#include "core/Questions.h"
#include "support/QuestionAnswers.h"

#include <QtCore/QDateTime>
#include <QtCore/QSize>
#include <QtCore/QStringList>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using namespace CoreFoundationExtension;

// Records what would be shown in a message box.
class MessageBoxRecorder
{
public:
    // The answerer is installed for the recorder's lifetime and removed in the destructor, so
    // later tests never write into a destroyed list.
    MessageBoxRecorder() { Questions::SetAsker(answered.Answerer()); }
    ~MessageBoxRecorder() { Questions::SetAsker({}); }
    CantreloTest::QuestionAnswers answered;
    // Declared after answered, so it binds to a list that already exists.
    QStringList& shown = answered.messages;
};

TEST(CoreFoundationExtension, ToBoolean)
{
    // "NO", "Off", "0.0" and "" are false while any other text is true, even "x"; a number is true
    // when it is non-zero, NaN is false, and a list is false.
    const std::pair<QVariant, bool> cases[] = {
        {QStringLiteral("NO"), false},
        {QStringLiteral("Off"), false},
        {QStringLiteral("0.0"), false},
        {QStringLiteral(""), false},
        {QStringLiteral("yes"), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("2"), true},
        {QStringLiteral("x"), true},
        {-0.5, true},
        {0, false},
        {7, true},
        {true, true},
        {false, false},
        {QVariant(), false},
        {QVariantList{1}, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_EQ(ToBooleanVLX(value, QString(), false), expected);
    }
}

TEST(CoreFoundationExtension, ToDouble)
{
    // A string gives its leading number ("2.5 MB" gives 2.5) or 0 when it has none; a QByteArray
    // is not read as text and gives 0, and NaN gives 0.
    const std::pair<QVariant, double> cases[] = {
        {QStringLiteral("8080"), 8080},
        {QStringLiteral("2.5 MB"), 2.5},
        {QStringLiteral("abc"), 0},
        {-7, -7},
        {0.25, 0.25},
        {true, 1},
        {false, 0},
        {QVariant(), 0},
        {QByteArray("12"), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_EQ(ToDoubleVLX(value, QString(), false), expected);
    }
}

TEST(CoreFoundationExtension, ToString)
{
    const QDateTime utcFields(QDate(2013, 5, 4), QTime(12, 0, 30, 750), Qt::UTC);
    // A double keeps at most four decimals (1.23456 gives "1.2346") and drops ".0". Booleans
    // become Yes or No, a date drops its milliseconds, and bytes become uppercase hex pairs.
    // Unconvertible kinds give "" unless the fourth argument is true, which gives a bracketed type
    // name.
    const std::pair<QVariant, const char*> cases[] = {
        {3.0, "3"},
        {2.5, "2.5"},
        {1.23456, "1.2346"},
        {-7, "-7"},
        {qint64(5'000'000'000), "5000000000"},
        {true, "Yes"},
        {false, "No"},
        {utcFields, "2013-05-04 12:00:30"},
        {QByteArray("\x00\x1f\xa0", 3), "00 1F A0"},
        {QByteArray(), ""},
        {QVariantList{1}, ""},
        {QVariant(), ""},
    };
    EXPECT_EQ(ToStringVLX(QStringLiteral("café"), QString(), false, false), QStringLiteral("café"));
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(ToStringVLX(value, QString(), false, false), QString::fromLatin1(expected));
    }
    EXPECT_EQ(ToStringVLX(QVariantList{1}, QString(), false, true), QStringLiteral("[array]"));
    EXPECT_EQ(ToStringVLX(QSize(1, 2), QString(), false, true), QStringLiteral("[QSize]"));
}

TEST(CoreFoundationExtension, DatesCarryTheirFieldsNotTheInstant)
{
    // The date and time fields are kept but moved to local time, and the milliseconds are dropped.
    // A date written as a string is not accepted, and neither is a null or invalid date.
    const QDateTime date = ToKelDateVLX(QDateTime(QDate(2013, 5, 4), QTime(12, 0, 30, 750), Qt::UTC));
    EXPECT_EQ(date.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(date.date(), QDate(2013, 5, 4));
    EXPECT_EQ(date.time(), QTime(12, 0, 30));
    EXPECT_FALSE(ToKelDateVLX(QVariant()).isValid());
    EXPECT_FALSE(ToKelDateVLX(QStringLiteral("2013-05-04")).isValid());
    EXPECT_FALSE(ToKelDateVLX(QDateTime()).isValid());
}

TEST(CoreFoundationExtension, DiagnosticsOnlyWhenAskedAndOnlyForUnhandledKinds)
{
    // In these four calls either the diagnostic flag is off or the kind is one the helper
    // converts, so no message is raised.
    MessageBoxRecorder boxes;
    ToBooleanVLX(QVariantList{1}, QStringLiteral("Key"), false);
    ToStringVLX(QVariantList{1}, QString(), false, true);
    ToBooleanVLX(QStringLiteral("x"), QStringLiteral("Key"), true);
    ToDoubleVLX(QVariant(), QStringLiteral("Key"), true);
    EXPECT_TRUE(boxes.shown.isEmpty());

    // Three unconvertible kinds with the flag on give one message each. Only the double message
    // names its key, here "ProxyPort".
    EXPECT_FALSE(ToBooleanVLX(QVariantList{1}, QString(), true));
    EXPECT_EQ(ToDoubleVLX(QSize(1, 2), QStringLiteral("ProxyPort"), true), 0.0);
    EXPECT_EQ(ToStringVLX(QVariantMap(), QStringLiteral("Ignored"), true, false), QString());
    ASSERT_EQ(boxes.shown.size(), 3);
    EXPECT_TRUE(boxes.shown[0].startsWith(QStringLiteral(
        "CFObjectMBS.ToBooleanVLX() was not able to convert an object to a boolean.\n\nType: array\nType ID: ")));
    EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("\nXML: ")));
    EXPECT_TRUE(boxes.shown[1].startsWith(
        QStringLiteral("Failed to convert the CFObject \"ProxyPort\" into a double\n\nType: QSize\n")));
    EXPECT_TRUE(boxes.shown[2].startsWith(
        QStringLiteral("CFObjectMBS.ToStringVLX() was not able to convert an object to a string.\n\n")));
}

} // namespace

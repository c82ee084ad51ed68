/*
 * Checks the two-way conversion between a program-side QVariantMap and the map form that goes into
 * the store. One test writes a map containing every kind of value it can hold, converts it out and
 * back, and checks which entries survive and in what type. The other feeds the reading side values
 * it cannot take, and captures DebugLog lines through a test observer to check what gets reported.
 */
#include "core/CorePreferences.h"

#include "platform/DebugLog.h"

#include <QtCore/QDateTime>
#include <QtCore/QSize>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

using CorePreferences::KelDictFromCFDict;
using CorePreferences::KelDictToCFDict;

TEST(DictionaryConversion, RoundTripKeepsTheStoredTypes)
{
    const QVariantMap dictionary{
        {QStringLiteral("Width"), 800},
        {QStringLiteral("ToolbarVisible"), true},
        {QStringLiteral("Ratio"), 0.75},
        {QStringLiteral("Name"), QStringLiteral("Main")},
        {QStringLiteral("Empty"), QString()},
        {QStringLiteral("Nothing"), QVariant()},
        {QStringLiteral("Single"), 0.5f},
        {QStringLiteral("Big"), qint64(5'000'000'000)},
        {QStringLiteral("When"), QDateTime(QDate(2013, 5, 4), QTime(12, 0, 30))},
        {QStringLiteral("Inner"), QVariantMap{{QStringLiteral("Deeper"), QVariantMap{{QStringLiteral("N"), 1}}}}},
        {QStringLiteral("Rows"),
            QVariantList{QVariantMap{{QStringLiteral("A"), 1}}, QVariantMap{{QStringLiteral("B"), 2}}}},
    };
    // Null strings and invalid variants are left out of the stored map entirely.
    const QVariantMap stored = KelDictToCFDict(dictionary);
    EXPECT_FALSE(stored.contains(QStringLiteral("Empty")));
    EXPECT_FALSE(stored.contains(QStringLiteral("Nothing")));

    const QVariantMap back = KelDictFromCFDict(stored);
    EXPECT_EQ(back.value(QStringLiteral("Width")).typeId(), QMetaType::Int);
    EXPECT_EQ(back.value(QStringLiteral("Width")), QVariant(800));
    EXPECT_EQ(back.value(QStringLiteral("ToolbarVisible")), QVariant(true));
    EXPECT_EQ(back.value(QStringLiteral("Ratio")), QVariant(0.75));
    EXPECT_EQ(back.value(QStringLiteral("Name")), QVariant(QStringLiteral("Main")));
    // A float comes back as a double holding the same value.
    EXPECT_EQ(back.value(QStringLiteral("Single")).typeId(), QMetaType::Double);
    EXPECT_EQ(back.value(QStringLiteral("Single")).toDouble(), 0.5);
    // A 64-bit integer comes back as its decimal text, "5000000000".
    EXPECT_EQ(back.value(QStringLiteral("Big")), QVariant(QStringLiteral("5000000000")));
    // A date-time comes back as "yyyy-MM-dd hh:mm:ss" text rather than as a QDateTime.
    EXPECT_EQ(back.value(QStringLiteral("When")), QVariant(QStringLiteral("2013-05-04 12:00:30")));
    EXPECT_EQ(
        back.value(QStringLiteral("Inner")).toMap().value(QStringLiteral("Deeper")).toMap().value(QStringLiteral("N")),
        QVariant(1));
    const QVariantList rows = back.value(QStringLiteral("Rows")).toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("B")), QVariant(2));
    // Eleven entries go in and the two empty ones are dropped, which leaves 9.
    EXPECT_EQ(back.size(), 9);

    // Empty input gives empty output in both directions.
    EXPECT_TRUE(KelDictToCFDict({}).isEmpty());
    EXPECT_TRUE(KelDictFromCFDict({}).isEmpty());
}

TEST(DictionaryConversion, ReadingWhatTheStoreNeverWrites)
{
    QStringList logged;
    // Every log line written during the conversion is collected here. The observer is cleared
    // again before the assertions run.
    DebugLog::SetObserverForTesting([&](const QString& line) { logged.append(line); });
    const QVariantMap stored{
        {QStringLiteral("Rows"),
            QVariantList{QVariantMap{{QStringLiteral("A"), 1}}, QStringLiteral("skipped"),
                QVariantMap{{QStringLiteral("B"), 2}}}},
        {QStringLiteral("Texts"), QVariantList{QStringLiteral("a"), 1}},
        {QStringLiteral("Bytes"), QByteArray("\x00\x1f\xa0", 3)},
        {QStringLiteral("When"), QDateTime(QDate(2013, 5, 4), QTime(12, 0, 30, 750), Qt::UTC)},
        {QStringLiteral("Huge"), qint64(1) << 40},
        {QStringLiteral("Odd"), QSize(1, 2)},
    };
    const QVariantMap back = KelDictFromCFDict(stored);
    DebugLog::SetObserverForTesting({});

    const QVariantList rows = back.value(QStringLiteral("Rows")).toList();
    // Non-map elements inside a list are skipped, so three elements leave two rows.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("A")), QVariant(1));
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("B")), QVariant(2));
    // A list with no map elements becomes an empty list.
    EXPECT_TRUE(back.value(QStringLiteral("Texts")).toList().isEmpty());
    // Raw bytes become uppercase hex pairs separated by spaces.
    EXPECT_EQ(back.value(QStringLiteral("Bytes")), QVariant(QStringLiteral("00 1F A0")));
    // A stored QDateTime stays a date-time, but its 750 ms fraction is dropped.
    EXPECT_EQ(back.value(QStringLiteral("When")).toDateTime(), QDateTime(QDate(2013, 5, 4), QTime(12, 0, 30)));
    // 2^40 does not fit in a 32-bit int and is clamped to 2147483647.
    EXPECT_EQ(back.value(QStringLiteral("Huge")), QVariant(2147483647));
    EXPECT_FALSE(back.contains(QStringLiteral("Odd")));
    // The unsupported QSize is dropped from the result and logged exactly once, naming its type.
    EXPECT_EQ(logged, QStringList{QStringLiteral("Unhandled KelDictFromCFDict() of type: QSize")});
}

} // namespace

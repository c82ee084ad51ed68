/*
 * Checks TypedSettingsFormat. Encode turns a QSettings map into JSON bytes in which each key holds
 * an object naming its type and value. Decode reads such bytes back into a map and returns false
 * for input it cannot read. RoundTrip passes one value through both steps. The tests require exact
 * types and values for strings, numbers, dates, bytes and nested lists and maps, and that special
 * doubles survive and narrow types widen. They also require bad entries to be skipped while the
 * good ones still load.
 */
#include "platform/TypedSettingsFormat.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

QVariant RoundTrip(const QVariant& value)
{
    QSettings::SettingsMap map{{QStringLiteral("key"), value}};
    QSettings::SettingsMap read;
    // Decode fills read in place; a false return fails the test here, and a key it did not load
    // yields an invalid QVariant.
    EXPECT_TRUE(TypedSettingsFormat::Decode(TypedSettingsFormat::Encode(map), read));
    return read.value(QStringLiteral("key"));
}

TEST(TypedSettingsFormat, EveryValueComesBackWithItsType)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'368'000'000'750, Qt::UTC);
    const QVariantMap nested{{QStringLiteral("Width"), 800},
        {QStringLiteral("Inner"), QVariantMap{{QStringLiteral("On"), true}}},
        {QStringLiteral("List"), QVariantList{QStringLiteral("a"), 2.5}}};
    // Both typeId and value must match, so 3.0 must come back a double, not an integer, and the
    // byte array keeps its zero and high bytes.
    const QVariant cases[] = {
        QStringLiteral("café \u2603"),
        QStringLiteral(""),
        true,
        false,
        42,
        -7,
        qint64(1) << 60,
        2.5,
        3.0,
        -0.0,
        when,
        QByteArray("\x00\x1f\xa0", 3),
        QVariantList{1, QStringLiteral("two"), QVariantList{false}},
        nested,
    };
    for (const QVariant& value : cases) {
        SCOPED_TRACE(value.typeName());
        const QVariant read = RoundTrip(value);
        EXPECT_EQ(read.typeId(), value.typeId());
        EXPECT_EQ(read, value);
    }
}

TEST(TypedSettingsFormat, SpecialNumbersSurvive)
{
    // NaN never equals itself, so it is checked with isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(RoundTrip(std::numeric_limits<double>::quiet_NaN()).toDouble()));
    EXPECT_EQ(RoundTrip(std::numeric_limits<double>::infinity()).toDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(RoundTrip(-std::numeric_limits<double>::infinity()).toDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(RoundTrip(std::numeric_limits<qint64>::min()).toLongLong(), std::numeric_limits<qint64>::min());
    // Narrow and unsigned types keep their value under the nearest stored type.
    EXPECT_EQ(RoundTrip(QVariant(1.5f)), QVariant(1.5));
    EXPECT_EQ(RoundTrip(QVariant(quint32(4'000'000'000u))), QVariant(qint64(4'000'000'000)));
}

TEST(TypedSettingsFormat, TheFileNamesEachValuesType)
{
    const QByteArray bytes =
        TypedSettingsFormat::Encode({{QStringLiteral("Port"), 8080}, {QStringLiteral("On"), true}});
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(root.value(QLatin1String("Port")).toObject().value(QLatin1String("type")).toString(),
        QStringLiteral("integer"));
    EXPECT_EQ(
        root.value(QLatin1String("On")).toObject().value(QLatin1String("type")).toString(), QStringLiteral("boolean"));
}

TEST(TypedSettingsFormat, DamagedFilesAndEntries)
{
    QSettings::SettingsMap map;
    // Broken JSON and a top-level array are rejected, while empty input is accepted and leaves the
    // map empty.
    EXPECT_FALSE(TypedSettingsFormat::Decode("{not json", map));
    EXPECT_FALSE(TypedSettingsFormat::Decode("[1, 2]", map));
    EXPECT_TRUE(TypedSettingsFormat::Decode("", map));
    EXPECT_TRUE(map.isEmpty());

    // Entries with an unknown tag or a value that does not fit the tag are skipped.
    ASSERT_TRUE(TypedSettingsFormat::Decode(R"({
        "Good": {"type": "integer", "value": 5},
        "Future": {"type": "colour", "value": "red"},
        "Wrong": {"type": "boolean", "value": "yes"},
        "BadData": {"type": "data", "value": "***"},
        "Bare": 12
    })",
        map));
    // Only the well-formed integer survives; Bare is skipped because it has no object with a type
    // tag.
    EXPECT_EQ(map.keys(), QStringList{QStringLiteral("Good")});
}

} // namespace

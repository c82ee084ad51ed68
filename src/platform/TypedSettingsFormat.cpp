/*
 * Registers a QSettings file format that stores every key as a JSON object {"type": tag, "value":
 * value}, so values read back with their Qt type. ReadFile decodes a file through DecodeEntries
 * and keeps a per-file snapshot of each entry's value and raw JSON in gLastRead. When a file
 * cannot be parsed, ReadFile hands its path to PreferencesFileRescue. WriteFile refuses held files
 * and re-encodes through EncodeEntries. That step reuses the snapshot's JSON for unchanged entries
 * and writes entries it could not decode back as they were. Encode and Decode do the same on bytes
 * without any snapshot.
 */
#include "platform/TypedSettingsFormat.h"

#include "platform/DebugLog.h"
#include "platform/PreferencesFileRescue.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileDevice>
#include <QtCore/QHash>
#include <QtCore/QIODevice>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace TypedSettingsFormat {

namespace {

// Integers up to this size survive a JSON number exactly.
constexpr qint64 kExactJsonInteger = qint64(1) << 53;

// For example, Tagged("boolean", true) gives {"type":"boolean","value":true}.
QJsonObject Tagged(const char* tag, const QJsonValue& value)
{
    return QJsonObject{{QStringLiteral("type"), QLatin1String(tag)}, {QStringLiteral("value"), value}};
}

// Values within ±2^53 become JSON numbers and larger ones decimal strings; 9007199254740993 is
// stored as "9007199254740993". DecodeInteger accepts both forms.
QJsonValue IntegerValue(qint64 value)
{
    if (value >= -kExactJsonInteger && value <= kExactJsonInteger)
        return QJsonValue(double(value));
    return QJsonValue(QString::number(value));
}

// JSON numbers cannot hold NaN or infinity, so these are spelled as the strings that DecodeDouble
// recognises.
QJsonValue DoubleValue(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return value;
}

// Returns nothing for a value that has no encoding; the callers then leave that value out.
std::optional<QJsonObject> EncodeValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return Tagged("text", value.toString());
    case QMetaType::Bool:
        return Tagged("boolean", value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Tagged("integer", IntegerValue(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong unsignedValue = value.toULongLong();
        if (unsignedValue > qulonglong(std::numeric_limits<qint64>::max()))
            return Tagged("double", DoubleValue(double(unsignedValue)));
        return Tagged("integer", IntegerValue(qint64(unsignedValue)));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return Tagged("double", DoubleValue(value.toDouble()));
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return std::nullopt;
        // An invalid date has no encoding. A valid one is stored in UTC, so it reads back as the
        // same instant but not in its original time zone.
        return Tagged("date", date.toUTC().toString(Qt::ISODateWithMs));
    }
    case QMetaType::QByteArray:
        return Tagged("data", QString::fromLatin1(value.toByteArray().toBase64()));
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QJsonArray items;
        // Items with no encoding are dropped and the rest are kept; a QStringList is stored as an
        // array of text entries.
        for (const QVariant& item : value.toList()) {
            if (const auto encoded = EncodeValue(item))
                items.append(*encoded);
        }
        return Tagged("array", items);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QJsonObject members;
        // A hash is turned into a QVariantMap first, so both kinds are stored as the same
        // "dictionary" and read back as a QVariantMap.
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (const auto encoded = EncodeValue(it.value()))
                members.insert(it.key(), *encoded);
        }
        return Tagged("dictionary", members);
    }
    default:
        break;
    }
    // Any other type that converts to QString is stored as text, and so reads back as a QString,
    // not as its original type.
    if (value.isValid() && value.canConvert<QString>())
        return Tagged("text", value.toString());
    return std::nullopt;
}

std::optional<qint64> DecodeInteger(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The bound stays below the qint64 maximum, so the cast cannot overflow; a fractional
        // number such as 2.5 is truncated to 2.
        if (std::isfinite(number) && number >= -9.2e18 && number <= 9.2e18)
            return qint64(number);
        return std::nullopt;
    }
    bool ok = false;
    // A value that is neither number nor string gives an empty text here, which fails to parse and
    // yields nothing.
    const qint64 number = value.toString().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<double> DecodeDouble(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    // Only the three spellings written by DoubleValue are accepted as text; any other string gives
    // nothing.
    const QString text = value.toString();
    if (text == QLatin1String("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("inf"))
        return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-inf"))
        return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

QVariant DecodeValue(const QJsonValue& json)
{
    // A non-object gives an empty object and so an empty tag, and, like an unknown tag or a value
    // of the wrong kind, it decodes to an invalid QVariant.
    const QJsonObject object = json.toObject();
    const QString tag = object.value(QLatin1String("type")).toString();
    const QJsonValue value = object.value(QLatin1String("value"));
    if (tag == QLatin1String("text") && value.isString())
        return value.toString();
    if (tag == QLatin1String("boolean") && value.isBool())
        return value.toBool();
    if (tag == QLatin1String("integer")) {
        const auto number = DecodeInteger(value);
        if (!number)
            return {};
        // Integers that fit in int come back as int, and larger ones as qint64; 42 gives int and
        // 5000000000 gives qint64.
        if (*number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max())
            return int(*number);
        return *number;
    }
    if (tag == QLatin1String("double")) {
        const auto number = DecodeDouble(value);
        return number ? QVariant(*number) : QVariant();
    }
    if (tag == QLatin1String("date") && value.isString()) {
        const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    if (tag == QLatin1String("data") && value.isString()) {
        auto decoded =
            QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? QVariant(*decoded) : QVariant();
    }
    if (tag == QLatin1String("array") && value.isArray()) {
        QVariantList items;
        for (const QJsonValue& item : value.toArray()) {
            const QVariant decoded = DecodeValue(item);
            // Items that cannot be decoded are dropped, and the rest of the list is kept.
            if (decoded.isValid())
                items.append(decoded);
        }
        return items;
    }
    if (tag == QLatin1String("dictionary") && value.isObject()) {
        QVariantMap map;
        const QJsonObject members = value.toObject();
        for (auto it = members.begin(); it != members.end(); ++it) {
            const QVariant decoded = DecodeValue(it.value());
            if (decoded.isValid())
                map.insert(it.key(), decoded);
        }
        return map;
    }
    return {};
}

// An entry as it was last read from a file: its value and its JSON.
struct ReadEntry
{
    // The decoded value, compared by EncodeEntries against the value to be written.
    QVariant value;
    // The exact JSON the entry had, written back unchanged while the value stays the same.
    QJsonValue json;
};
using ReadEntries = QHash<QString, ReadEntry>;

// What each file held when it was last read or written, by file name.
QMutex gLastReadMutex;
// Holds no entry for a file after a failed read, so the next write of that file re-encodes
// everything.
QHash<QString, ReadEntries> gLastRead;

QString FileNameOf(const QIODevice& device)
{
    // Gives an empty name when the device is not a file.
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    return file ? file->fileName() : QString();
}

// The entries of a file into map; with entries, the unreadable ones too (as
// UnreadableEntry) and every readable one with its JSON. False when the bytes
// are not such a file.
bool DecodeEntries(const QByteArray& bytes, QSettings::SettingsMap& map, ReadEntries* entries)
{
    // An empty or whitespace-only file is a valid file with no keys, so it is never set aside.
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A top-level JSON value that is not an object counts as unreadable, just as a parse error
    // does.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QVariant value = DecodeValue(it.value());
        if (value.isValid()) {
            map.insert(it.key(), value);
            if (entries)
                entries->insert(it.key(), ReadEntry{value, it.value()});
        } else if (entries) {
            // Only ReadFile, which passes entries, keeps undecodable entries, as placeholders
            // holding their raw JSON; Decode drops them.
            map.insert(it.key(), QVariant::fromValue(UnreadableEntry{it.value()}));
        }
    }
    return true;
}

// The file of the map: an entry that still holds what was read is written as
// it was read. Fills written with what the file now holds.
QByteArray EncodeEntries(const QSettings::SettingsMap& map, const ReadEntries& lastRead, ReadEntries& written)
{
    QJsonObject root;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (IsUnreadable(it.value())) {
            // A placeholder is written back as its raw JSON, so an entry this code cannot read
            // survives the rewrite of its file.
            root.insert(it.key(), it.value().value<UnreadableEntry>().json);
            continue;
        }
        const auto read = lastRead.constFind(it.key());
        // The read JSON is reused only when the type and value both match. An entry read as
        // {"type":"integer","value":"42"} and left at int 42 keeps its string form instead of
        // becoming 42.
        if (read != lastRead.cend() && read->value.metaType() == it.value().metaType() && read->value == it.value()) {
            root.insert(it.key(), read->json);
            written.insert(it.key(), *read);
        } else if (const auto encoded = EncodeValue(it.value())) {
            root.insert(it.key(), *encoded);
            written.insert(it.key(), ReadEntry{it.value(), *encoded});
        } else {
            // A value with no encoding is logged and left out of both the file and the new
            // snapshot.
            DebugLog::Write(QStringLiteral("The preference \"%1\" holds a value of type %2, which cannot be stored.")
                                .arg(it.key(), QLatin1String(it.value().typeName())));
        }
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool ReadFile(QIODevice& device, QSettings::SettingsMap& map)
{
    const QString path = FileNameOf(device);
    ReadEntries entries;
    if (!DecodeEntries(device.readAll(), map, &entries)) {
        // Clears whatever DecodeEntries had already inserted, so no half-read map reaches
        // QSettings.
        map.clear();
        {
            QMutexLocker lock(&gLastReadMutex);
            gLastRead.remove(path);
        }
        PreferencesFileRescue::SetAside(path);
        return false;
    }
    // Lifts any earlier hold, which allows this file to be written again.
    PreferencesFileRescue::NoteReadable(path);
    QMutexLocker lock(&gLastReadMutex);
    gLastRead.insert(path, entries);
    return true;
}

bool WriteFile(QIODevice& device, const QSettings::SettingsMap& map)
{
    const QString path = FileNameOf(device);
    if (PreferencesFileRescue::IsHeld(path))
        return false;
    // Held across both encoding and the snapshot update, so a read of the same file cannot replace
    // the snapshot midway.
    QMutexLocker lock(&gLastReadMutex);
    ReadEntries written;
    const QByteArray bytes = EncodeEntries(map, gLastRead.value(path), written);
    // After a short write the old snapshot is kept, since the file may not hold what was encoded.
    if (device.write(bytes) != bytes.size())
        return false;
    // The snapshot now matches the file, so the next write reuses this JSON for entries that stay
    // unchanged.
    gLastRead.insert(path, written);
    return true;
}

} // namespace

bool IsUnreadable(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<UnreadableEntry>();
}

QByteArray Encode(const QSettings::SettingsMap& map)
{
    ReadEntries written;
    // With an empty snapshot, every entry is encoded afresh.
    return EncodeEntries(map, ReadEntries(), written);
}

bool Decode(const QByteArray& bytes, QSettings::SettingsMap& map)
{
    return DecodeEntries(bytes, map, nullptr);
}

QSettings::Format Format()
{
    // The function-local static registers the format once, with the extension "json"; every call
    // returns that same format.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), ReadFile, WriteFile);
    return format;
}

} // namespace TypedSettingsFormat

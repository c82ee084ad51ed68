#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonValue>
#include <QtCore/QSettings>
#include <QtCore/QVariant>

// A QSettings file format in which every value keeps its type. The file is a
// JSON object whose members are the settings keys; each value is an object
// {"type": tag, "value": ...} with one of the tags
//   "text"       a JSON string
//   "boolean"    true or false
//   "integer"    a JSON number, or a decimal string beyond 2^53
//   "double"     a JSON number, or "nan", "inf", "-inf"
//   "date"       ISO 8601 text in UTC with milliseconds
//   "data"       Base64 text
//   "array"      a JSON array of tagged values
//   "dictionary" a JSON object of tagged values
// Values of other types that have a text form are written as text; the rest
// are left out. Items with an unknown tag or a value that does not fit the tag
// are skipped when reading.
//
// Through the registered format, nothing of a file is lost that the program
// does not change itself: an entry it cannot read stays in the settings map as
// an UnreadableEntry, and every entry it leaves alone is written back as it
// was read, items it skipped included. A file that cannot be read at all is
// dealt with by PreferencesFileRescue.
namespace TypedSettingsFormat {

// An entry of the file that the program cannot read, as it stood there.
struct UnreadableEntry
{
    QJsonValue json;
    bool operator==(const UnreadableEntry&) const = default;
};

// Whether a value read through the format is an UnreadableEntry.
bool IsUnreadable(const QVariant& value);

// The registered format (registered on first use).
QSettings::Format Format();

// The encoding of a whole settings map, and its decoding (the values the
// program can read); false when the bytes are not such a file. Exposed for
// tests and tools.
QByteArray Encode(const QSettings::SettingsMap& map);
bool Decode(const QByteArray& bytes, QSettings::SettingsMap& map);

} // namespace TypedSettingsFormat

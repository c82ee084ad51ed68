#pragma once

#include <QtCore/QByteArray>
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
// are left out. Entries with an unknown tag are skipped when reading.
namespace TypedSettingsFormat {

// The registered format (registered on first use).
QSettings::Format Format();

// The encoding of a whole settings map, and its decoding; false when the
// bytes are not such a file. Exposed for tests and tools.
QByteArray Encode(const QSettings::SettingsMap& map);
bool Decode(const QByteArray& bytes, QSettings::SettingsMap& map);

} // namespace TypedSettingsFormat

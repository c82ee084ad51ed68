#pragma once

// What lives here: conversions of one stored preference value. Not here: text
// and number conversions of plain values (UniversalExtension).

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

// Conversions of one stored value (as the preferences domain gives it) into a
// Boolean, a double, a text or a date. A stored value's kind follows from its
// QVariant type: QString is a string; the integer and floating-point types a
// number (float and double are "floating"); bool a Boolean; QDateTime a date;
// QByteArray data; QVariantMap a dictionary; QVariantList an array. An invalid
// QVariant is nothing. A value of a kind a conversion does not handle gives a
// neutral result (false, 0, "" or an invalid date); only with showError does
// it also show a diagnostic message box.
namespace CoreFoundationExtension {

enum class ValueKind { Nothing, String, Number, Boolean, Date, Data, Dictionary, Array, Other };

ValueKind KindOf(const QVariant& value);

// The name of the value's type, as the diagnostics show it ("string",
// "number", ...; the Qt type name for other kinds).
QString TypeDescription(const QVariant& value);

// Strings by GlobalMethods::CBool, numbers true unless 0, Booleans as they are.
bool ToBooleanVLX(const QVariant& value, const QString& keyName, bool showError);

// Strings by the number they begin with, numbers as they are (NaN gives 0),
// Booleans as 1 or 0.
double ToDoubleVLX(const QVariant& value, const QString& keyName, bool showError);

// Strings as they are; floating numbers as UniversalExtension::ToStringVLX
// writes them, integers in decimal; Booleans "Yes" or "No"; dates as
// "yyyy-MM-dd HH:mm:ss"; data as upper-case hex bytes joined by blanks. Other
// kinds give "", or "[" + TypeDescription + "]" with describeUnknown.
QString ToStringVLX(const QVariant& value, const QString& keyName, bool showError, bool describeUnknown);

// A date value's wall-clock fields read in UTC (whole seconds) as a local
// date; the fields are carried over, not the instant. Anything but a valid
// date gives an invalid QDateTime.
QDateTime ToKelDateVLX(const QVariant& value);

} // namespace CoreFoundationExtension

#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QVariant>

// How a loosely typed value reads as a number or a text, shared by the
// preferences store, the value conversions and the text extensions. No
// conversion here has undefined behaviour: NaN reads as 0 and values out of
// an integer's range saturate.
namespace VariantConversion {

// The number that the text begins with (after leading blanks): an optional
// sign, digits with an optional decimal point, an optional exponent. The
// decimal mark is always "."; 0 when the text does not begin with a number;
// a number too large for a double reads as an infinity.
double Val(QStringView text);

// True when the whole text, blanks around it aside, is such a number.
bool IsNumeric(QStringView text);

// The value rounded toward zero and clamped to the Int32 range; NaN gives 0.
qint32 ToInt32(double value);
qint32 ToInt32(qint64 value);

// True for the integer and floating-point types; IsFloat for double and float.
bool IsNumber(const QVariant& value);
bool IsFloat(const QVariant& value);

// A number value as a double (NaN gives 0) and as a 64-bit integer (saturated).
double NumberValue(const QVariant& value);
qint64 IntegerValue(const QVariant& value);

// A value as text the way settings code expects: Booleans as "True" and
// "False", integers in decimal, doubles as UniversalExtension::ToStringVLX
// writes them, dates as "yyyy-MM-dd HH:mm:ss", data as its UTF-8 text, text as
// it is; anything else (nothing, dictionaries, arrays) as "".
QString ToText(const QVariant& value);

} // namespace VariantConversion

/*
 * Converts one QVariant preference value into a Boolean, a double, a text or a date: KindOf
 * classes the value first, and each conversion switches on that kind. Kinds a conversion has no
 * case for fall to its default branch, which returns a neutral value. When asked, that branch also
 * builds a heading with ConversionHeading and shows it, with the value's type and a dump, through
 * ShowDiagnostic. ToStringVLX reuses ToKelDateVLX for dates and HexText for data.
 */
#include "core/CoreFoundationExtension.h"

#include "core/GlobalMethods.h"
#include "core/UniversalExtension.h"
#include "core/VariantConversion.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

namespace CoreFoundationExtension {

namespace {

// The value as the diagnostics show it, at most 512 characters.
QString ValueDump(const QVariant& value)
{
    QString dump;
    // QDebug writes the value into the string without spaces, and the result is cut to 512
    // characters so a large dictionary or array cannot flood the message box.
    QDebug(&dump).nospace() << value;
    return dump.left(512);
}

void ShowDiagnostic(const QString& heading, const QVariant& value)
{
    const QString eol = GlobalMethods::EndOfLine();
    // The message is the heading, a blank line, then the type description, the numeric type id and
    // the dump, each on its own line, separated by GlobalMethods::EndOfLine.
    const QString text = heading + eol + eol + QStringLiteral("Type: ") + TypeDescription(value) + eol
        + QStringLiteral("Type ID: ") + QString::number(value.typeId()) + eol + QStringLiteral("XML: ")
        + ValueDump(value);
    GlobalMethods::MsgBoxVLX(text, false, true);
}

QString ConversionHeading(const QString& keyName, const char* target, const char* method)
{
    // With a key name, the heading names the key and the target type. Without one, it names the
    // method: ("", "boolean", "ToBooleanVLX") gives "CFObjectMBS.ToBooleanVLX() was not able to
    // convert an object to a boolean."
    if (!keyName.isEmpty())
        return QStringLiteral("Failed to convert the CFObject \"%1\" into a %2").arg(keyName, QLatin1String(target));
    return QStringLiteral("CFObjectMBS.%1() was not able to convert an object to a %2.")
        .arg(QLatin1String(method), QLatin1String(target));
}

QString HexText(const QByteArray& bytes)
{
    QStringList parts;
    parts.reserve(bytes.size());
    for (const char byte : bytes)
        parts.append(UniversalExtension::HexPadVLX(QString::number(uchar(byte), 16).toUpper()));
    return parts.join(QLatin1Char(' '));
}

} // namespace

ValueKind KindOf(const QVariant& value)
{
    // An invalid QVariant is classed as Nothing before its type id is read.
    if (!value.isValid())
        return ValueKind::Nothing;
    switch (value.typeId()) {
    case QMetaType::QString:
        return ValueKind::String;
    case QMetaType::Bool:
        return ValueKind::Boolean;
    case QMetaType::QDateTime:
        return ValueKind::Date;
    case QMetaType::QByteArray:
        return ValueKind::Data;
    case QMetaType::QVariantMap:
        return ValueKind::Dictionary;
    case QMetaType::QVariantList:
        return ValueKind::Array;
    default:
        // Any type id not listed above is a Number when VariantConversion::IsNumber accepts it and
        // Other otherwise; the integer and floating types all reach this line.
        return VariantConversion::IsNumber(value) ? ValueKind::Number : ValueKind::Other;
    }
}

QString TypeDescription(const QVariant& value)
{
    switch (KindOf(value)) {
    case ValueKind::Nothing:
        return QStringLiteral("nothing");
    case ValueKind::String:
        return QStringLiteral("string");
    case ValueKind::Number:
        return QStringLiteral("number");
    case ValueKind::Boolean:
        return QStringLiteral("boolean");
    case ValueKind::Date:
        return QStringLiteral("date");
    case ValueKind::Data:
        return QStringLiteral("data");
    case ValueKind::Dictionary:
        return QStringLiteral("dictionary");
    case ValueKind::Array:
        return QStringLiteral("array");
    case ValueKind::Other:
        // Other falls through to Qt's own type name; a QUrl value, for example, gives "QUrl".
        break;
    }
    return QString::fromLatin1(value.typeName());
}

bool ToBooleanVLX(const QVariant& value, const QString& keyName, bool showError)
{
    switch (KindOf(value)) {
    case ValueKind::String:
        return GlobalMethods::CBool(value.toString());
    case ValueKind::Number:
        return GlobalMethods::CBool(VariantConversion::NumberValue(value));
    case ValueKind::Boolean:
        return value.toBool();
    // Nothing gives false without a diagnostic; only Date, Data, Dictionary, Array and Other reach
    // the default branch.
    case ValueKind::Nothing:
        return false;
    default:
        if (showError)
            ShowDiagnostic(ConversionHeading(keyName, "boolean", "ToBooleanVLX"), value);
        return false;
    }
}

double ToDoubleVLX(const QVariant& value, const QString& keyName, bool showError)
{
    switch (KindOf(value)) {
    case ValueKind::String:
        // Strings go through VariantConversion::Val rather than QString's own parsing.
        return VariantConversion::Val(value.toString());
    case ValueKind::Number:
        return VariantConversion::NumberValue(value);
    case ValueKind::Boolean:
        return value.toBool() ? 1.0 : 0.0;
    case ValueKind::Nothing:
        return 0.0;
    default:
        if (showError)
            ShowDiagnostic(ConversionHeading(keyName, "double", "ToDoubleVLX"), value);
        return 0.0;
    }
}

QString ToStringVLX(const QVariant& value, const QString& keyName, bool showError, bool describeUnknown)
{
    // keyName is unused here, so ToStringVLX's diagnostic heading always takes the method form.
    Q_UNUSED(keyName);
    switch (KindOf(value)) {
    case ValueKind::String:
        return UniversalExtension::EnsureUTF8EncodingVLX(value.toString());
    case ValueKind::Number:
        if (VariantConversion::IsFloat(value))
            return UniversalExtension::ToStringVLX(VariantConversion::NumberValue(value), false);
        // The unsigned long types are read as unsigned, so 2^64 - 1 prints in full rather than as
        // -1; all other integers are read as signed.
        if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
            return QString::number(value.toULongLong());
        return QString::number(value.toLongLong());
    case ValueKind::Boolean:
        return UniversalExtension::ToEnglishVLX(value.toBool());
    case ValueKind::Date: {
        // Dates go through ToKelDateVLX, so the text shows the UTC clock fields; a date that
        // converts to an invalid value gives "".
        const QDateTime date = ToKelDateVLX(value);
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    }
    case ValueKind::Data:
        return UniversalExtension::EnsureUTF8EncodingVLX(HexText(value.toByteArray()));
    case ValueKind::Nothing:
        return {};
    default:
        if (showError)
            ShowDiagnostic(ConversionHeading(QString(), "string", "ToStringVLX"), value);
        // A dictionary with describeUnknown, for example, gives "[dictionary]".
        return describeUnknown ? QLatin1Char('[') + TypeDescription(value) + QLatin1Char(']') : QString();
    }
}

QDateTime ToKelDateVLX(const QVariant& value)
{
    if (KindOf(value) != ValueKind::Date)
        return {};
    const QDateTime instant = value.toDateTime();
    if (!instant.isValid())
        return {};
    const QDateTime fields = instant.toUTC();
    const QTime time = fields.time();
    // Rebuilding the QTime from hour, minute and second drops the milliseconds: an instant at
    // 14:05:09.750 UTC becomes 14:05:09 local time on the same calendar day.
    return QDateTime(fields.date(), QTime(time.hour(), time.minute(), time.second()), Qt::LocalTime);
}

} // namespace CoreFoundationExtension

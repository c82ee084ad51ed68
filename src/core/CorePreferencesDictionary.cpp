// Dictionary conversions between the program's dictionaries and the form a
// dictionary takes in the preferences domain. They are close to inverse for
// text, 32-bit integers, doubles, Booleans, dictionaries and arrays of
// dictionaries; an empty text is left out, floats come back as doubles, and
// every other type (64-bit integers, dates, ...) is stored as its text.
#include "core/CorePreferences.h"

#include "core/CoreFoundationExtension.h"
#include "core/VariantConversion.h"
#include "platform/DebugLog.h"

namespace CorePreferences {

namespace {

using CoreFoundationExtension::KindOf;
using CoreFoundationExtension::ValueKind;

std::optional<QVariant> FromStored(const QVariant& value)
{
    switch (KindOf(value)) {
    case ValueKind::String:
        return value.toString();
    case ValueKind::Number:
        // A float-typed number comes back as a double; any other number is taken as an integer and
        // passed through ToInt32.
        if (VariantConversion::IsFloat(value))
            return QVariant(VariantConversion::NumberValue(value));
        // Text is copied as it is, including an empty text, which the reverse direction would
        // leave out.
        return QVariant(VariantConversion::ToInt32(VariantConversion::IntegerValue(value)));
    case ValueKind::Boolean:
        return value.toBool();
    case ValueKind::Dictionary:
        return KelDictFromCFDict(value.toMap());
    // Only dictionary items are kept; any other item of an array is dropped without a log entry.
    case ValueKind::Array: {
        QVariantList items;
        for (const QVariant& item : value.toList()) {
            if (KindOf(item) == ValueKind::Dictionary)
                items.append(KelDictFromCFDict(item.toMap()));
        }
        return items;
    }
    // A date that converts to an invalid QDateTime is still inserted, as an invalid QVariant,
    // rather than logged.
    case ValueKind::Date: {
        const QDateTime date = CoreFoundationExtension::ToKelDateVLX(value);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case ValueKind::Data:
        return CoreFoundationExtension::ToStringVLX(value, QString(), false, false);
    // These two kinds give nothing, so KelDictFromCFDict logs the type and leaves the key out.
    case ValueKind::Nothing:
    case ValueKind::Other:
        break;
    }
    return std::nullopt;
}

std::optional<QVariant> ToStored(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::Float:
        // A float stays a float here; FromStored turns it into a double on the way back.
        return value.toFloat();
    case QMetaType::QVariantMap:
        return KelDictToCFDict(value.toMap());
    case QMetaType::QVariantList: {
        QVariantList items;
        for (const QVariant& item : value.toList()) {
            // As on reading, items of a list that are not dictionaries are dropped.
            if (item.typeId() == QMetaType::QVariantMap)
                items.append(KelDictToCFDict(item.toMap()));
        }
        return items;
    }
    default:
        break;
    }
    const QString text = VariantConversion::ToText(value);
    // An empty text gives nothing, so the key is left out of the stored dictionary.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

QVariantMap KelDictFromCFDict(const QVariantMap& stored)
{
    QVariantMap dictionary;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const auto value = FromStored(it.value());
        if (value)
            dictionary.insert(it.key(), *value);
        else
            DebugLog::Write(QStringLiteral("Unhandled KelDictFromCFDict() of type: ")
                + CoreFoundationExtension::TypeDescription(it.value()));
    }
    return dictionary;
}

QVariantMap KelDictToCFDict(const QVariantMap& dictionary)
{
    QVariantMap stored;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        // Unlike KelDictFromCFDict, a value that gives nothing is skipped silently, without a log
        // entry.
        if (const auto value = ToStored(it.value()))
            stored.insert(it.key(), *value);
    }
    return stored;
}

} // namespace CorePreferences

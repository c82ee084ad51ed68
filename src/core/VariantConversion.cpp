/*
 * Reads numbers out of text leniently and turns loosely typed QVariant values into numbers and
 * text without undefined behaviour. Val skips leading blanks, lets NumberLength measure the number
 * at the start, strips the sign and parses the rest with std::from_chars; a range error becomes 0
 * or an infinity, chosen by DecimalExponentIsNegative. IsNumeric reuses NumberLength and asks it
 * to cover the whole trimmed text. The integer conversions check the target range before any cast
 * and saturate. ToText dispatches on the type id and hands floating-point values to
 * UniversalExtension::ToStringVLX.
 */
#include "core/VariantConversion.h"

#include "core/UniversalExtension.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace VariantConversion {

namespace {

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsBlank(QChar c)
{
    // Only space and tab count as blanks, so "\n5" does not start with a number and reads as 0.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Length of the number at the start of text (0 when there is none).
qsizetype NumberLength(QStringView text)
{
    // Walks an optional sign, integer digits, an optional "." with fraction digits, then an
    // exponent: for "-12.5e3x" the sign moves to 1, the digits to 3, "." to 4, "5" to 5 and "e3"
    // to 7, giving 7.
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A sign or "." without any digit is no number, so "-.x" gives 0, while ".5" counts because
    // fraction digits count too.
    if (digits == 0)
        return 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        // The exponent joins only when a digit follows its optional sign, so "2e+" measures 1 and
        // reads as 2.
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// Whether an unsigned decimal number (digits, ".", exponent) is below 1 in magnitude.
bool DecimalExponentIsNegative(QByteArrayView number)
{
    // Finds the power of ten of the first significant digit, then adds the written exponent. For
    // "0.001e2" there are no integer digits and two zeros after ".", giving -3, plus 2 gives -1,
    // so true. For "123e-5" three integer digits give 2, minus 5 gives -3, also true.
    qsizetype i = 0;
    qint64 exponent = 0;
    while (i < number.size() && number[i] == '0')
        ++i;
    qsizetype integerDigits = 0;
    while (i < number.size() && number[i] >= '0' && number[i] <= '9') {
        ++i;
        ++integerDigits;
    }
    if (integerDigits > 0) {
        exponent = integerDigits - 1;
    } else if (i < number.size() && number[i] == '.') {
        ++i;
        qsizetype zeros = 0;
        while (i < number.size() && number[i] == '0') {
            ++i;
            ++zeros;
        }
        exponent = -(zeros + 1);
    }
    // indexOf gives -1 for the absent letter, so the maximum is the position of whichever one is
    // present.
    const qsizetype e = std::max(number.indexOf('e'), number.indexOf('E'));
    if (e >= 0) {
        // Clamped, so that absurd exponents cannot overflow.
        const QByteArrayView digits = number.sliced(e + 1);
        bool ok = false;
        qint64 written = digits.toLongLong(&ok);
        // An exponent too long for a 64-bit integer fails to parse, and its sign alone then picks
        // the direction.
        if (!ok)
            written = digits.startsWith('-') ? -1'000'000'000 : 1'000'000'000;
        exponent += std::clamp<qint64>(written, -1'000'000'000, 1'000'000'000);
    }
    return exponent < 0;
}

QStringView SkipBlanks(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.mid(start);
}

} // namespace

double Val(QStringView text)
{
    text = SkipBlanks(text);
    const qsizetype length = NumberLength(text);
    if (length == 0)
        return 0.0;
    const QByteArray number = text.left(length).toLatin1();
    const char* first = number.constData();
    const char* last = first + number.size();
    // The sign is taken off because std::from_chars does not accept "+", and so that the range
    // fallback below sees only the magnitude.
    const bool negative = *first == '-';
    if (*first == '+' || negative)
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    Q_UNUSED(end);
    // std::from_chars leaves value unchanged on a range error, so the result is chosen from the
    // magnitude: "1e400" gives infinity and "1e-400" gives 0.
    if (error == std::errc::result_out_of_range) {
        // Too large gives an infinity, too small 0.
        value = DecimalExponentIsNegative(QByteArrayView(first, last - first))
            ? 0.0
            : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        // Any other parse failure reads like text without a number.
        return 0.0;
    }
    return negative ? -value : value;
}

bool IsNumeric(QStringView text)
{
    text = SkipBlanks(text);
    // Trailing blanks are trimmed too, so " 12e3\t" is numeric, while "12 3" and "1e" are not,
    // because NumberLength stops short of the end.
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return !text.isEmpty() && NumberLength(text) == text.size();
}

qint32 ToInt32(double value)
{
    // The range checks come before the cast because converting a NaN or out-of-range double to an
    // integer is undefined; inside the range the cast truncates toward zero, so -3.9 gives -3.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

qint32 ToInt32(qint64 value)
{
    if (value > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (value < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

bool IsFloat(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Float;
}

bool IsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

double NumberValue(const QVariant& value)
{
    const double number = value.toDouble();
    return std::isnan(number) ? 0.0 : number;
}

qint64 IntegerValue(const QVariant& value)
{
    if (IsFloat(value)) {
        const double number = value.toDouble();
        if (std::isnan(number))
            return 0;
        // 9223372036854775807.0 rounds to 2^63 as a double, so >= catches every value that does
        // not fit; the lower bound is exactly representable.
        if (number >= 9223372036854775807.0)
            return std::numeric_limits<qint64>::max();
        if (number <= -9223372036854775808.0)
            return std::numeric_limits<qint64>::min();
        return qint64(number);
    }
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
        // Unsigned values above the signed maximum saturate instead of wrapping to negatives.
        const qulonglong number = value.toULongLong();
        return number > qulonglong(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                       : qint64(number);
    }
    return value.toLongLong();
}

QString ToText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        // An invalid date gives "" rather than a formatted null date.
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    }
    // Containers give "" here so that the canConvert fallback at the end cannot turn them into
    // text.
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return {};
    default:
        break;
    }
    if (IsFloat(value))
        return UniversalExtension::ToStringVLX(value.toDouble(), false);
    if (IsNumber(value)) {
        // Unsigned 64-bit values go through toULongLong, so values above the signed maximum still
        // print their true digits.
        if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
            return QString::number(value.toULongLong());
        return QString::number(value.toLongLong());
    }
    // Any other type that QVariant can convert becomes its text; an invalid variant gives "".
    return value.isValid() && value.canConvert<QString>() ? value.toString() : QString();
}

} // namespace VariantConversion

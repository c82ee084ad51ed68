/*
 * Keeps the program's settings in the platform preferences domain, in one of two scopes chosen by
 * gAccessMode, with an in-memory map of registered defaults behind it. Load must run first: it
 * picks the scope, then registers the global and local defaults before the local preferences are
 * read. Each getter reads the stored value of the current scope and uses the registered default
 * only when the key is absent. Each setter writes and synchronises at once. A failed
 * synchronisation is logged, and the first one of a run is also reported through a queued notice
 * unless Save has begun.
 */
#include "core/CorePreferences.h"

#include "core/CoreFoundationExtension.h"
#include "core/GlobalMethods.h"
#include "core/LocalPreferences.h"
#include "core/PreferenceKeys.h"
#include "core/VariantConversion.h"
#include "platform/ApplicationInfo.h"
#include "platform/DebugLog.h"
#include "platform/PreferencesDomain.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include <algorithm>
#include <cmath>

namespace CorePreferences {

namespace {

using PreferencesDomain::Scope;

bool gHasInitialized = false;
int gAccessMode = 0;
std::optional<QVariantMap> gDefaults;
// Set before the first failure is reported, whether that report goes to the log or to a box, so no
// later failure of the run is reported again.
bool gToldSaveFailure = false;
// Set by Save; from then on save failures go to the log only, including notices that were already
// queued.
bool gQuitting = false;
// Parented to the application, so it is destroyed with it; a queued notice runs only while this
// object still exists.
QPointer<QObject> gNoticeContext; // carries the queued notice; dropped by ResetForTesting

Scope CurrentScope()
{
    return gAccessMode == 1 ? Scope::AllUsers : Scope::CurrentUser;
}

// An invalid QVariant means the key is absent in the current scope, and every getter relies on
// that to choose between the stored value and the default.
QVariant Stored(const QString& key)
{
    return PreferencesDomain::CopyValue(key, CurrentScope());
}

std::optional<QVariant> RegisteredDefault(const QString& key)
{
    if (!gDefaults)
        return std::nullopt;
    const auto it = gDefaults->constFind(key);
    if (it == gDefaults->cend())
        return std::nullopt;
    return *it;
}

// Every setter passes an invalid QVariant to remove a key; synchronising right after each write
// means any setter call can trigger the save-failure report.
void Store(const QString& key, const QVariant& value)
{
    PreferencesDomain::SetValue(key, value, CurrentScope());
    Synchronize();
}

// The two line endings make the empty line that the message box uses to split the heading from the
// explanation.
QString SaveFailureMessage(const QString& failure)
{
    return QStringLiteral("Your settings cannot be saved.") + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine()
        + QStringLiteral("The preferences file \"") + PreferencesDomain::FilePath(CurrentScope())
        + QStringLiteral("\" ") + failure
        + QStringLiteral(". Until it can be written, changes to your settings last only until you quit.");
}

// Tells the user once per run that a save failed. The box is shown from the
// event loop, never from inside the caller of a setter; once quitting has
// begun the text goes to the log only.
void TellSaveFailureOnce(const QString& failure)
{
    if (gToldSaveFailure)
        return;
    gToldSaveFailure = true;
    const QString message = SaveFailureMessage(failure);
    QCoreApplication* application = QCoreApplication::instance();
    if (gQuitting || application == nullptr || QCoreApplication::closingDown()) {
        DebugLog::Write(message);
        return;
    }
    if (!gNoticeContext)
        gNoticeContext = new QObject(application);
    QMetaObject::invokeMethod(
        gNoticeContext,
        [message] {
            // Checked again when the queued call runs, because Save may have begun between queuing
            // and delivery.
            if (gQuitting)
                DebugLog::Write(message);
            else
                GlobalMethods::MsgBoxVLX(message, false, true);
        },
        Qt::QueuedConnection);
}

} // namespace

void Load()
{
    if (gHasInitialized)
        return;
    gHasInitialized = true;
    // The defaults start empty, so the all-users flag read next can only come from a stored value,
    // never from a registered default.
    gDefaults = QVariantMap();
    // The all-users file is read first because it alone decides the scope; when its flag is
    // missing or false, the mode drops back to 0 and the current user's file is synchronised
    // instead.
    gAccessMode = 1;
    Synchronize();
    if (!GetPrefsBoolValue(PreferenceKeys::SavePreferencesForAllUsers)) {
        gAccessMode = 0;
        Synchronize();
    }
    // Defaults are registered before the local preferences load, so the loader's getters can fall
    // back to them.
    SetupGlobalDefaults();
    LocalPreferences::SetupLocalDefaults();
    LocalPreferences::LoadLocalPreferences();
}

void Save()
{
    // Set first, so that a failure from any of the writes below is logged rather than shown in a
    // box while the program quits.
    gQuitting = true;
    SetPrefsValue(PreferenceKeys::LastVersion, ApplicationInfo::ShortVersion());
    SetPrefsValue(PreferenceKeys::LastSKU, QStringLiteral("Cantrelo"));
    LocalPreferences::SaveLocalPreferences();
    Synchronize();
}

void Synchronize()
{
    if (PreferencesDomain::Synchronize(CurrentScope()))
        return;
    DebugLog::Write(QStringLiteral("Failed to synchronize preferences between RAM and disk."));
    const QString failure = PreferencesDomain::WriteFailure(CurrentScope());
    if (!failure.isEmpty())
        TellSaveFailureOnce(failure);
}

bool HasInitialized()
{
    return gHasInitialized;
}

int AccessMode()
{
    return gAccessMode;
}

bool HasDefaultsDictionary()
{
    return gDefaults.has_value();
}

void EnsureDefaultsDictionary()
{
    if (!gDefaults)
        gDefaults = QVariantMap();
}

void SetPrefsDefaultValue(const QString& key, const QVariant& value)
{
    EnsureDefaultsDictionary();
    gDefaults->insert(key, value);
}

void SetupGlobalDefaults()
{
    for (const PreferenceDefault& entry : PreferenceDefaults::Global)
        SetPrefsDefaultValue(entry.key, entry.ToVariant());
}

QString GetPrefsStrValue(const QString& key)
{
    const QVariant value = Stored(key);
    if (value.isValid())
        return CoreFoundationExtension::ToStringVLX(value, key, false, false);
    if (const auto fallback = RegisteredDefault(key))
        return VariantConversion::ToText(*fallback);
    return {};
}

bool GetPrefsBoolValue(const QString& key)
{
    const QVariant value = Stored(key);
    if (value.isValid())
        return CoreFoundationExtension::ToBooleanVLX(value, key, false);
    if (const auto fallback = RegisteredDefault(key))
        return CoreFoundationExtension::ToBooleanVLX(*fallback, key, false);
    return false;
}

double GetPrefsNumberValue(const QString& key)
{
    const QVariant value = Stored(key);
    if (value.isValid())
        return CoreFoundationExtension::ToDoubleVLX(value, key, false);
    if (const auto fallback = RegisteredDefault(key))
        return CoreFoundationExtension::ToDoubleVLX(*fallback, key, false);
    return 0.0;
}

QDateTime GetPrefsDateValue(const QString& key, const QDateTime& defaultValue)
{
    const QVariant value = Stored(key);
    // The stored form is seconds since 1970 in a number, whereas a registered default is used
    // directly as a QDateTime.
    if (value.isValid())
        return DateFromTotalSeconds(CoreFoundationExtension::ToDoubleVLX(value, key, false));
    if (const auto fallback = RegisteredDefault(key))
        return fallback->toDateTime();
    return defaultValue;
}

QByteArray GetPrefsBinaryValue(const QString& key)
{
    const QVariant value = Stored(key);
    if (value.isValid())
        return CoreFoundationExtension::KindOf(value) == CoreFoundationExtension::ValueKind::Data ? value.toByteArray()
                                                                                                  : QByteArray();
    // Unlike the stored value, the registered default is taken as text and encoded as UTF-8 bytes.
    if (const auto fallback = RegisteredDefault(key))
        return VariantConversion::ToText(*fallback).toUtf8();
    return {};
}

std::optional<QVariantMap> GetPrefsDictionaryValue(const QString& key)
{
    const QVariant value = Stored(key);
    if (value.isValid()) {
        // A stored value that is not a dictionary also blocks the default: the result is nothing,
        // not the registered map.
        if (CoreFoundationExtension::KindOf(value) != CoreFoundationExtension::ValueKind::Dictionary)
            return std::nullopt;
        return KelDictFromCFDict(value.toMap());
    }
    if (const auto fallback = RegisteredDefault(key)) {
        // A registered default is returned as it stands, without KelDictFromCFDict, and only when
        // it holds a QVariantMap.
        if (fallback->typeId() == QMetaType::QVariantMap)
            return fallback->toMap();
    }
    return std::nullopt;
}

void SetPrefsValue(const QString& key, const QString& value)
{
    Store(key, value.isEmpty() ? QVariant() : QVariant(value));
}

void SetPrefsValue(const QString& key, bool value, bool remove)
{
    Store(key, remove ? QVariant() : QVariant(value));
}

void SetPrefsValue(const QString& key, double value, bool remove)
{
    Store(key, remove ? QVariant() : QVariant(value));
}

void SetPrefsValue(const QString& key, qint32 value, bool remove)
{
    SetPrefsValue(key, double(value), remove);
}

void SetPrefsValue(const QString& key, const QDateTime& value)
{
    Store(key, value.isValid() ? QVariant(DateToTotalSeconds(value)) : QVariant());
}

void SetPrefsBinaryValue(const QString& key, const QByteArray& data)
{
    Store(key, data.isEmpty() ? QVariant() : QVariant(data));
}

void SetPrefsDictionaryValue(const QString& key, const std::optional<QVariantMap>& value)
{
    Store(key, value ? QVariant(KelDictToCFDict(*value)) : QVariant());
}

double DateToTotalSeconds(const QDateTime& date)
{
    // Milliseconds since the epoch divided by 1000, so a date 1,500 ms after 1970-01-01 UTC is
    // stored as 1.5.
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}

QDateTime DateFromTotalSeconds(double seconds)
{
    // Beyond about 285,000 years either way QDateTime has no date to give.
    constexpr double kLimit = 9.0e12;
    if (!std::isfinite(seconds))
        seconds = std::isnan(seconds) ? 0.0 : std::copysign(kLimit, seconds);
    seconds = std::clamp(seconds, -kLimit, kLimit);
    // The limit keeps seconds times 1000 (at most 9e15) inside qint64, and llround turns 1.5 s
    // into 1500 ms.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)));
}

void ResetForTesting()
{
    gHasInitialized = false;
    gAccessMode = 0;
    gDefaults.reset();
    gToldSaveFailure = false;
    gQuitting = false;
    // Deleting the context also discards any notice still queued on it, and the QPointer becomes
    // null, so the next failure creates a new context.
    delete gNoticeContext.data();
}

} // namespace CorePreferences

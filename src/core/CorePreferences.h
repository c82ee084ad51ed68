#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <optional>

// The program's one configuration store, over the application's preferences
// domain (platform/PreferencesDomain.h). Load chooses the scope once per run
// (all users of this computer when "SavePreferencesForAllUsers" is true in
// the all-users file, else the current user) and registers the defaults of
// PreferenceKeys.h, which live in memory only. Every setter writes through
// and synchronises at once.
//
// A getter converts whatever is stored under the key; a stored value it
// cannot convert gives "", false, 0 or nothing. Only when the key is absent
// does it fall back to the registered default, then to the empty value.
// Dates are stored as seconds since 1970-01-01 UTC in a number. A dictionary
// is a QVariantMap; "nothing" is std::nullopt. The window-placement
// accessors live with the window layer. Main thread only.
namespace CorePreferences {

// Scope and defaults, once per run; later calls do nothing.
void Load();
// Stores "LastVersion" (an empty version removes it) and "LastSKU" (the
// product's name), runs the product's save hook and synchronises. It is the save at quit: from then on a failed save is
// only logged.
void Save();
// Synchronises the current scope with the disk; a failure is logged. The
// first failed write of the run is also told in the program's message box,
// from the event loop ("Your settings cannot be saved.").
void Synchronize();

bool HasInitialized();
// 1: all users on this computer; 0: the current user on any computer.
int AccessMode();

// The registered defaults; nothing before Load (or EnsureDefaultsDictionary).
bool HasDefaultsDictionary();
void EnsureDefaultsDictionary();
// Registers (or replaces) a key's default; nothing is written to the domain.
void SetPrefsDefaultValue(const QString& key, const QVariant& value);
// Registers the shared library's defaults.
void SetupGlobalDefaults();

QString GetPrefsStrValue(const QString& key);
bool GetPrefsBoolValue(const QString& key);
double GetPrefsNumberValue(const QString& key);
// With nothing stored or registered, the given default (which may be invalid).
QDateTime GetPrefsDateValue(const QString& key, const QDateTime& defaultValue = QDateTime());
// The bytes of a stored data value; any other stored type gives empty bytes.
QByteArray GetPrefsBinaryValue(const QString& key);
// A stored dictionary converted by KelDictFromCFDict; another stored type gives nothing.
std::optional<QVariantMap> GetPrefsDictionaryValue(const QString& key);

// An empty text removes the key.
void SetPrefsValue(const QString& key, const QString& value);
// remove true removes the key instead of storing the value.
void SetPrefsValue(const QString& key, bool value, bool remove);
void SetPrefsValue(const QString& key, double value, bool remove);
void SetPrefsValue(const QString& key, qint32 value, bool remove); // stored as a double
// An invalid date removes the key.
void SetPrefsValue(const QString& key, const QDateTime& value);
// Keeps a text literal from reaching the Boolean setter.
void SetPrefsValue(const QString& key, const char* value, bool remove) = delete;
// Empty data removes the key.
void SetPrefsBinaryValue(const QString& key, const QByteArray& data);
// Nothing removes the key.
void SetPrefsDictionaryValue(const QString& key, const std::optional<QVariantMap>& value);

// A date's seconds as stored, and back (local time).
double DateToTotalSeconds(const QDateTime& date);
QDateTime DateFromTotalSeconds(double seconds);

// Dictionary conversions between the program's dictionaries and the domain's
// stored form (see CorePreferencesDictionary.cpp for the rules).
QVariantMap KelDictFromCFDict(const QVariantMap& stored);
QVariantMap KelDictToCFDict(const QVariantMap& dictionary);

// Forgets the scope, defaults and initialisation. For tests.
void ResetForTesting();

} // namespace CorePreferences

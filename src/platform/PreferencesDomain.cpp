#include "platform/PreferencesDomain.h"

#include "platform/ApplicationInfo.h"
#include "platform/DebugLog.h"
#include "platform/PreferencesFileCheck.h"
#include "platform/PreferencesFileRescue.h"
#include "platform/TypedSettingsFormat.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QtGlobal>

#include <optional>
#include <utility>

namespace PreferencesDomain {

namespace {

struct ScopeState
{
    QString pathOverride;
    // Kept for the life of the program so that changes not yet written stay in
    // memory when a write fails; deleted with the application object.
    QSettings* settings = nullptr;
    // Set when the file must not be used (PreferencesFileCheck): the scope then
    // lives here for the rest of the run, and its file is never opened again.
    std::optional<QVariantMap> inMemory;
    QString inMemoryReason;
    bool unsynced = false; // changed since QSettings last synchronised
    bool unwritten = false; // changed since the file was last written
    bool readFailed = false; // the file was found unusable since the last Synchronize
    QString writeFailure; // why the last Synchronize wrote nothing
};

QRecursiveMutex gMutex;
ScopeState gScopes[2];
bool gCleanupRegistered = false;
QSet<QString> gLogged;

ScopeState& StateOf(Scope scope)
{
    return gScopes[scope == Scope::AllUsers ? 1 : 0];
}

QString FileName()
{
    return ApplicationInfo::BundleIdentifier() + QStringLiteral(".json");
}

QString DefaultPath(Scope scope)
{
    if (scope == Scope::CurrentUser)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + FileName();
    QString folder = QStringLiteral("/etc/xdg");
    const QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!dirs.isEmpty() && QDir::isAbsolutePath(dirs.first()))
        folder = dirs.first();
    return folder + QLatin1Char('/') + FileName();
}

void LogOnce(const QString& path, const QString& refusal, const QString& consequence)
{
    const QString line = QStringLiteral("The preferences file %1 %2. %3").arg(path, refusal, consequence);
    if (gLogged.contains(line))
        return;
    gLogged.insert(line);
    DebugLog::Write(line);
}

bool MayUse(const QString& path)
{
    return PreferencesFileCheck::ReadRefusal(path).isEmpty() && PreferencesFileCheck::WriteRefusal(path).isEmpty();
}

// Deletes the settings of a scope. Settings whose destructor would write
// changes to a file that must not be written are kept instead, unused.
void DropSettings(ScopeState& state, const QString& path)
{
    if (!state.settings)
        return;
    if (state.unsynced && !MayUse(path)) {
        static auto* const unusable = new QList<QSettings*>;
        unusable->append(state.settings);
    } else {
        delete state.settings;
    }
    state.settings = nullptr;
    state.unsynced = false;
}

// Stops using the file of a scope for the rest of the run; what the settings
// held stays in memory.
void UseMemoryOnly(ScopeState& state, const QString& path, const QString& refusal)
{
    QVariantMap values;
    if (state.settings) {
        for (const QString& key : state.settings->allKeys()) {
            const QVariant value = state.settings->value(key);
            if (!TypedSettingsFormat::IsUnreadable(value))
                values.insert(key, value);
        }
        DropSettings(state, path);
    }
    state.inMemory = values;
    state.inMemoryReason = refusal;
    state.readFailed = true;
    LogOnce(path, refusal,
        QStringLiteral("It is left as it is and never written, and the settings are kept in memory until the "
                       "program quits."));
}

void DeleteAllSettings()
{
    QMutexLocker lock(&gMutex);
    for (Scope scope : {Scope::CurrentUser, Scope::AllUsers})
        DropSettings(StateOf(scope), FilePath(scope));
    gCleanupRegistered = false;
}

// The settings of a scope, or nullptr when it lives in memory only.
QSettings* SettingsOf(Scope scope)
{
    ScopeState& state = StateOf(scope);
    if (state.inMemory)
        return nullptr;
    if (!state.settings) {
        const QString path = FilePath(scope);
        const QString refusal = PreferencesFileCheck::ReadRefusal(path);
        if (!refusal.isEmpty()) {
            UseMemoryOnly(state, path, refusal);
            return nullptr;
        }
        state.settings = new QSettings(path, TypedSettingsFormat::Format());
        // Only Synchronize, after its checks, reads and writes the file: the
        // synchronisations that QSettings posts to itself never arrive.
        state.settings->moveToThread(nullptr);
        if (!gCleanupRegistered && QCoreApplication::instance()) {
            qAddPostRoutine(DeleteAllSettings);
            gCleanupRegistered = true;
        }
    }
    return state.settings;
}

// Points a scope at a file (empty: the default) with nothing read yet. The
// path is a copy: it may be the scope's own, which the reset clears.
void Reset(Scope scope, QString path)
{
    ScopeState& state = StateOf(scope);
    DropSettings(state, FilePath(scope));
    state = ScopeState();
    state.pathOverride = std::move(path);
}

// The all-users file must not be writable by everyone, whatever the umask of
// the process that wrote it.
void RestrictAllUsersFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return;
    const QFile::Permissions permissions = file.permissions();
    if (permissions & (QFile::WriteOther | QFile::WriteGroup))
        file.setPermissions(permissions & ~(QFile::WriteOther | QFile::WriteGroup));
}

} // namespace

QVariant CopyValue(const QString& key, Scope scope)
{
    if (key.isEmpty())
        return {};
    QMutexLocker lock(&gMutex);
    QSettings* settings = SettingsOf(scope);
    if (!settings)
        return StateOf(scope).inMemory->value(key);
    if (!settings->contains(key))
        return {};
    const QVariant value = settings->value(key);
    return TypedSettingsFormat::IsUnreadable(value) ? QVariant() : value;
}

void SetValue(const QString& key, const QVariant& value, Scope scope)
{
    if (key.isEmpty())
        return;
    QMutexLocker lock(&gMutex);
    ScopeState& state = StateOf(scope);
    QSettings* settings = SettingsOf(scope);
    state.unwritten = true;
    if (!settings) {
        if (value.isValid())
            state.inMemory->insert(key, value);
        else
            state.inMemory->remove(key);
        return;
    }
    state.unsynced = true;
    if (value.isValid())
        settings->setValue(key, value);
    else
        settings->remove(key);
}

bool Synchronize(Scope scope)
{
    QMutexLocker lock(&gMutex);
    ScopeState& state = StateOf(scope);
    const QString path = FilePath(scope);
    state.writeFailure.clear();
    if (!state.inMemory) {
        const QString refusal = PreferencesFileCheck::ReadRefusal(path);
        if (!refusal.isEmpty())
            UseMemoryOnly(state, path, refusal);
    }
    QSettings* settings = SettingsOf(scope);
    if (!settings) {
        if (state.unwritten)
            state.writeFailure = state.inMemoryReason;
        return !std::exchange(state.readFailed, false) && !state.unwritten;
    }
    if (state.unwritten) {
        const QString refusal = PreferencesFileCheck::WriteRefusal(path);
        if (!refusal.isEmpty()) {
            LogOnce(path, refusal, QStringLiteral("Nothing is written there, and the changes are kept in memory."));
            state.writeFailure = refusal;
            return false;
        }
    }
    settings->sync();
    state.unsynced = false;
    // QSettings keeps its first error for good, and shares its file state with
    // every instance over the same file: a fresh instance tries the changes
    // that failed to be written again and so tells whether writing fails
    // still. It does not read the file again; a file that could not be read is
    // learnt from the format.
    QSettings probe(path, TypedSettingsFormat::Format());
    probe.sync();
    const bool readFailed = PreferencesFileRescue::TakeReadFailure(path);
    const bool written = probe.status() == QSettings::NoError;
    if (written) {
        state.unwritten = false;
    } else if (state.unwritten) {
        state.writeFailure = PreferencesFileRescue::IsHeld(path)
            ? QStringLiteral("could not be read, and is left as it is")
            : PreferencesFileCheck::WriteFailure(path);
    }
    if (scope == Scope::AllUsers)
        RestrictAllUsersFile(path);
    return written && !readFailed;
}

QString WriteFailure(Scope scope)
{
    QMutexLocker lock(&gMutex);
    return StateOf(scope).writeFailure;
}

QString FilePath(Scope scope)
{
    QMutexLocker lock(&gMutex);
    const ScopeState& state = StateOf(scope);
    return state.pathOverride.isEmpty() ? DefaultPath(scope) : state.pathOverride;
}

void SetFilePath(Scope scope, const QString& path)
{
    QMutexLocker lock(&gMutex);
    if (StateOf(scope).pathOverride != path)
        Reset(scope, path);
}

void ForgetForTesting(Scope scope)
{
    QMutexLocker lock(&gMutex);
    Reset(scope, StateOf(scope).pathOverride);
}

} // namespace PreferencesDomain

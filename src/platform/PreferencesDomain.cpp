#include "platform/PreferencesDomain.h"

#include "platform/ApplicationInfo.h"
#include "platform/PreferencesFileRescue.h"
#include "platform/TypedSettingsFormat.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QtGlobal>

namespace PreferencesDomain {

namespace {

struct ScopeState
{
    QString pathOverride;
    // Kept for the life of the program so that changes not yet written stay in
    // memory when a write fails; deleted with the application object.
    QSettings* settings = nullptr;
};

QRecursiveMutex gMutex;
ScopeState gScopes[2];
bool gCleanupRegistered = false;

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

void DeleteAllSettings()
{
    QMutexLocker lock(&gMutex);
    for (ScopeState& state : gScopes) {
        delete state.settings;
        state.settings = nullptr;
    }
    gCleanupRegistered = false;
}

QSettings& SettingsOf(Scope scope)
{
    ScopeState& state = StateOf(scope);
    if (!state.settings) {
        state.settings = new QSettings(FilePath(scope), TypedSettingsFormat::Format());
        if (!gCleanupRegistered && QCoreApplication::instance()) {
            qAddPostRoutine(DeleteAllSettings);
            gCleanupRegistered = true;
        }
    }
    return *state.settings;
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
    QSettings& settings = SettingsOf(scope);
    if (!settings.contains(key))
        return {};
    const QVariant value = settings.value(key);
    return TypedSettingsFormat::IsUnreadable(value) ? QVariant() : value;
}

void SetValue(const QString& key, const QVariant& value, Scope scope)
{
    if (key.isEmpty())
        return;
    QMutexLocker lock(&gMutex);
    QSettings& settings = SettingsOf(scope);
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
}

bool Synchronize(Scope scope)
{
    QMutexLocker lock(&gMutex);
    QSettings& settings = SettingsOf(scope);
    settings.sync();
    // QSettings keeps its first error for good, and shares its file state with
    // every instance over the same file: a fresh instance tries the changes
    // that failed to be written again and so tells whether writing fails
    // still. It does not read the file again; a file that could not be read is
    // learnt from the format.
    QSettings probe(settings.fileName(), TypedSettingsFormat::Format());
    probe.sync();
    const bool readFailed = PreferencesFileRescue::TakeReadFailure(settings.fileName());
    const bool ok = probe.status() == QSettings::NoError && !readFailed;
    if (scope == Scope::AllUsers)
        RestrictAllUsersFile(settings.fileName());
    return ok;
}

QString FilePath(Scope scope)
{
    QMutexLocker lock(&gMutex);
    const ScopeState& state = StateOf(scope);
    return state.pathOverride.isEmpty() ? DefaultPath(scope) : state.pathOverride;
}

void SetFilePathForTesting(Scope scope, const QString& path)
{
    QMutexLocker lock(&gMutex);
    ScopeState& state = StateOf(scope);
    delete state.settings;
    state.settings = nullptr;
    state.pathOverride = path;
}

} // namespace PreferencesDomain

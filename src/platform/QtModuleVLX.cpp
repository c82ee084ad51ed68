/*
 * Loads program modules named lib<name>.so from the executable's folder on demand and looks up
 * their entry points. Every module asked for gets one LoadedModule in a process-wide map, guarded
 * by one mutex, whether it loaded or not. Entry, IsLoaded and LoadInBackground all reach Load
 * while holding that mutex.
 */
#include "platform/QtModuleVLX.h"

#include "platform/BackgroundTaskVLX.h"
#include "platform/DebugLog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>
#include <QtCore/QMutex>
#include <QtCore/QSet>

#include <map>
#include <memory>

namespace {

struct LoadedModule
{
    // Set on the first attempt even when loading fails, so a failed module is never tried again
    // and its failure is logged only once.
    std::unique_ptr<QLibrary> library;
    bool loaded = false;
    // Kept so that later callers of Entry get the same reason without a second attempt.
    QString error;
    QSet<QByteArray> missingEntries; // logged already
};

// Neither is ever destroyed: a module may still be loading in the background
// while the program exits.
QMutex& ModulesMutex()
{
    static auto* mutex = new QMutex;
    return *mutex;
}

// Every module asked for, loaded or not, so that a failure is logged once.
std::map<QString, LoadedModule>& Modules()
{
    static auto* modules = new std::map<QString, LoadedModule>;
    return *modules;
}

// Loads the module once; the caller holds the mutex.
LoadedModule& Load(const QString& name)
{
    // operator[] creates an empty entry for a new name, and the null library then marks it as not
    // yet tried.
    LoadedModule& module = Modules()[name];
    if (module.library)
        return module;
    const QString file = QtModuleVLX::ModuleFile(name);
    module.library = std::make_unique<QLibrary>(file);
    // Objects of the module outlive any one user of it.
    module.library->setLoadHints(QLibrary::PreventUnloadHint);
    // The isFile check first means that a missing file gets its own message naming the file,
    // instead of the loader's error text.
    module.loaded = QFileInfo(file).isFile() && module.library->load();
    if (!module.loaded) {
        module.error = QFileInfo(file).isFile() ? module.library->errorString()
                                                : QStringLiteral("The file %1 is missing.").arg(file);
        DebugLog::Write(QStringLiteral("Failed to load the module %1: %2").arg(name, module.error));
    }
    return module;
}

} // namespace

namespace QtModuleVLX {

QString ExecutableFolder()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    // Without a QCoreApplication, the folder comes from the link /proc/self/exe, which names the
    // running executable.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString ModuleFile(const QString& name)
{
    return QDir(ExecutableFolder()).filePath(QStringLiteral("lib") + name + QStringLiteral(".so"));
}

QFunctionPointer Entry(const QString& name, const char* symbol, QString* error)
{
    const QMutexLocker lock(&ModulesMutex());
    LoadedModule& module = Load(name);
    if (!module.loaded) {
        if (error != nullptr)
            *error = module.error;
        return nullptr;
    }
    const QFunctionPointer entry = module.library->resolve(symbol);
    if (entry == nullptr) {
        // The reason is built and handed to `error` on every call, but each missing symbol is
        // written to the log only once per module.
        const QString missing = QStringLiteral("The module %1 has no entry %2.").arg(name, QLatin1StringView(symbol));
        if (!module.missingEntries.contains(symbol)) {
            module.missingEntries.insert(symbol);
            DebugLog::Write(missing);
        }
        if (error != nullptr)
            *error = missing;
    }
    return entry;
}

bool IsLoaded(const QString& name)
{
    const QMutexLocker lock(&ModulesMutex());
    // find rather than operator[], so that asking about a name never creates an entry: a name
    // never asked for, or a failed load, gives false.
    const auto module = Modules().find(name);
    return module != Modules().end() && module->second.loaded;
}

void LoadInBackground(const QString& name, QObject* context, std::function<void(bool)> loaded)
{
    // The worker's result reaches the completion callback through this shared bool, which both
    // lambdas hold.
    auto ok = std::make_shared<bool>(false);
    BackgroundTaskVLX::Run(
        context,
        [name, ok] {
            const QMutexLocker lock(&ModulesMutex());
            *ok = Load(name).loaded;
        },
        [ok, loaded = std::move(loaded)] { loaded(*ok); });
}

} // namespace QtModuleVLX

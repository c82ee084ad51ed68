#pragma once

#include <QtCore/QString>
#include <QtCore/qglobal.h>

#include <functional>

class QObject;

// The parts of the program that need a large Qt module (Qt Multimedia) are
// built as modules of their own, lib<name>.so beside the executable, and
// loaded on first use: starting the program loads neither the module nor the
// libraries it needs. A module takes what it uses of the program from the
// executable's exported symbols and is never unloaded.
namespace QtModuleVLX {

// The entry point of the module, its extern "C" function `symbol`, loading the
// module the first time; nullptr when the module is missing, cannot be loaded
// or lacks the entry, the reason then logged once and given in `error`.
QFunctionPointer Entry(const QString& name, const char* symbol, QString* error = nullptr);

// Loads the module on a worker thread, then calls `loaded` with whether it
// loaded on the thread of `context`, unless the context is gone by then.
void LoadInBackground(const QString& name, QObject* context, std::function<void(bool)> loaded);

// The module has been loaded into the process.
bool IsLoaded(const QString& name);

// The executable's folder, which holds the modules and the helper programs.
QString ExecutableFolder();

// The file of the module: lib<name>.so in the executable's folder.
QString ModuleFile(const QString& name);

} // namespace QtModuleVLX

#pragma once

#include "files/FilePanelOptions.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QFileDialog;

// The open, save and folder panels, shown modally; their confirm buttons read
// "Choose" and "Save". Files are paths; empty means cancelled. An empty
// list of file types restricts nothing.
namespace FolderItemExtension {

// The chosen files or folders in the panel's order; empty when cancelled. A
// panel that may choose folders chooses only folders.
QStringList GetOpenMasterDialogVLX(const QString& title, const QString& message, const QString& initialFolder,
    bool showHiddenFiles, bool treatPackagesAsFolders, bool canChooseFiles, bool canChooseFolders,
    bool allowMultipleSelection, const QList<FileTypeVLX>& fileTypes);

// One folder.
QString SelectFolderVLX(const QString& title, const QString& message, const QString& initialFolder);

// One file of the given types.
QString GetOpenFileSW(
    const QString& title, const QString& message, const QString& initialFolder, const QList<FileTypeVLX>& fileTypes);

// The file the user named (it need not exist); the default name is cut to
// 255 characters with its extension kept, and other types may be chosen too.
QString GetSaveMasterDialogVLX(const QString& title, const QString& message, const QString& defaultName,
    const QString& initialFolder, bool showHiddenFiles, bool treatPackagesAsFolders,
    const QList<FileTypeVLX>& fileTypes);

QString GetSaveFileVLX(const QString& title, const QString& message, const QString& defaultName,
    const QString& initialFolder, const QList<FileTypeVLX>& fileTypes);

// Runs a panel made ready by the functions above; true when it was confirmed,
// its selected files then being the answer.
using PanelRunner = std::function<bool(QFileDialog& panel)>;

// The panel as a modal window.
bool RunPanelModally(QFileDialog& panel);

// An empty runner restores RunPanelModally.
void SetPanelRunner(PanelRunner runner);

} // namespace FolderItemExtension

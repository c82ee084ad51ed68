/*
 * Builds Qt file dialogs for choosing files or folders to open and a file name to save, and runs
 * them. Each public function makes a QFileDialog, sets its mode, title, button label and name
 * filters, and applies the common Prepare step. Run then hands the panel to the runner stored by
 * SetPanelRunner, or shows it modally when no runner is stored. The folder and single-file
 * functions wrap the general open function and keep only the first path of its answer. The stored
 * runner is module state that every panel shares.
 */
#include "ui/windows/FilePanels.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFileDialog>

namespace FolderItemExtension {

namespace {

// The runner stored by SetPanelRunner; while it is empty, Run falls back to RunPanelModally.
PanelRunner gRunner;

// "Name (*.mp3 *.m4a)" for the allowed extensions.
QStringList NameFilters(const QStringList& extensions, bool allowOthers)
{
    // No extensions means no filter at all, so the panel lists every file.
    if (extensions.isEmpty())
        return {};
    QStringList patterns;
    for (const QString& extension : extensions) {
        // Empty extensions are skipped, so {"mp3", "", "m4a"} gives the patterns "*.mp3" and
        // "*.m4a".
        if (!extension.isEmpty())
            patterns << QStringLiteral("*.") + extension;
    }
    // All patterns share one filter entry: {"mp3", "m4a"} gives "(*.mp3 *.m4a)".
    QStringList filters{QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')))};
    // Save panels add a catch-all entry so that a file of another type can be named.
    if (allowOthers)
        filters << QStringLiteral("All files (*)");
    return filters;
}

void Prepare(QFileDialog& panel, bool showHiddenFiles, const QString& initialFolder)
{
    // The platform's own dialogs cannot be driven on the offscreen platform.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        panel.setOption(QFileDialog::DontUseNativeDialog, true);
    // Hidden entries are added to the panel's current filter rather than replacing it.
    if (showHiddenFiles)
        panel.setFilter(panel.filter() | QDir::Hidden);
    // A path that is missing or is not a folder leaves the panel at its default directory.
    if (!initialFolder.isEmpty() && QFileInfo(initialFolder).isDir())
        panel.setDirectory(initialFolder);
}

bool Run(QFileDialog& panel)
{
    // A stored runner replaces the modal run entirely; its return value alone decides whether the
    // panel counts as confirmed.
    return gRunner ? gRunner(panel) : RunPanelModally(panel);
}

QString First(const QStringList& items)
{
    // Turns a cancelled panel's empty list into an empty string.
    return items.isEmpty() ? QString() : items.first();
}

} // namespace

QStringList GetOpenMasterDialogVLX(const QString& title, const QString& message, const QString& initialFolder,
    bool showHiddenFiles, bool treatPackagesAsFolders, bool canChooseFiles, bool canChooseFolders,
    bool allowMultipleSelection, const QList<FileTypeVLX>& fileTypes)
{
    Q_UNUSED(message)
    Q_UNUSED(treatPackagesAsFolders)
    Q_UNUSED(canChooseFiles)
    QFileDialog panel;
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    // Folder mode ignores the file types and multiple selection; ShowDirsOnly keeps files out of
    // the listing.
    if (canChooseFolders) {
        panel.setFileMode(QFileDialog::Directory);
        panel.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        panel.setFileMode(allowMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        // Name filters are set only in file mode.
        const QStringList filters = NameFilters(AllowedExtensions(fileTypes), false);
        if (!filters.isEmpty())
            panel.setNameFilters(filters);
    }
    panel.setWindowTitle(title);
    panel.setLabelText(QFileDialog::Accept, QStringLiteral("Choose"));
    Prepare(panel, showHiddenFiles, initialFolder);
    // A cancelled panel gives an empty list whatever was selected.
    if (!Run(panel))
        return {};
    return panel.selectedFiles();
}

QString SelectFolderVLX(const QString& title, const QString& message, const QString& initialFolder)
{
    // Folder mode with a single selection and no types.
    return First(GetOpenMasterDialogVLX(title, message, initialFolder, false, false, false, true, false, {}));
}

QString GetOpenFileSW(
    const QString& title, const QString& message, const QString& initialFolder, const QList<FileTypeVLX>& fileTypes)
{
    // File mode with a single selection, limited to the given types.
    return First(GetOpenMasterDialogVLX(title, message, initialFolder, false, false, true, false, false, fileTypes));
}

QString GetSaveMasterDialogVLX(const QString& title, const QString& message, const QString& defaultName,
    const QString& initialFolder, bool showHiddenFiles, bool treatPackagesAsFolders,
    const QList<FileTypeVLX>& fileTypes)
{
    Q_UNUSED(message)
    Q_UNUSED(treatPackagesAsFolders)
    QFileDialog panel;
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    const QString name = ShortenedSaveName(defaultName);
    if (!name.isEmpty())
        panel.selectFile(name);
    if (!title.isEmpty())
        panel.setWindowTitle(title);
    panel.setLabelText(QFileDialog::Accept, QStringLiteral("Save"));
    const QStringList filters = NameFilters(AllowedExtensions(fileTypes), true);
    if (!filters.isEmpty())
        panel.setNameFilters(filters);
    Prepare(panel, showHiddenFiles, initialFolder);
    // The name is selected again once the filters and directory are set, so it is the last thing
    // applied before the panel opens.
    if (!name.isEmpty())
        panel.selectFile(name);
    if (!Run(panel))
        return {};
    // Only the first selected path is the answer.
    return First(panel.selectedFiles());
}

QString GetSaveFileVLX(const QString& title, const QString& message, const QString& defaultName,
    const QString& initialFolder, const QList<FileTypeVLX>& fileTypes)
{
    // Hidden files stay hidden.
    return GetSaveMasterDialogVLX(title, message, defaultName, initialFolder, false, false, fileTypes);
}

bool RunPanelModally(QFileDialog& panel)
{
    // exec blocks in a local event loop until the panel closes; only Accepted counts as confirmed.
    return panel.exec() == QDialog::Accepted;
}

void SetPanelRunner(PanelRunner runner)
{
    // An empty function tests false in Run, which restores the modal run.
    gRunner = std::move(runner);
}

} // namespace FolderItemExtension

/*
 * Keeps the Window menu's list of windows in step with the open windows. On its first call
 * CreateWindowMenuEnable hides the template element. After that, unless the menu is open, it
 * removes the entries it added last time and appends one entry per listed window, storing the
 * window's handle as the entry's data. While the menu is open, KeepEntries only re-enables the
 * existing entries. ClearWindowMenuEntries forgets the entries and clears the set-up flag, so the
 * next rebuild hides the template again.
 */
#include "app/WindowMenu.h"

#include "app/menuMain.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace AppMethods {

namespace {

// Set once the template element at index 0 has been hidden; ClearWindowMenuEntries clears it.
bool gWindowMenuSetup = false;
// Guarded pointers, so an entry deleted elsewhere reads as null and is skipped instead of being
// used.
QList<QPointer<QAction>> gWindowMenuItems;

bool IsListed(const WindowVLX* window)
{
    const WindowVLX::FrameTypeVLX frame = window->FrameType();
    // A window is listed only when it is visible, has a Document or Metal frame, and has not
    // turned IncludeInWindowMenu off.
    return window->isVisible()
        && (frame == WindowVLX::FrameTypeVLX::Document || frame == WindowVLX::FrameTypeVLX::Metal)
        && window->IncludeInWindowMenu;
}

// The title as the title bar shows it, without the unsaved-changes mark: Qt's
// placeholder "[*]" goes, and "[*][*]" stands for a literal "[*]".
QString WithoutModifiedMark(const QString& title)
{
    // For example, "Notes[*]" gives "Notes", and "A[*][*]B" gives "A[*]B": the first mark is
    // dropped, the second is kept literally, and the scan resumes after it.
    const QLatin1StringView mark("[*]");
    QString shown;
    qsizetype at = 0;
    while (at < title.size()) {
        const qsizetype found = title.indexOf(mark, at);
        if (found < 0) {
            shown += QStringView(title).mid(at);
            break;
        }
        shown += QStringView(title).mid(at, found - at);
        at = found + mark.size();
        if (QStringView(title).mid(at).startsWith(mark)) {
            shown += mark;
            at += mark.size();
        }
    }
    return shown;
}

void EnableIfPresent(menuMain& bar, MenuCommandVLX command)
{
    if (QAction* item = bar.Item(command))
        item->setEnabled(true);
}

void KeepEntries(menuMain& bar)
{
    for (const QPointer<QAction>& entry : gWindowMenuItems) {
        if (!entry)
            continue;
        // Each surviving entry is enabled again after ResetEnabling disabled it. Bring All to
        // Front follows the same rule as the rebuild: it is enabled when the named window still
        // exists and is not minimised.
        entry->setEnabled(true);
        const WindowVLX* window = WindowListVLX::FindByHandle(entry->data().toInt());
        if (window != nullptr && !window->IsMinimizedVLX())
            EnableIfPresent(bar, MenuCommandVLX::WindowBringAlltoFront);
    }
}

} // namespace

void CreateWindowMenuEnable()
{
    menuMain* bar = menuMain::Get();
    if (bar == nullptr)
        return;
    if (!gWindowMenuSetup) {
        if (QAction* templ = bar->Item(MenuCommandVLX::WindowArray, 0))
            templ->setVisible(false);
        gWindowMenuSetup = true;
    }

    // While the menu is open its entries stay, so the one under the pointer
    // or the keyboard selection is not swapped away; they are enabled again
    // after the reset of the enabling pass.
    if (QMenu* menu = bar->Menu(MenuCommandVLX::WindowMenu); menu != nullptr && menu->isVisible()) {
        KeepEntries(*bar);
        return;
    }

    // RemoveWindowArray deletes each element it removes and ignores the template. Entries already
    // deleted read as null and are passed over.
    for (qsizetype i = gWindowMenuItems.size() - 1; i >= 0; --i) {
        if (gWindowMenuItems.at(i))
            bar->RemoveWindowArray(gWindowMenuItems.at(i));
    }
    gWindowMenuItems.clear();

    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (qsizetype position = 0; position < windows.size(); ++position) {
        WindowVLX* window = windows.at(position);
        if (!IsListed(window))
            continue;
        QAction* entry = bar->AppendWindowArray();
        if (entry == nullptr)
            continue;
        QString title = WithoutModifiedMark(window->windowTitle());
        // Ampersands are doubled so that a '&' in a title shows literally instead of making a
        // mnemonic.
        entry->setText(title.replace(QLatin1Char('&'), QLatin1String("&&")));
        const bool minimized = window->IsMinimizedVLX();
        entry->setCheckable(true);
        // Only the first window in the list can be checked. If that window is not listed, or is
        // minimised, no entry is checked.
        entry->setChecked(position == 0 && !minimized);
        // The handle lets KeepEntries find the window again through WindowListVLX::FindByHandle.
        entry->setData(window->Handle());
        entry->setEnabled(true);
        if (!minimized)
            EnableIfPresent(*bar, MenuCommandVLX::WindowBringAlltoFront);
        gWindowMenuItems.append(entry);
    }
}

void EnableGlobalMenuItems()
{
    menuMain* bar = menuMain::Get();
    if (bar == nullptr)
        return;
    for (MenuCommandVLX command :
        {MenuCommandVLX::EditSpecialCharactersCarbon, MenuCommandVLX::HelpCheckforUpdates, MenuCommandVLX::HelpAbout,
            MenuCommandVLX::HelpHelp, MenuCommandVLX::HelpReleaseNotes, MenuCommandVLX::HelpReportaBug})
        EnableIfPresent(*bar, command);
}

void BringAllWindowsToFront()
{
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    // Back to front, so the front window ends on top and active.
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        WindowVLX* window = windows.at(i);
        if (!window->isVisible() || window->IsMinimizedVLX())
            continue;
        window->raise();
        if (i == 0)
            window->activateWindow();
    }
}

void ClearWindowMenuEntries()
{
    menuMain* bar = menuMain::Get();
    // Without a bar the entries are only forgotten, not removed from any menu.
    for (const QPointer<QAction>& entry : gWindowMenuItems) {
        if (bar != nullptr && entry)
            bar->RemoveWindowArray(entry);
    }
    gWindowMenuItems.clear();
    gWindowMenuSetup = false;
}

} // namespace AppMethods

/*
 * Opens the preferences, about, release-notes and character-map windows. The preferences and about
 * windows reuse an open window when one is found, and otherwise make a new one. Preferences go
 * through optional ShellServices hooks, and a new preferences window opens on the pane chosen from
 * the stored last panel and the panes that window shows.
 */
#include "app/WindowDisplayServices.h"

#include "app/BundleResources.h"
#include "app/CharacterMap.h"
#include "app/ShellServices.h"
#include "app/WindowMenu.h"
#include "app/wndAbout.h"
#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

namespace AppMethods {

namespace {

int StoredLastPanel()
{
    // 0 before the preferences are initialised, when no window-preferences dictionary is stored,
    // or when it has no LastPanel key.
    if (!CorePreferences::HasInitialized())
        return 0;
    const auto stored = CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::WindowPreferences);
    return stored ? stored->value(QStringLiteral("LastPanel")).toInt() : 0;
}

} // namespace

// Picks the last pane, in list order, that is not above lastPanel, or the first pane when none
// qualifies: with {0,2,5} and 3 the result is 2, with {2,5} and 1 it is 2, and an empty list gives
// 0.
int PreferencesPaneToShow(int lastPanel, const QList<int>& shownPanes)
{
    int chosen = shownPanes.isEmpty() ? 0 : shownPanes.first();
    for (const int pane : shownPanes) {
        if (pane <= lastPanel)
            chosen = pane;
    }
    return chosen;
}

void ShowPreferencesWindow(bool bringAllToFront)
{
    const ShellServices::PreferencesHooks& hooks = ShellServices::Get().Preferences;
    if (hooks.Is) {
        const QList<WindowVLX*> windows = WindowListVLX::Windows();
        for (WindowVLX* window : windows) {
            // An open preferences window is shown again instead of making a second one.
            if (hooks.Is(window)) {
                window->Show(true);
                if (bringAllToFront)
                    BringAllWindowsToFront();
                return;
            }
        }
    }
    // With no Create hook, or a hook that returns null, nothing is shown.
    WindowVLX* window = hooks.Create ? hooks.Create() : nullptr;
    if (window == nullptr)
        return;
    const QList<int> shown = hooks.ShownPanes ? hooks.ShownPanes(window) : QList<int>();
    if (hooks.ChangeTitle)
        hooks.ChangeTitle(window, PreferencesPaneToShow(StoredLastPanel(), shown));
    // A new preferences window is kept out of the Window menu.
    window->IncludeInWindowMenu = false;
    window->Show(true);
    if (bringAllToFront)
        BringAllWindowsToFront();
}

void ShowAboutWindow(bool bringAllToFront)
{
    WindowVLX* about = nullptr;
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (WindowVLX* window : windows) {
        // A listed window that is already closed for sure is not reused, so a new wndAbout is made
        // instead.
        if (qobject_cast<wndAbout*>(window) != nullptr && !window->bClosedForSure) {
            about = window;
            break;
        }
    }
    if (about == nullptr)
        about = new wndAbout();
    about->Show(true);
    if (bringAllToFront)
        BringAllWindowsToFront();
}

void ShowReleaseNotes()
{
    const QString notes = BundleResources::File({QStringLiteral("HTML"), QStringLiteral("releasenotes.html")});
    // An empty path counts as missing, the same as a path that is not a file.
    if (notes.isEmpty() || !QFileInfo(notes).isFile()) {
        GlobalMethods::MsgBoxVLX(QStringLiteral("Failed to locate the release notes for this product.")
                + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine()
                + QStringLiteral("Please redownload and install this application. If the problem persists, please "
                                 "contact Velmora Software."),
            false, true);
        return;
    }
    // The notes open in the browser as a file URL built from the local path.
    GlobalMethods::OpenURLInBrowser(QUrl::fromLocalFile(notes).toString());
}

void ShowSpecialCharacters()
{
    CharacterMap::Show();
}

} // namespace AppMethods

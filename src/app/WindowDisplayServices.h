#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The application's own windows: Preferences and About (one of each, brought
// forward when already open), the release notes and the character map.
namespace AppMethods {

// Shows the open Preferences window, or builds one on the pane shown last.
void ShowPreferencesWindow(bool bringAllToFront);

// Shows the open About window, or makes one.
void ShowAboutWindow(bool bringAllToFront);

// Opens "HTML/releasenotes.html" of the resources in the web browser, or
// says that it is missing or that no browser opened.
void ShowReleaseNotes();

// The pane to open: the stored last pane clamped to the panes the toolbar
// shows (the nearest one at or below it, else the first).
int PreferencesPaneToShow(int lastPanel, const QList<int>& shownPanes);

// Opens the desktop's character map, or says that none is installed.
void ShowSpecialCharacters();

} // namespace AppMethods

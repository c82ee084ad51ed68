#pragma once

#include <QtCore/QString>

#include <functional>

// The application's own windows: Preferences and About (one of each, brought
// forward when already open) and the release notes.
namespace GlobalMethods {

// Shows the open Preferences window, or builds one on the pane shown last.
void ShowPreferencesWindow(bool bringAllToFront);

// Shows the open About window, or makes one.
void ShowAboutWindow(bool bringAllToFront);

// Opens "HTML/releasenotes.html" of the resources in the web browser, or
// says that it is missing.
void ShowReleaseNotes();

// The pane to open: the stored last pane limited to 0 .. panelCount - 2 (the
// last page is the empty one used while the window resizes).
int PreferencesPaneToShow(int lastPanel, int panelCount);

// Replaces opening a URL in the browser. For tests.
void SetOpenURLForTesting(std::function<void(const QString&)> open);

} // namespace GlobalMethods

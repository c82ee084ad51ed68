#pragma once

// The Window menu's list of open windows and the commands that work whatever
// window is in front.
namespace AppMethods {

// Rebuilds the list: one entry per visible document window that wants to be
// listed, front to back, the front one checked unless it is minimised; enables
// "Bring All to Front" when a listed window is not minimised.
void CreateWindowMenuEnable();

// Enables "Check for Updates", "About Cantrelo", "Cantrelo Help", "Release
// Notes" and "Report a Bug...".
void EnableGlobalMenuItems();

// Brings every visible window of the program in front of other programs'
// windows, keeping their order.
void BringAllWindowsToFront();

// Forgets the entries of the last rebuild (at the end of the run, and in tests).
void ClearWindowMenuEntries();

} // namespace AppMethods

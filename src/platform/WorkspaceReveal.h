#pragma once

#include <QtCore/QString>

#include <functional>

// Shows a file selected in the desktop's file manager, through the
// org.freedesktop.FileManager1 service on the session bus; when that service
// is missing or fails, the file's folder is opened instead. The call returns
// at once; the answer of the service is awaited on the event loop.
namespace WorkspaceReveal {

void ShowItem(const QString& path);

// Replaces what ShowItem does (an empty function restores it). For tests,
// which must not start a file manager.
void SetHandlerForTesting(std::function<void(const QString& path)> handler);

} // namespace WorkspaceReveal

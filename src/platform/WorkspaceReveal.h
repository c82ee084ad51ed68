#pragma once

#include <QtCore/QString>

#include <functional>

// Shows a file selected in the desktop's file manager, through the
// org.freedesktop.FileManager1 service on the session bus; when that service
// is missing or fails, the file's folder is opened instead. The call returns
// at once; the answer of the service is awaited on the event loop.
namespace WorkspaceReveal {

// notShown, when given, runs (on the event loop) when neither the service
// nor opening the folder could show anything.
void ShowItem(const QString& path, std::function<void()> notShown = {});

// Replaces what ShowItem does (an empty function restores it); the handler
// answers whether the file was shown. For tests, which must not start a file
// manager.
void SetHandlerForTesting(std::function<bool(const QString& path)> handler);

} // namespace WorkspaceReveal

#pragma once

#include <QtCore/QString>

#include <functional>

// Shows a file selected in the desktop's file manager, through the
// org.freedesktop.FileManager1 service on the session bus; when that service
// is missing or fails, the file's folder is opened instead. The call returns
// at once; the answer of the service is awaited on the event loop.
namespace WorkspaceReveal {

// What shows the file: called with the file and notShown, which it runs
// when it could show nothing.
using Handler = std::function<void(const QString& path, std::function<void()> notShown)>;

// notShown, when given, runs (on the event loop) when neither the service
// nor opening the folder could show anything. Goes through the installed
// handler, or without one ShowInFileManager.
void ShowItem(const QString& path, std::function<void()> notShown = {});

// The desktop's file manager, or the file's folder opened.
void ShowInFileManager(const QString& path, std::function<void()> notShown);

// An empty handler restores ShowInFileManager.
void SetHandler(Handler handler);

} // namespace WorkspaceReveal

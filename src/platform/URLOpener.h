#pragma once

#include <QtCore/QString>

#include <functional>

// Opens a URL with the desktop's program for it: a web page in the browser, a
// folder in the file manager. Every part of the program opens URLs here, so
// one replaceable opener decides what happens (tests record instead of
// starting a browser).
namespace URLOpener {

// Answers whether a program opened the URL.
using Opener = std::function<bool(const QString& url)>;

// Opens the URL with the installed opener, or with the desktop's.
bool Open(const QString& url);

// Replaces the desktop's opener until called again; an empty one restores it.
void SetOpener(Opener opener);

} // namespace URLOpener

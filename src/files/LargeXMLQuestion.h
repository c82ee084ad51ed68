#pragma once

#include <QtCore/QString>

#include <functional>

// The question asked before an XML file of more than 50,000,000 bytes is
// loaded. The window that asks it lives in a higher library; the application
// installs it here at start-up.
namespace LargeXMLQuestion {

struct Answer
{
    bool StillLoad = false; // the user chose to load the file
    bool RememberDecision = false; // the user asked to keep this answer
};

// Asks about the file, given its display name and its size text; the window
// puts them into its label with FillPlaceholders.
using Hook = std::function<Answer(const QString& fileName, const QString& fileSize)>;

// An empty function removes the hook. Without a hook nothing is asked: the
// question is written to the debug log and the file is not loaded, nor is the
// answer remembered.
void SetHook(Hook hook);

// The text with its first "[FILENAME]" and its first "[FILESIZE]" replaced;
// both are looked for in the given text only, never in what is put in.
QString FillPlaceholders(const QString& text, const QString& fileName, const QString& fileSize);

// Asks through the hook, or answers as told at SetHook.
Answer Ask(const QString& fileName, const QString& fileSize);

} // namespace LargeXMLQuestion

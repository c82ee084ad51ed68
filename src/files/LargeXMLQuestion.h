#pragma once

#include <QtCore/QString>

#include <functional>

// The question asked before an XML file of more than 50,000,000 bytes is
// loaded. The window that asks it lives in a higher library; the application
// installs it here at start-up.
namespace LargeXMLQuestion {

struct Answer
{
    bool StillLoad = false;        // the user chose to load the file
    bool RememberDecision = false; // the user asked to keep this answer
};

// Asks about the file; warningText is the window's label text with the file's
// name and size filled in (see FillPlaceholders).
using Hook = std::function<Answer(const QString& warningText)>;

// An empty function removes the hook. Without a hook nothing is asked: the
// question is written to the debug log and the file is not loaded, nor is the
// answer remembered.
void SetHook(Hook hook);

// The label text of the question, with the placeholders "[FILENAME]" and "[FILESIZE]".
QString WarningTemplate();

// The text with the first "[FILENAME]", then the first "[FILESIZE]" replaced.
QString FillPlaceholders(const QString& text, const QString& fileName, const QString& fileSize);

// Asks through the hook, or answers as told at SetHook.
Answer Ask(const QString& fileName, const QString& fileSize);

} // namespace LargeXMLQuestion

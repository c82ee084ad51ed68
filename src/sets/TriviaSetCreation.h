#pragma once

#include <QtCore/QString>

// Making a new, empty trivia set in the user's "Trivia Sets" folder: the set
// folder named as the user typed it, an empty "media" folder and a
// "setup.xml" that lists no songs. The support folder and "Trivia Sets" are
// made when missing. Nothing made is removed when a later step fails.
// Widget-free.
namespace TriviaSetCreation {

// The whole "setup.xml" of a new set.
inline constexpr const char* kEmptySetupXML = "<?xml version='1.0'?><root><songs></songs></root>";

enum class Status {
    Created,
    EmptyName,
    NotAName, // the name cannot be one entry of "Trivia Sets"
    SupportFolderFailed, // message 1
    SetsFolderFailed, // message 2
    NameTaken, // message 3
    SetFolderFailed, // message 4
    MediaFolderFailed, // message 5
    SetupFileFailed, // already shown by the file writer
};

struct Result
{
    Status Kind = Status::EmptyName;
    QString Folder; // the set folder when created
};

// True when the name can only name an entry directly inside "Trivia Sets":
// not empty, not "." or "..", and without "/", ":" or NUL. Blanks count as
// a name and are kept as typed.
bool IsSetName(const QString& name);

// Creates the set; a failure to write "setup.xml" is shown by the writer.
Result Create(const QString& name);

// The message the user is shown for the status: a heading, an empty line and
// an explanation; empty for the statuses that show none.
QString MessageFor(Status status);

} // namespace TriviaSetCreation

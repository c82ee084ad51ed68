#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <functional>

// Replacing a file in one step: the new content goes into a temporary file
// in the destination's folder (FolderItemTempFiles), which takes over the old
// file's mode, group and (where the system allows it) owner, is flushed and
// renamed over the old file. The old file survives every failure, and the
// temporary file is gone afterwards. What killed saves left in that folder is
// removed first. A symbolic link stays: the file it names is replaced. A link
// to nothing, an item that is not a regular file and a file the user may not
// write are refused. A replacement may be held within a folder: then the
// destination's folder must lie within it, a link is followed only to a
// regular file within it, and any other link is itself replaced by the new
// file (what it names is left as it is). Nothing here reports; the outcome
// says what failed. Main thread only.
namespace FolderItemExtension {

// The step at which a replacement stopped.
enum class ReplaceStep {
    Done, // the destination holds the new content
    Refused, // the destination may not be replaced
    Create, // no file could be made in the destination's folder
    Write, // the content could not be written, flushed or given its mode
    Rename, // the new file could not take the old one's place
};

struct ReplaceOutcome
{
    ReplaceStep step = ReplaceStep::Done;
    int errorNumber = 0; // the system's error number of the failure
    bool existed = false; // something stood at the destination
    QString target; // the file replaced: the destination, or the file its link names

    bool Succeeded() const { return step == ReplaceStep::Done; }
};

// Fills the open new file; false with errno set on failure.
using ContentWriter = std::function<bool(int fd)>;

// Replaces destination by what writeContent writes. keep names a file that
// the removal of left-over temporary files must spare (the caller's own);
// within, when not empty, the folder that the write must stay in.
ReplaceOutcome ReplaceFileVLX(const QString& destination, const ContentWriter& writeContent,
    const QString& keep = QString(), const QString& within = QString());

// Replaces destination by the bytes, within that folder when one is given.
ReplaceOutcome ReplaceFileVLX(const QString& destination, QByteArrayView bytes, const QString& within = QString());

// The mode of a new file under the process's umask (0666 less the mask).
unsigned NewFileModeVLX();

// Writes all of the bytes to the open file; false with errno set on failure.
bool WriteAllVLX(int fd, QByteArrayView bytes);

// The message of a failed replacement: "Failed to save the destination
// file.", the error text of its cause and the file's path, each after an
// empty line.
QString ReplaceFailureMessageVLX(const ReplaceOutcome& outcome);

} // namespace FolderItemExtension

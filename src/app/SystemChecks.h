#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

// The machine checks of the start-up sequence. Each asks the system unless a
// test has put its own answer in place.
namespace SystemChecks {

// Free bytes on the volume that holds the path (or its nearest existing
// folder); -1 when unknown.
qint64 FreeBytes(const QString& path);
// The display name of that volume.
QString VolumeDisplayName(const QString& path);
// The media module loads and its Qt Multimedia finds a back-end that can
// play audio.
bool AudioPlaybackAvailable();
// The executable the program was started from; empty when unknown.
QString ExecutableFile();

struct Overrides
{
    std::function<qint64(const QString&)> FreeBytes;
    std::function<QString(const QString&)> VolumeDisplayName;
    std::function<bool()> AudioPlaybackAvailable;
    std::function<QString()> ExecutableFile;
    std::function<QDateTime()> BuildDate;
};
// An empty member leaves that check to the system. For tests.
void SetOverridesForTesting(Overrides overrides);
const Overrides& CurrentOverrides();

} // namespace SystemChecks

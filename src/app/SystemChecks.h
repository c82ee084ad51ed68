#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

class QObject;

// The machine checks of the start-up sequence. Each asks the installed facts,
// or the system where a fact is not installed.
namespace SystemChecks {

// Free bytes on the volume that holds the path (or its nearest existing
// folder); -1 when unknown.
qint64 FreeBytes(const QString& path);
// The display name of that volume.
QString VolumeDisplayName(const QString& path);
// Whether the media module loads and its Qt Multimedia finds a back-end that
// can play audio, answered on the thread of `context` unless it is gone by
// then. The system's answer comes from a child process
// (platform/AudioCheckProcess), so that the program itself loads the backend
// only when it needs it; from the program itself when the child gives none.
using AudioAnswer = std::function<void(bool available)>;
void AudioPlaybackAvailable(QObject* context, AudioAnswer answer);
// The executable the program was started from; empty when unknown.
QString ExecutableFile();
// When the running program was built; invalid when unknown.
QDateTime BuildDate();

struct Facts
{
    std::function<qint64(const QString&)> FreeBytes;
    std::function<QString(const QString&)> VolumeDisplayName;
    std::function<void(QObject* context, AudioAnswer answer)> AudioPlaybackAvailable;
    std::function<QString()> ExecutableFile;
    std::function<QDateTime()> BuildDate;
};
// The system's answers.
Facts SystemFacts();
// An empty member leaves that check to the system.
void SetFacts(Facts facts);

} // namespace SystemChecks

/*
 * Each public check forwards to the matching member of the installed Facts when that member is
 * set, and otherwise to the system implementation here. The Facts live in a function-local static
 * that starts empty, so every check uses the system until SetFacts is called. SetFacts replaces
 * the whole set at once. SystemFacts returns the system implementations themselves, ready to be
 * installed.
 */
#include "app/SystemChecks.h"

#include "platform/AudioCheckProcess.h"
#include "platform/BuildDate.h"
#include "platform/MediaModule.h"
#include "platform/QtModuleVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>

#include <optional>
#include <utility>

namespace SystemChecks {

namespace {

Facts& InstalledFacts()
{
    static Facts facts;
    return facts;
}

// QStorageInfo needs a path that exists: walk up to the nearest folder that does.
QStorageInfo StorageOf(const QString& path)
{
    // Walks up the path: /home/u/missing/sub becomes /home/u/missing, then /home/u, stopping at
    // the first folder that exists. At the root, absolutePath equals absoluteFilePath, so a path
    // with no existing ancestor ends there instead of looping.
    QFileInfo info(path);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    return QStorageInfo(info.absoluteFilePath());
}

qint64 SystemFreeBytes(const QString& path)
{
    const QStorageInfo storage = StorageOf(path);
    // -1 is the unknown value that StandardInitialize lets through.
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString SystemVolumeDisplayName(const QString& path)
{
    const QStorageInfo storage = StorageOf(path);
    // Without a valid volume, the path itself is shown with native separators.
    return storage.isValid() ? storage.displayName() : QDir::toNativeSeparators(path);
}

bool AudioPlaybackAvailableHere()
{
    // Looks up the entry point by name in the media module; a module or entry that cannot be found
    // gives null, which counts as no playback.
    const auto available = reinterpret_cast<MediaModule::AudioPlaybackAvailableEntry>(
        QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kAudioPlaybackAvailable));
    return available != nullptr && available();
}

void SystemAudioPlaybackAvailable(QObject* context, AudioAnswer answer)
{
    // The child's answer is used when it gives one; std::nullopt falls back to asking in this
    // process, which then loads the back-end itself.
    AudioCheckProcess::Start(context, [answer = std::move(answer)](std::optional<bool> available) {
        answer(available ? *available : AudioPlaybackAvailableHere());
    });
}

QString SystemExecutableFile()
{
    // Empty before a QCoreApplication exists, since applicationFilePath needs one.
    return QCoreApplication::instance() != nullptr ? QCoreApplication::applicationFilePath() : QString();
}

} // namespace

qint64 FreeBytes(const QString& path)
{
    return InstalledFacts().FreeBytes ? InstalledFacts().FreeBytes(path) : SystemFreeBytes(path);
}

QString VolumeDisplayName(const QString& path)
{
    return InstalledFacts().VolumeDisplayName ? InstalledFacts().VolumeDisplayName(path)
                                              : SystemVolumeDisplayName(path);
}

void AudioPlaybackAvailable(QObject* context, AudioAnswer answer)
{
    if (InstalledFacts().AudioPlaybackAvailable)
        InstalledFacts().AudioPlaybackAvailable(context, std::move(answer));
    else
        SystemAudioPlaybackAvailable(context, std::move(answer));
}

QString ExecutableFile()
{
    return InstalledFacts().ExecutableFile ? InstalledFacts().ExecutableFile() : SystemExecutableFile();
}

QDateTime BuildDate()
{
    return InstalledFacts().BuildDate ? InstalledFacts().BuildDate() : ApplicationInfo::BuildDate();
}

Facts SystemFacts()
{
    return {&SystemFreeBytes, &SystemVolumeDisplayName, &SystemAudioPlaybackAvailable, &SystemExecutableFile,
        &ApplicationInfo::BuildDate};
}

void SetFacts(Facts facts)
{
    InstalledFacts() = std::move(facts);
}

} // namespace SystemChecks

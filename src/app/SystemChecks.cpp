#include "app/SystemChecks.h"

#include "platform/MediaModule.h"
#include "platform/QtModuleVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>

#include <utility>

namespace SystemChecks {

namespace {

Overrides& StoredOverrides()
{
    static Overrides overrides;
    return overrides;
}

// QStorageInfo needs a path that exists: walk up to the nearest folder that does.
QStorageInfo StorageOf(const QString& path)
{
    QFileInfo info(path);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    return QStorageInfo(info.absoluteFilePath());
}

} // namespace

qint64 FreeBytes(const QString& path)
{
    if (StoredOverrides().FreeBytes)
        return StoredOverrides().FreeBytes(path);
    const QStorageInfo storage = StorageOf(path);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString VolumeDisplayName(const QString& path)
{
    if (StoredOverrides().VolumeDisplayName)
        return StoredOverrides().VolumeDisplayName(path);
    const QStorageInfo storage = StorageOf(path);
    return storage.isValid() ? storage.displayName() : QDir::toNativeSeparators(path);
}

bool AudioPlaybackAvailable()
{
    if (StoredOverrides().AudioPlaybackAvailable)
        return StoredOverrides().AudioPlaybackAvailable();
    const auto available = reinterpret_cast<MediaModule::AudioPlaybackAvailableEntry>(
        QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kAudioPlaybackAvailable));
    return available != nullptr && available();
}

QString ExecutableFile()
{
    if (StoredOverrides().ExecutableFile)
        return StoredOverrides().ExecutableFile();
    return QCoreApplication::instance() != nullptr ? QCoreApplication::applicationFilePath() : QString();
}

void SetOverridesForTesting(Overrides overrides)
{
    StoredOverrides() = std::move(overrides);
}

const Overrides& CurrentOverrides()
{
    return StoredOverrides();
}

} // namespace SystemChecks

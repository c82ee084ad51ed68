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

Overrides& Current()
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
    if (Current().FreeBytes)
        return Current().FreeBytes(path);
    const QStorageInfo storage = StorageOf(path);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString VolumeDisplayName(const QString& path)
{
    if (Current().VolumeDisplayName)
        return Current().VolumeDisplayName(path);
    const QStorageInfo storage = StorageOf(path);
    return storage.isValid() ? storage.displayName() : QDir::toNativeSeparators(path);
}

bool AudioPlaybackAvailable()
{
    if (Current().AudioPlaybackAvailable)
        return Current().AudioPlaybackAvailable();
    const auto available = reinterpret_cast<MediaModule::AudioPlaybackAvailableEntry>(
        QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kAudioPlaybackAvailable));
    return available != nullptr && available();
}

QString ExecutableFile()
{
    if (Current().ExecutableFile)
        return Current().ExecutableFile();
    return QCoreApplication::instance() != nullptr ? QCoreApplication::applicationFilePath() : QString();
}

void SetOverridesForTesting(Overrides overrides)
{
    Current() = std::move(overrides);
}

const Overrides& CurrentOverrides()
{
    return Current();
}

} // namespace SystemChecks

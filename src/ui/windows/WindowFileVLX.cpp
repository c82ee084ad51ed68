/*
 * Keeps the path a window was last given, together with a file reference and a location handle
 * made from it. File() answers that path as it stands unless the preference is on and a reference
 * exists. Then it prefers the path the handle reports and after that the reference's file. It
 * falls back to the stored path whenever the found one is empty or no longer exists.
 */
#include "ui/windows/WindowFileVLX.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/SmartFolderItemVLX.h"
#include "platform/FileLocationHandle.h"

#include <QtCore/QFileInfo>

WindowFileVLX::WindowFileVLX() = default;

WindowFileVLX::~WindowFileVLX() = default;

QString WindowFileVLX::File() const
{
    // The preference is read on each call, so turning it off takes effect at once.
    if (!mWindowFileReference || !CorePreferences::GetPrefsBoolValue(PreferenceKeys::ResolveFileLocationsExtensively))
        return xAssociatedFileWin32;
    // The handle still sits at the stored path, so there is nothing to resolve.
    if (mWindowFileHandle && mWindowFileHandle->IsAt(xAssociatedFileWin32))
        return xAssociatedFileWin32;
    QString file = mWindowFileHandle ? mWindowFileHandle->CurrentPath() : QString();
    if (file.isEmpty())
        file = mWindowFileReference->GetFile();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return xAssociatedFileWin32;
    // Keeps the reference's size and time current, so the file is still
    // recognised when it is renamed after a change.
    mWindowFileReference->UpdateFromFile(file);
    return file;
}

void WindowFileVLX::SetFile(const QString& path)
{
    xAssociatedFileWin32 = path;
    // An empty path clears both the reference and the handle, and File() then answers the empty
    // path.
    mWindowFileReference = path.isEmpty() ? nullptr : SmartFolderItemVLX::Create(QFileInfo(path));
    mWindowFileHandle = path.isEmpty() ? nullptr : std::make_unique<FileLocationHandle>(path);
}

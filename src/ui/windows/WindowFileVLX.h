#pragma once

#include <QtCore/QString>

#include <memory>

class FileLocationHandle;
class SmartFolderItemVLX;

// The file one window stands for. Linux windows do not track their file: a
// handle held on it, and a file reference after it, stand in for the window
// system, so the file is found again after a rename within its folder.
class WindowFileVLX
{
public:
    WindowFileVLX();
    ~WindowFileVLX();

    // Empty for none. With "ResolveFileLocationsExtensively" on, the file as
    // it is now; off, exactly the file last set.
    QString File() const;
    void SetFile(const QString& path);

private:
    QString xAssociatedFileWin32;
    std::shared_ptr<SmartFolderItemVLX> mWindowFileReference; // of xAssociatedFileWin32; null for none
    std::unique_ptr<FileLocationHandle> mWindowFileHandle; // follows xAssociatedFileWin32's item; null for none
};

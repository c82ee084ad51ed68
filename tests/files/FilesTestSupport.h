#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <linux/capability.h>

// Helpers shared by the tests of the files library.
namespace FilesTest {

void WriteFile(const QString& path, const QByteArray& content);
QByteArray ReadFile(const QString& path);

// The names starting with "VLXTemp-" in the folder.
QStringList TempNames(const QString& folder);

// Points the system's temporary folder (TMPDIR) at a private folder.
class TempFolderScope
{
public:
    TempFolderScope();
    ~TempFolderScope();
    QString Path() const { return mDir.path(); }

private:
    QTemporaryDir mDir;
    QByteArray mSaved;
};

// Records what is shown in the message box and written to the debug log.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    QStringList shown;
    QStringList logged;
};

// While it lives, the calling thread obeys file permissions even as root (it
// gives up the capabilities that override them).
class PermissionsEnforced
{
public:
    PermissionsEnforced();
    ~PermissionsEnforced();

private:
    bool mChanged = false;
    __user_cap_data_struct mSaved[2] {};
};

} // namespace FilesTest

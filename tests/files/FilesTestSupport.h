#pragma once

#include "support/QuestionAnswers.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <functional>

#include <linux/capability.h>
#include <sys/types.h>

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
    CantreloTest::QuestionAnswers answered;
    QStringList& shown = answered.messages;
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
    __user_cap_data_struct mSaved[2]{};
};

// A child process forked from this one, running body with the write end of
// a pipe whose other end the parent reads. The child ends when body returns;
// it is killed and reaped when the object goes, if not before.
class ChildProcess
{
public:
    explicit ChildProcess(const std::function<void(int pipe)>& body);
    ~ChildProcess();

    // Reads until count bytes came, the child closed the pipe or the time
    // limit passed.
    QByteArray Read(qsizetype count, int timeoutMs);
    // Kills the child at once and reaps it.
    void Kill();
    // Reaps the child; true when it exited with status 0.
    bool Wait();

private:
    pid_t mPid = -1;
    int mPipe = -1;
};

// Runs body in a child process and hands back what it returned; empty
// output and finished false when the child did not end within the limit
// (it is then killed) or failed.
struct ChildRun
{
    bool finished = false;
    QByteArray output;
};
ChildRun RunInChild(const std::function<QByteArray()>& body, int timeoutMs = 60'000);

// Texts through a child's pipe.
QByteArray Pack(const QStringList& texts);
QStringList Unpack(const QByteArray& bytes);

// In a child process only: a mount namespace of its own (in a user namespace
// of its own when not root) with a new tmpfs mounted on folder. False when
// the system allows neither.
bool MountPrivateTmpfs(const QString& folder, const char* options);
// Makes that tmpfs read-only.
bool RemountReadOnly(const QString& folder);

} // namespace FilesTest

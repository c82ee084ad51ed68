/*
 * Process and file-system helpers for the files-library tests: small file reads and writes, scopes
 * that change TMPDIR, the message and log hooks, or root's capabilities and undo this in their
 * destructors, a forked child whose output comes back through a pipe framed by its length,
 * QDataStream packing of text lists for that pipe, and mount-namespace setup for a private tmpfs.
 */
#include "FilesTestSupport.h"

#include "core/Questions.h"
#include "platform/DebugLog.h"

#include <QtCore/QDataStream>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtGlobal>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace FilesTest {

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TempNames(const QString& folder)
{
    // Hidden and System are included so temporary entries with dot names or of special file types
    // are counted as well.
    return QDir(folder).entryList({QStringLiteral("VLXTemp-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

// mDir is declared before mSaved, so the private folder is created under the old TMPDIR before the
// variable is pointed at it.
TempFolderScope::TempFolderScope()
    : mSaved(qgetenv("TMPDIR"))
{
    qputenv("TMPDIR", QFile::encodeName(mDir.path()));
}

TempFolderScope::~TempFolderScope()
{
    // An empty saved value cannot be told apart from an unset one, so both cases end with TMPDIR
    // removed.
    if (mSaved.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", mSaved);
}

MessageRecorder::MessageRecorder()
{
    Questions::SetAsker(answered.Answerer());
    DebugLog::SetObserverForTesting([this](const QString& line) { logged << line; });
}

MessageRecorder::~MessageRecorder()
{
    // Both hooks are reset to empty, not to whatever was set before the recorder was made.
    Questions::SetAsker({});
    DebugLog::SetObserverForTesting({});
}

PermissionsEnforced::PermissionsEnforced()
{
    // Other users keep their capabilities and mChanged stays false, so the destructor does
    // nothing.
    if (::geteuid() != 0)
        return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (::syscall(SYS_capget, &header, mSaved) != 0)
        return;
    __user_cap_data_struct reduced[2] = {mSaved[0], mSaved[1]};
    // The three capabilities are removed from the effective set only and stay permitted, so the
    // destructor can raise them again with capset.
    const quint32 overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    reduced[0].effective &= ~overrides;
    mChanged = ::syscall(SYS_capset, &header, reduced) == 0;
}

PermissionsEnforced::~PermissionsEnforced()
{
    if (!mChanged)
        return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    ::syscall(SYS_capset, &header, mSaved);
}

ChildProcess::ChildProcess(const std::function<void(int pipe)>& body)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    mPid = ::fork();
    // In the child, body gets the write end and _exit ends the process without running the
    // parent's exit handlers or destructors.
    if (mPid == 0) {
        ::close(fds[0]);
        body(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its copy of the write end, so reads see end-of-file once the child
    // exits.
    mPipe = fds[0];
}

ChildProcess::~ChildProcess()
{
    Kill();
}

QByteArray ChildProcess::Read(qsizetype count, int timeoutMs)
{
    QByteArray bytes;
    // One deadline covers the whole read, so timeoutMs bounds the total time, not each poll.
    const QDeadlineTimer deadline(timeoutMs);
    while (mPipe >= 0 && bytes.size() < count && !deadline.hasExpired()) {
        pollfd entry{mPipe, POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(deadline.remainingTime()));
        // An interrupted poll is retried; a timeout (0) or any other error ends the read with what
        // has arrived so far.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[4096];
        // Each read asks for at most the bytes still missing, so nothing beyond count is taken
        // from the pipe; with count 1 only one byte is read.
        const ssize_t size =
            ::read(mPipe, buffer, static_cast<size_t>(qMin<qsizetype>(sizeof buffer, count - bytes.size())));
        if (size <= 0)
            break;
        bytes.append(buffer, size);
    }
    return bytes;
}

void ChildProcess::Kill()
{
    if (mPid > 0) {
        ::kill(mPid, SIGKILL);
        Wait();
    }
}

bool ChildProcess::Wait()
{
    if (mPipe >= 0) {
        ::close(mPipe);
        mPipe = -1;
    }
    if (mPid <= 0)
        return false;
    int status = 0;
    // waitpid is retried while a signal interrupts it.
    while (::waitpid(mPid, &status, 0) < 0 && errno == EINTR) { }
    mPid = -1;
    // A child ended by a signal is not WIFEXITED, so a killed child yields false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ChildRun RunInChild(const std::function<QByteArray()>& body, int timeoutMs)
{
    ChildProcess child([&body](int pipe) {
        const QByteArray output = body();
        // For example an output of "abc" is sent as "3\nabc".
        const QByteArray framed = QByteArray::number(output.size()) + '\n' + output;
        for (qsizetype done = 0; done < framed.size();) {
            // write may send only part of the buffer, so the loop goes on from the first byte not
            // yet written.
            const ssize_t written = ::write(pipe, framed.constData() + done, static_cast<size_t>(framed.size() - done));
            if (written <= 0)
                break;
            done += written;
        }
    });
    // The output's length comes first, so a child that hangs is told from
    // one that finished.
    QByteArray header;
    const QDeadlineTimer deadline(timeoutMs);
    while (!header.endsWith('\n') && !deadline.hasExpired()) {
        // The header is read one byte at a time so that no output bytes are taken with it.
        const QByteArray next = child.Read(1, static_cast<int>(deadline.remainingTime()));
        if (next.isEmpty())
            break;
        header += next;
    }
    ChildRun run;
    if (!header.endsWith('\n'))
        return run;
    const qsizetype size = header.trimmed().toLongLong();
    // At least 1 ms is given so a deadline that has almost run out still allows one poll.
    run.output = child.Read(size, static_cast<int>(qMax<qint64>(deadline.remainingTime(), 1)));
    // finished needs the full declared length and a zero exit status; when this returns early, the
    // ChildProcess destructor kills and reaps the child.
    run.finished = run.output.size() == size && child.Wait();
    return run;
}

QByteArray Pack(const QStringList& texts)
{
    QByteArray bytes;
    // Unpack reads the list back with a stream of the same default version.
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << texts;
    return bytes;
}

QStringList Unpack(const QByteArray& bytes)
{
    QStringList texts;
    QDataStream stream(bytes);
    stream >> texts;
    return texts;
}

namespace {

bool WriteProcFile(const char* path, const QByteArray& content)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

bool MountPrivateTmpfs(const QString& folder, const char* options)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    // Root can unshare the mount namespace directly; other users first need a user namespace of
    // their own, which grants them capabilities inside it.
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        // The same user inside, so files keep their owner.
        if (!WriteProcFile("/proc/self/setgroups", "deny")
            || !WriteProcFile("/proc/self/uid_map", QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1")
            || !WriteProcFile("/proc/self/gid_map", QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1"))
            return false;
    }
    // Making the whole tree private, recursively, keeps the new tmpfs from propagating back to the
    // parent's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options) == 0;
}

bool RemountReadOnly(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // A plain remount is tried first; if that fails, a bind remount applies read-only to this
    // mount point only.
    return ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
        || ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

} // namespace FilesTest

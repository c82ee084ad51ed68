#include "bugreport/CrashSignalHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace CrashSignalHandler {

namespace {

constexpr int kMaxFrames = 128;
constexpr size_t kTextSize = 4096;
constexpr size_t kSignalCount = std::size(CaughtSignals);

// Everything the handler needs is prepared by Install: in the handler nothing
// may allocate, lock or format through the C library. The handler writes
// each of these only once it is complete (gReady).
char gPathPrefix[kTextSize]; // "<folder>/<name>_"
char gHeader[kTextSize]; // "Process: <name>" and "Version: <version>" lines
volatile sig_atomic_t gReady = 0;
alignas(16) char gAlternateStack[64 * 1024];
bool gInstalled = false;
struct sigaction gPrevious[kSignalCount];

void CopyText(char (&target)[kTextSize], const QByteArray& text)
{
    const size_t size = std::min(static_cast<size_t>(text.size()), kTextSize - 1);
    std::memcpy(target, text.constData(), size);
    target[size] = '\0';
}

// A fixed text buffer that the handler fills with plain loops.
struct Text
{
    char text[2 * kTextSize] = {};
    size_t size = 0;

    void Add(const char* part)
    {
        while (*part != '\0' && size + 1 < sizeof text)
            text[size++] = *part++;
        text[size] = '\0';
    }
    void AddNumber(unsigned long long value, unsigned base = 10)
    {
        char digits[32];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0 && count < 32);
        while (count > 0 && size + 1 < sizeof text)
            text[size++] = digits[--count];
        text[size] = '\0';
    }
    void WriteTo(int fd) const
    {
        size_t written = 0;
        while (written < size) {
            const ssize_t n = ::write(fd, text + written, size - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            written += static_cast<size_t>(n);
        }
    }
};

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

void WriteReport(int signal, const siginfo_t* info)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto pid = static_cast<unsigned long long>(::getpid());

    Text path;
    path.Add(gPathPrefix);
    path.AddNumber(static_cast<unsigned long long>(now.tv_sec));
    path.Add("_");
    path.AddNumber(pid);
    path.Add(".crash");
    const int fd = ::open(path.text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;

    Text head;
    head.Add(gHeader);
    head.Add("Process ID: ");
    head.AddNumber(pid);
    head.Add("\nTime: ");
    head.AddNumber(static_cast<unsigned long long>(now.tv_sec));
    head.Add("\nSignal: ");
    head.AddNumber(static_cast<unsigned long long>(signal));
    head.Add(" (");
    head.Add(SignalName(signal));
    head.Add(")\nCode: ");
    if (info != nullptr && info->si_code < 0) {
        head.Add("-");
        head.AddNumber(static_cast<unsigned long long>(-static_cast<long long>(info->si_code)));
    } else {
        head.AddNumber(static_cast<unsigned long long>(info != nullptr ? info->si_code : 0));
    }
    head.Add("\nAddress: 0x");
    head.AddNumber(reinterpret_cast<unsigned long long>(info != nullptr ? info->si_addr : nullptr), 16);
    head.Add("\n\nBacktrace:\n");
    head.WriteTo(fd);

    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    if (gReady != 0)
        WriteReport(signal, info);
    errno = savedErrno;
    // SA_RESETHAND already restored the default action; the signal raised
    // again stays blocked until this returns and then ends the process.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

bool Install(const QString& folder, const QString& applicationName, const QString& version)
{
    gReady = 0;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // A link in the folder's place is left alone: no report goes through it.
    struct stat status
    {
    };
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CopyText(gPathPrefix, QFile::encodeName(QDir::cleanPath(folder)) + '/' + applicationName.toUtf8() + '_');
    CopyText(gHeader, "Process: " + applicationName.toUtf8() + "\nVersion: " + version.toUtf8() + '\n');
    gReady = 1;
    if (gInstalled)
        return true;

    // backtrace() loads its unwinder on first use; do that now, not in the handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    // Without a stack of its own the handler could not run after a stack overflow.
    stack_t stack{};
    stack.ss_sp = gAlternateStack;
    stack.ss_size = sizeof gAlternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action
    {
    };
    action.sa_sigaction = &OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    bool ok = true;
    for (size_t i = 0; i < kSignalCount; ++i)
        ok = ::sigaction(CaughtSignals[i], &action, &gPrevious[i]) == 0 && ok;
    gInstalled = true;
    return ok;
}

void UninstallForTesting()
{
    if (!gInstalled)
        return;
    for (size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(CaughtSignals[i], &gPrevious[i], nullptr);
    gInstalled = false;
    gReady = 0;
}

} // namespace CrashSignalHandler

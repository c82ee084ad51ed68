/*
 * Turns an exception that reached the top of the program into a crash log and shows it in the
 * crash window. Initialize sets aside the memory reserve and points the signal handler at the
 * crash reports folder. HandleCrash runs at most once per run, guarded by gAppCrashed. It writes
 * the header lines, also to the debug log, then the exception's stack, the native stack, an
 * optional crash report file and extra details, then frees the reserve and opens the window.
 * CurrentException turns the exception in flight into the CrashException that HandleCrash takes.
 */
#include "bugreport/BugReporterCrash.h"

#include "bugreport/BugReporter.h"
#include "bugreport/CrashReportsFolder.h"
#include "bugreport/CrashSignalHandler.h"
#include "core/GlobalMethods.h"
#include "files/FolderItemTextFiles.h"
#include "platform/ApplicationInfo.h"
#include "platform/DebugLog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <system_error>

namespace BugReporter {

namespace {

// 1 MiB (1,048,576 bytes), held only so it can be given back when a crash is handled.
constexpr int kReserveSize = 0x100000;

// Set before the log is built, so a second crash raised while the first is being handled returns
// at once.
bool gAppCrashed = false;
std::unique_ptr<char[]> gReserve;

// The native call stack without the innermost frames (this function and its caller).
QStringList NativeStack(int skip)
{
    void* frames[256];
    // backtrace caps the count at 256; the symbols array is a single malloc block, released with
    // std::free below.
    const int count = ::backtrace(frames, 256);
    char** symbols = ::backtrace_symbols(frames, count);
    QStringList lines;
    if (symbols == nullptr)
        return lines;
    for (int i = skip; i < count; ++i)
        lines << QString::fromLocal8Bit(symbols[i]);
    std::free(symbols);
    return lines;
}

} // namespace

QString Log(const QString& text)
{
    DebugLog::Write(text);
    return text;
}

QString GetObjectClassNameMBS(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc; on a failure status or a null result the
    // raw mangled name is used, and std::free accepts the null.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled != nullptr ? demangled : type.name());
    std::free(demangled);
    return name;
}

QString GetExceptionName(const std::exception& exception)
{
    return GetObjectClassNameMBS(typeid(exception));
}

CrashException CurrentException()
{
    CrashException crash;
    try {
        // Rethrows the exception being handled, so with none in flight the program terminates;
        // system_error is caught before its base std::exception so its error code is kept, and
        // every other case leaves ErrorNumber at 0.
        throw;
    } catch (const std::system_error& error) {
        crash.ClassName = GetExceptionName(error);
        crash.Message = QString::fromLocal8Bit(error.what());
        crash.ErrorNumber = error.code().value();
    } catch (const std::exception& error) {
        crash.ClassName = GetExceptionName(error);
        crash.Message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        // For an exception not derived from std::exception only its type can be named; Message
        // stays empty.
        const std::type_info* type = abi::__cxa_current_exception_type();
        crash.ClassName = type != nullptr ? GetObjectClassNameMBS(*type) : QStringLiteral("unknown exception");
    }
    return crash;
}

void Initialize()
{
    // Returning while the reserve is held also skips reinstalling the handler; once HandleCrash
    // has freed the reserve, a later call sets both up again.
    if (gReserve)
        return;
    // Left unwritten: the reserve is counted against the process's memory
    // without taking pages before it is needed.
    gReserve = std::make_unique_for_overwrite<char[]>(kReserveSize);
    // The handler itself is installed once per process; this only points it
    // at the current folder.
    if (!CrashSignalHandler::Install(
            CrashReportsFolder::Path(), QCoreApplication::applicationName(), ApplicationInfo::ShortVersion()))
        DebugLog::Write(QStringLiteral("The crash handler could not be installed."));
}

void HandleCrash(const QString& typeText, const CrashException* exception, const QString& crashReportFile,
    const QString& extraDetails)
{
    if (gAppCrashed)
        return;
    gAppCrashed = true;
    QStringList lines;

    lines << QStringLiteral("------> QV Stack: Begin <------");
    // Without an exception the caller's type text names the crash, and no message or error number
    // lines are written.
    if (exception == nullptr) {
        lines << Log(QStringLiteral("Exception Type: ") + typeText);
    } else {
        lines << Log(QStringLiteral("Exception Type: ") + exception->ClassName);
        lines << Log(QStringLiteral("Message: ") + exception->Message);
        lines << Log(QStringLiteral("Error Number: ") + QString::number(exception->ErrorNumber));
    }
    lines << Log(QString());
    // The exception's stack lines, like the markers and the native stack, go into the window's log
    // only, not the debug log.
    if (exception != nullptr)
        lines << exception->Stack;
    lines << QStringLiteral("------> QV Stack: End <------");
    lines << Log(QString());
    lines << QStringLiteral("------> Mac Stack: Begin <------");
    lines << NativeStack(2);
    lines << QStringLiteral("------> Mac Stack: End <------");
    if (!crashReportFile.isEmpty()) {
        lines << QStringLiteral("Crash Peport: ") + QFileInfo(crashReportFile).fileName();
        QString text;
        // An unreadable report contributes only its file name line; the file is deleted either
        // way.
        if (FolderItemExtension::ReadContentsSmartVLX(crashReportFile, text, std::nullopt, false, true, true))
            lines << text.split(GlobalMethods::EndOfLine());
        QFile::remove(crashReportFile);
    }
    if (!extraDetails.isEmpty()) {
        lines << Log(QString());
        lines << Log(QStringLiteral("------> Extra Details <------"));
        lines << Log(extraDetails);
    }

    // The reserve is released just before the window is created, giving its memory back for that
    // work.
    gReserve.reset();
    // Lines are joined with the program's end-of-line; this blocks until the crash window closes,
    // with fromCrash true.
    ShowCrashWindow(lines.join(GlobalMethods::EndOfLine()), true);
}

bool AppCrashed()
{
    return gAppCrashed;
}

bool HoldsReserve()
{
    return gReserve != nullptr;
}

void ResetForTesting()
{
    gAppCrashed = false;
    gReserve.reset();
    CrashSignalHandler::UninstallForTesting();
}

} // namespace BugReporter

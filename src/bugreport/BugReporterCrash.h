#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <typeinfo>

// The bug reporter's last stop: Initialize sets aside a memory reserve and
// installs the fatal-signal handler (CrashSignalHandler), HandleCrash builds
// the crash log of an exception that reached the application object, logs its
// key lines, frees the reserve and shows the log in the crash window, modally.
// Its caller then ends the process with exit code 1. Main thread only.
namespace BugReporter {

// An exception as the crash log tells it.
struct CrashException
{
    QString ClassName;
    QString Message;
    int ErrorNumber = 0;
    QStringList Stack; // C++ exceptions carry none
};

// Reserves the memory and installs the fatal-signal handler writing to the
// crash reports folder. A call while the reserve is held changes nothing.
void Initialize();

// Builds the crash log and shows it in the crash window; returns once the
// window has closed. Only the first call of a run does anything. Without an
// exception the type text names the crash; a crash report file, when given,
// is added to the log and deleted; extra details, when not empty, end it.
void HandleCrash(const QString& typeText, const CrashException* exception, const QString& crashReportFile,
    const QString& extraDetails);

// Writes the text as one entry to the debug log and returns it.
QString Log(const QString& text);

// The exception being handled, for a catch block (a catch (...) included).
CrashException CurrentException();
// The full (demangled) name of a class.
QString GetObjectClassNameMBS(const std::type_info& type);
QString GetExceptionName(const std::exception& exception);

// For tests: whether a crash was handled in this run, and the reserve.
// ResetForTesting also puts back the signal actions found before.
bool AppCrashed();
bool HoldsReserve();
void ResetForTesting();

} // namespace BugReporter

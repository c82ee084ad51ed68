/*
 * Builds the plain-text system profile attached to a bug report from values already gathered in a
 * SystemProfileSources. GetSystemProfile runs the section writers in a fixed order: version, host,
 * executable, hardware, memory, network, and the detailed section only when asked. Each writer
 * adds a heading and labelled lines to one ProfileLines, which joins them with the program's
 * end-of-line. The command line, the log tail and the profiler output pass through
 * NetworkAddressFilter before they are added.
 */
#include "bugreport/BugReporter.h"

#include "bugreport/NetworkAddressFilter.h"
#include "bugreport/SystemProfileSources.h"
#include "core/GlobalMethods.h"
#include "core/UniversalExtension.h"
#include "files/FolderItemListing.h"
#include "files/XMLExtension.h"

#include <QtCore/QStringList>

namespace {

// The detailed section keeps only the last 10,000 characters of the system log; a shorter log is
// kept whole.
constexpr qsizetype kLogTailCharacters = 10000;

QString Size(double bytes)
{
    // Sizes are shown in whole units with no decimals; the executable size alone uses one decimal.
    return FolderItemExtension::FormatFileSize(bytes, 0);
}

class ProfileLines
{
public:
    // Every heading but the first gets a blank line before it, so sections A and B come out as A,
    // A's lines, an empty line, B, B's lines.
    void Heading(const char* heading)
    {
        if (!mLines.isEmpty())
            mLines.append(QString());
        mLines.append(QLatin1String(heading));
    }
    void Add(const char* label, const QString& value) { mLines.append(QLatin1String(label) + value); }
    void Add(const QString& line) { mLines.append(line); }
    QString Joined() const { return mLines.join(GlobalMethods::EndOfLine()); }

private:
    QStringList mLines;
};

void AddVersionSection(ProfileLines& p, const SystemProfileSources& s)
{
    p.Heading("==> Version Information <==");
    p.Add("Current date: ", BugReporter::DateString(s.currentDate));
    p.Add("Version: ",
        QStringLiteral("%1.%2.%3.%4")
            .arg(s.majorVersion)
            .arg(s.minorVersion)
            .arg(s.bugVersion)
            .arg(s.nonReleaseVersion));
    p.Add("Long Version: ", s.longVersion);
    p.Add("Short Version: ", s.shortVersion);
    p.Add("Package Info: ", s.packageInfo);
    p.Add("Build Date: ", XMLExtension::NiceDateVLX(s.buildDate, true));
    // Both flags are the constant true, written out through ToEnglishVLX.
    p.Add("Retail Build: ", UniversalExtension::ToEnglishVLX(true));
    p.Add("Cocoa Build: ", UniversalExtension::ToEnglishVLX(true));
}

void AddHostSection(ProfileLines& p, const SystemProfileSources& s)
{
    p.Heading("==> Host Information <==");
    p.Add("Computer name: ", s.computerName);
    p.Add("Short Username: ", s.shortUsername);
    p.Add("User Name: ", s.userName);
    // Only the command line is filtered for network addresses; the other host values go as they
    // are.
    p.Add("Command Line: ", NetworkAddressFilter::WithoutAddresses(s.commandLine));
    p.Add("OS Name: ", s.osName);
    p.Add("OS Version: ", s.osVersion);
    p.Add("Mac Model: ", s.model);
    p.Add("Mac UUID: ", s.uuid);
}

void AddExecutableSection(ProfileLines& p, const SystemProfileSources& s)
{
    p.Heading("==> Executable Information <==");
    // Without an executable the heading stands alone, with no lines under it.
    if (!s.hasExecutable)
        return;
    p.Add("Executable Name: ", s.executableName);
    p.Add("Executable Path: ", s.executablePath);
    p.Add("Executable Size: ", FolderItemExtension::FormatFileSize(s.executableSize, 1));
    p.Add("Executable Modification Date: ", BugReporter::DateString(s.executableModified));
    p.Add("Executable Creation Date: ", BugReporter::DateString(s.executableCreated));
}

void AddHardwareSection(ProfileLines& p, const SystemProfileSources& s)
{
    p.Heading("==> Hardware Information <==");
    p.Add("Available HDD: ", Size(s.freeDiskBytes));
    p.Add("CPU Brand: ", s.cpuBrand);
    p.Add("Machine ID: ", s.machineID);
    p.Add("Processor Count: ", QString::number(s.processorCount));
}

void AddMemorySection(ProfileLines& p, const SystemProfileSources& s)
{
    p.Heading("==> Memory Information <==");
    p.Add("Available RAM: ", Size(s.availableRAM));
    p.Add("Physical RAM: ", Size(s.physicalRAM));
    p.Add("Logical RAM: ", Size(s.logicalRAM));
    p.Add("Runtime.MemoryUsed: ", Size(s.memoryUsed));
    p.Add("Runtime.ObjectCount: ", QString::number(s.objectCount));
    p.Add("Application Resident Size: ", Size(s.residentSize));
    p.Add("Application Virtual Size: ", Size(s.virtualSize));
    p.Add("Application Integral Max Resident Size: ", Size(s.maxResidentSize));
    p.Add("Application Page Ins: ", QString::number(s.pageIns));
    // Page counts are multiplied in double; with 4096-byte pages, 262,144 free pages give
    // 1,073,741,824 bytes.
    const double page = s.pageSize;
    p.Add("Computer Free Memory: ", Size(page * s.freePages));
    p.Add("Computer Inactive Memory: ", Size(page * s.inactivePages));
    p.Add("Computer Active Memory: ", Size(page * s.activePages));
    p.Add("Computer Wired Memory: ", Size(page * s.wiredPages));
    // Total free is free plus inactive pages; total used is active plus wired pages.
    p.Add("Computer Total Free Memory: ", Size(page * (s.freePages + s.inactivePages)));
    p.Add("Computer Total Used Memory: ", Size(page * (s.activePages + s.wiredPages)));
}

// A report needs no network address: the section counts the interfaces only.
void AddNetworkSection(ProfileLines& p, const SystemProfileSources& s)
{
    p.Heading("==> Network Information <==");
    p.Add("Network Interface count: ", QString::number(s.networkInterfaceCount));
}

// The log tail and the tools' output go with their network addresses
// replaced.
void AddDetailedSection(ProfileLines& p, const SystemProfileSources& s)
{
    p.Heading("==> Detailed Information <==");
    // The tail is cut before filtering, so the filter never sees more than 10,000 characters, and
    // "..." is prefixed even when nothing was cut.
    const QString log = NetworkAddressFilter::WithoutAddresses(s.systemLog.right(kLogTailCharacters));
    // An empty log or empty profiler output also leaves out its subheading.
    if (!log.isEmpty()) {
        p.Add(QStringLiteral("===> system.log <==="));
        p.Add(QStringLiteral("...") + log);
    }
    const QString tools = NetworkAddressFilter::WithoutAddresses(s.profilerOutput);
    if (!tools.isEmpty()) {
        p.Add(QStringLiteral("===> Apple System Profiler <==="));
        p.Add(tools);
    }
}

} // namespace

namespace BugReporter {

// detailed only appends the last section; every other section is always written, in this order.
QString GetSystemProfile(const SystemProfileSources& sources, bool detailed)
{
    ProfileLines lines;
    AddVersionSection(lines, sources);
    AddHostSection(lines, sources);
    AddExecutableSection(lines, sources);
    AddHardwareSection(lines, sources);
    AddMemorySection(lines, sources);
    AddNetworkSection(lines, sources);
    if (detailed)
        AddDetailedSection(lines, sources);
    return lines.Joined();
}

QString DateString(const QDateTime& date)
{
    // An invalid date, a default-constructed QDateTime included, reads "n/a"; a valid one goes to
    // NiceDateVLX with false.
    if (!date.isValid())
        return QStringLiteral("n/a");
    return XMLExtension::NiceDateVLX(date, false);
}

} // namespace BugReporter

/*
 * Gather fills one struct by calling readers in a fixed order: version, identity, executable, disk
 * and CPU, memory, then optionally the log and the tools. Each reader writes only its own fields
 * and keeps the defaults (-1, 0 or empty) when its source cannot be read. Machine identifiers go
 * through ApplicationSpecificID before they are stored. ReadDetailed checks the stop flag before
 * each tool.
 */
#include "bugreport/SystemProfileSources.h"

#include "core/GlobalMethods.h"
#include "core/GlobalMethodsSystem.h"
#include "core/GlobalMethodsTools.h"
#include "files/FolderItemTextFiles.h"
#include "platform/ApplicationInfo.h"
#include "platform/BuildDate.h"
#include "platform/DebugLog.h"
#include "platform/MicrosecondClock.h"
#include "platform/NetworkInterfaces.h"
#include "platform/SystemInformation.h"
#include "platform/UserCard.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QStorageInfo>
#include <QtCore/QSysInfo>

#include <malloc.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace {

// Each tool gets at most this long before it is given up on.
constexpr int kToolTimeoutMs = 15000;
// Reads stop at 1,048,576 bytes; anything longer is cut off.
constexpr qint64 kSmallFileLimit = 1024 * 1024;

struct ProfilerTool
{
    const char* path;
    QStringList arguments;
};

// The fixed tools whose output stands in the detailed section: absolute
// paths, fixed arguments, no outside input.
const std::vector<ProfilerTool>& ProfilerTools()
{
    static const std::vector<ProfilerTool> tools = {
        {"/usr/bin/lscpu", {}},
        {"/usr/bin/lsblk", {QStringLiteral("-d"), QStringLiteral("-o"), QStringLiteral("NAME,SIZE,TYPE,MODEL")}},
    };
    return tools;
}

// A small system file, trimmed; empty when it cannot be read.
QByteArray ReadSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimming drops the trailing newline, so an identifier file hashes the same whether or not it
    // ends in one.
    return file.read(kSmallFileLimit).trimmed();
}

// "Key: value kB" lines of /proc/meminfo, in bytes.
QHash<QByteArray, double> MemInfo()
{
    QHash<QByteArray, double> values;
    const QList<QByteArray> lines = ReadSmallFile(QStringLiteral("/proc/meminfo")).split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        // Lines with no colon, or with an empty key before it, are skipped.
        if (colon <= 0)
            continue;
        QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const double number = parts.value(0).toDouble(&ok);
        if (!ok)
            continue;
        // Only values marked "kB" are scaled: "MemTotal: 16384 kB" becomes 16777216, while a
        // unitless count such as "HugePages_Total: 0" stays as it is.
        const bool kilobytes = parts.value(1) == "kB";
        values.insert(line.left(colon), kilobytes ? number * 1024.0 : number);
    }
    return values;
}

double MemValue(const QHash<QByteArray, double>& values, const char* key)
{
    // -1 marks a missing key; callers test for >= 0 before using a value.
    return values.value(QByteArray(key), -1.0);
}

QString CPUBrand()
{
    const QList<QByteArray> lines = ReadSmallFile(QStringLiteral("/proc/cpuinfo")).split('\n');
    for (const QByteArray& line : lines) {
        // Only the first "model name" line is used, so a machine with several cores reports one
        // brand.
        if (line.startsWith("model name")) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                return QString::fromUtf8(line.mid(colon + 1).trimmed());
        }
    }
    return {};
}

QString CommandLine()
{
    QByteArray raw = ReadSmallFile(QStringLiteral("/proc/self/cmdline"));
    // Arguments are separated by NUL bytes; the trailing NUL becomes a blank that trimmed()
    // removes, so "prog\0-x\0" reads "prog -x".
    raw.replace('\0', ' ');
    return QString::fromUtf8(raw.trimmed());
}

void ReadUser(SystemProfileSources& s)
{
    passwd entry{};
    passwd* found = nullptr;
    // Strings are stored in a 16384-byte buffer. If that is too small, getpwuid_r fails and both
    // user fields stay empty.
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return;
    s.shortUsername = QString::fromLocal8Bit(found->pw_name);
    s.userName = UserCard::NameFromGecos(QString::fromLocal8Bit(found->pw_gecos), s.shortUsername);
}

void ReadVersion(SystemProfileSources& s)
{
    s.shortVersion = ApplicationInfo::ShortVersion();
    // Missing or non-numeric parts read as 0, so "2.1" gives 2, 1, 0, 0.
    const QStringList parts = QStringLiteral(CANTRELO_VERSION).split(QLatin1Char('.'));
    s.majorVersion = parts.value(0).toInt();
    s.minorVersion = parts.value(1).toInt();
    s.bugVersion = parts.value(2).toInt();
    s.nonReleaseVersion = parts.value(3).toInt();
    s.longVersion = GlobalMethods::GetBundleName() + QLatin1Char(' ') + s.shortVersion;
    s.packageInfo = ApplicationInfo::BundleIdentifier();
    s.buildDate = ApplicationInfo::BuildDate();
}

void ReadExecutable(SystemProfileSources& s)
{
    // If the link cannot be resolved the path is empty, info.exists() is false, and hasExecutable
    // stays false.
    const QFileInfo info(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    if (!info.exists())
        return;
    s.hasExecutable = true;
    s.executableName = info.fileName();
    s.executablePath = info.absoluteFilePath();
    s.executableSize = double(info.size());
    s.executableModified = info.lastModified();
    s.executableCreated = info.birthTime();
}

void ReadMemory(SystemProfileSources& s, int objectCount)
{
    const QHash<QByteArray, double> memory = MemInfo();
    const double total = MemValue(memory, "MemTotal");
    const double swap = MemValue(memory, "SwapTotal");
    s.availableRAM = MemValue(memory, "MemAvailable");
    s.physicalRAM = total;
    // Logical memory is RAM plus swap: 8 GiB and 2 GiB give 10 GiB. Without a swap value it is RAM
    // alone, which may itself be -1.
    s.logicalRAM = total >= 0 && swap >= 0 ? total + swap : total;
    const struct mallinfo2 heap = ::mallinfo2();
    // The heap bytes in use plus the bytes in mmapped blocks: the total that malloc has handed
    // out.
    s.memoryUsed = double(heap.uordblks + heap.hblkhd);
    s.objectCount = objectCount;

    const long page = ::sysconf(_SC_PAGESIZE);
    const QList<QByteArray> statm = ReadSmallFile(QStringLiteral("/proc/self/statm")).split(' ');
    // The first two fields of statm are the total and resident sizes in pages: 50000 pages of 4096
    // bytes is 204800000 bytes.
    if (page > 0 && statm.size() >= 2) {
        s.virtualSize = statm.at(0).toDouble() * double(page);
        s.residentSize = statm.at(1).toDouble() * double(page);
    }
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) == 0) {
        // ru_maxrss is in kilobytes on Linux, hence the factor of 1024.
        s.maxResidentSize = double(usage.ru_maxrss) * 1024.0;
        s.pageIns = double(usage.ru_majflt);
    }
    // Pages from the one reading above, so the totals are the sums of the parts.
    if (page > 0) {
        s.pageSize = double(page);
        // A missing key (-1) is clamped to 0 pages instead of going negative.
        const auto pages = [&](const char* key) { return std::max(0.0, MemValue(memory, key)) / double(page); };
        s.freePages = pages("MemFree");
        s.inactivePages = pages("Inactive");
        s.activePages = pages("Active");
        s.wiredPages = pages("Unevictable");
    }
}

void ReadDetailed(SystemProfileSources& s, const std::atomic<bool>& stop)
{
    const QString log = DebugLog::LogFilePath();
    if (QFileInfo::exists(log)) {
        QString text;
        // When reading fails, the message goes into logReadFailure; the worker thread passes it on
        // to the form.
        if (FolderItemExtension::ReadContentsSmartVLX(log, text, std::nullopt, false, true, true)) {
            s.systemLog = text;
        } else {
            const QString eol = GlobalMethods::EndOfLine();
            s.logReadFailure = QStringLiteral("The chosen file cannot be read.") + eol + eol
                + QStringLiteral("The program's log file could not be read: ") + log;
        }
    }
    QStringList outputs;
    for (const ProfilerTool& tool : ProfilerTools()) {
        // Returning here also skips the join below, so a stop leaves profilerOutput empty even for
        // tools that already ran.
        if (stop.load())
            return;
        QString output;
        GlobalMethods::TaskExecVLX(QString::fromLatin1(tool.path), tool.arguments, output, true, kToolTimeoutMs);
        // Tools with no output add no empty section.
        if (!output.isEmpty())
            outputs.append(output);
    }
    s.profilerOutput = outputs.join(GlobalMethods::EndOfLine());
}

} // namespace

SystemProfileSources SystemProfileSources::Gather(bool detailed, const std::atomic<bool>& stop, int objectCount)
{
    SystemProfileSources s;
    // The date is taken first, so it marks the start of the snapshot.
    s.currentDate = MicrosecondClock::Now();
    ReadVersion(s);

    s.computerName = QSysInfo::machineHostName();
    ReadUser(s);
    s.commandLine = CommandLine();
    s.osName = SystemInformation::OSName();
    s.osVersion = SystemInformation::OSVersionString();
    s.model = QString::fromUtf8(ReadSmallFile(QStringLiteral("/sys/class/dmi/id/product_name")));
    // The raw UUID is never stored. An unreadable or empty file yields an empty string.
    s.uuid = ApplicationSpecificID(ReadSmallFile(QStringLiteral("/sys/class/dmi/id/product_uuid")));

    ReadExecutable(s);

    const QStorageInfo root = QStorageInfo::root();
    // -1 stands for unknown free space when the root volume cannot be queried.
    s.freeDiskBytes = root.isValid() ? double(root.bytesAvailable()) : -1.0;
    s.cpuBrand = CPUBrand();
    s.machineID = ApplicationSpecificID(ReadSmallFile(QStringLiteral("/etc/machine-id")));
    // sysconf returns -1 on failure; clamping keeps the count at least 1.
    s.processorCount = int(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));

    ReadMemory(s, objectCount);
    s.networkInterfaceCount = NetworkInterfaces::Count();
    // The log and the tools are read only for the detailed profile.
    if (detailed)
        ReadDetailed(s, stop);
    return s;
}

QString SystemProfileSources::ApplicationSpecificID(const QByteArray& identifier)
{
    if (identifier.isEmpty())
        return {};
    // The bundle identifier is the message and the machine identifier is the key. The same machine
    // always gives the same value for this program, while a program with another bundle identifier
    // gets an unrelated one.
    const QByteArray mac = QMessageAuthenticationCode::hash(
        ApplicationInfo::BundleIdentifier().toUtf8(), identifier, QCryptographicHash::Sha256);
    // The first 16 bytes of the 32-byte MAC become 32 hexadecimal digits.
    return QString::fromLatin1(mac.left(16).toHex());
}

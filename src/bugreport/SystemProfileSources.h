#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <atomic>

// Every value that the system profile shows, gathered in one go from Qt,
// POSIX and /proc, so that the profile text is built from one snapshot (the
// memory lines add up) and can be tested with made-up values. Identifiers
// of the machine are never taken raw: the machine id and the hardware UUID
// are replaced by application-specific hashes, and no MAC or IP address is
// read at all. Safe on any thread; touches
// no widget.
struct SystemProfileSources
{
    QDateTime currentDate;
    int majorVersion = 0;
    int minorVersion = 0;
    int bugVersion = 0;
    int nonReleaseVersion = 0;
    QString longVersion;
    QString shortVersion;
    QString packageInfo;
    QDateTime buildDate;

    QString computerName;
    QString shortUsername;
    QString userName;
    QString commandLine;
    QString osName;
    QString osVersion;
    QString model;
    QString uuid;

    bool hasExecutable = false;
    QString executableName;
    QString executablePath;
    double executableSize = 0;
    QDateTime executableModified;
    QDateTime executableCreated;

    double freeDiskBytes = -1;
    QString cpuBrand;
    QString machineID;
    int processorCount = 0;

    double availableRAM = -1;
    double physicalRAM = -1;
    double logicalRAM = -1;
    double memoryUsed = -1;
    int objectCount = 0;
    double residentSize = -1;
    double virtualSize = -1;
    double maxResidentSize = -1;
    double pageIns = 0;
    // The system's memory in pages of pageSize bytes, from one reading.
    double pageSize = 0;
    double freePages = 0;
    double inactivePages = 0;
    double activePages = 0;
    double wiredPages = 0;

    int networkInterfaceCount = 0;

    // Detailed profile only: the program's own log (empty when it is
    // missing, unreadable or empty), the message for a log that exists but
    // could not be read, and the output of the fixed system tools.
    QString systemLog;
    QString logReadFailure;
    QString profilerOutput;

    // Reads every value; with detailed also the log and the tools. A set
    // stop flag skips the tools that are still to run.
    static SystemProfileSources Gather(bool detailed, const std::atomic<bool>& stop, int objectCount);

    // The application-specific form of a machine identifier: an HMAC-SHA256
    // of the program's bundle identifier keyed with the identifier, cut to
    // 128 bits and written as 32 hexadecimal digits. Empty for an empty id.
    static QString ApplicationSpecificID(const QByteArray& identifier);
};

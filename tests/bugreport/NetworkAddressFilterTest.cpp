#include "bugreport/BugReporter.h"
#include "bugreport/NetworkAddressFilter.h"
#include "bugreport/SystemProfileSources.h"

#include <QtNetwork/QNetworkInterface>

#include <gtest/gtest.h>

namespace {

// A log and tool output as they may come: the address lines must go, the
// look-alikes (times, scopes, versions, sizes) must stay.
const char* const kAddressLines[] = {
    "eth0: link up, HWaddr 00:1A:2b:3C:4d:5E",
    "wlan0 ether f4-8c-50-aa-bb-01 brd",
    "switch port aabb.ccdd.eeff",
    "ib0 infiniband 80:00:02:08:fe:80:00:00:00:00:00:00:00:02:c9:03:00:0a:0b:0c",
    "Connected to 192.168.1.23:8080.",
    "proxy=http://10.0.0.1/",
    "addr 127.0.0.1",
    "inet6 2001:db8:85a3::8a2e:370:7334/64 scope global",
    "inet6 fe80::1ff:fe23:4567:890a%eth0 scope link",
    "GET http://[::1]:631/ failed",
    "peer ::ffff:203.0.113.9 closed",
    "full 2001:0db8:0000:0000:0000:ff00:0042:8329",
};

const char* const kKeptLines[] = {
    "12:34:56.789 Started",
    "QObject::connect: no such signal",
    "Model name: Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz",
    "sda   465.8G disk Samsung SSD 860",
    "Version 1.2.3 and 1.2.3.4.5",
    "ratio 300.1.2.3",
    "key de:ad only two pairs",
    "Elapsed 1:02:03",
    "",
};

TEST(NetworkAddressFilterTest, LinesWithAMACOrIPAddressGoAndTheOthersStay)
{
    for (const char* line : kAddressLines)
        EXPECT_TRUE(NetworkAddressFilter::HasNetworkAddress(QString::fromUtf8(line))) << line;
    for (const char* line : kKeptLines)
        EXPECT_FALSE(NetworkAddressFilter::HasNetworkAddress(QString::fromUtf8(line))) << line;

    QStringList mixed;
    QStringList kept;
    for (size_t i = 0; i < std::size(kAddressLines); ++i) {
        mixed.append(QString::fromUtf8(kKeptLines[i % std::size(kKeptLines)]));
        kept.append(mixed.last());
        mixed.append(QString::fromUtf8(kAddressLines[i]));
    }
    EXPECT_EQ(NetworkAddressFilter::WithoutAddressLines(mixed.join(QLatin1Char('\n'))), kept.join(QLatin1Char('\n')))
        << "a dropped last line leaves no line end behind";
    EXPECT_EQ(NetworkAddressFilter::WithoutAddressLines(QStringLiteral("a\r\nip 10.1.2.3\r\nb\n")),
        QStringLiteral("a\r\nb\n"));
}

TEST(NetworkAddressFilterTest, TheProfileNamesNoAddressOfTheLogTheToolsOrTheMachine)
{
    SystemProfileSources sources;
    QStringList log;
    for (const char* line : kAddressLines)
        log.append(QString::fromUtf8(line));
    log.append(QStringLiteral("Saved the set."));
    sources.systemLog = log.join(QLatin1Char('\n'));
    sources.profilerOutput = QStringLiteral("inet 172.16.0.4\nCPU(s): 8\nlink/ether 52:54:00:12:34:56");
    const QString profile = BugReporter::GetSystemProfile(sources, true);
    EXPECT_TRUE(profile.endsWith(QStringLiteral("===> system.log <===\n...Saved the set.\n"
                                                "===> Apple System Profiler <===\nCPU(s): 8")))
        << profile.toStdString();

    // The machine's own interfaces, read for real, are named nowhere.
    const std::atomic<bool> stop{false};
    const QString real = BugReporter::GetSystemProfile(SystemProfileSources::Gather(false, stop, 1), false);
    for (const QString& line : real.split(QLatin1Char('\n'))) {
        // "Version: 1.0.0.0" has the form of an IPv4 address.
        if (!line.startsWith(QStringLiteral("Version: "))) {
            EXPECT_FALSE(NetworkAddressFilter::HasNetworkAddress(line)) << line.toStdString();
        }
    }
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const QString mac = interface.hardwareAddress();
        if (!mac.isEmpty() && mac != QStringLiteral("00:00:00:00:00:00")) {
            EXPECT_FALSE(real.contains(mac, Qt::CaseInsensitive)) << mac.toStdString();
        }
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            EXPECT_FALSE(real.contains(entry.ip().toString())) << entry.ip().toString().toStdString();
    }
}

} // namespace

/*
 * Checks NetworkAddressFilter, which finds MAC and IP addresses in text and replaces each one with
 * "[address removed]", and checks that the system profile BugReporter builds passes its log, tool
 * output and command line through the filter. The fixed tables hold addresses in many written
 * forms, along with look-alikes that must stay, such as times, versions and sizes. The last test
 * also builds a profile from the real machine and checks that none of its interface addresses
 * appear.
 */
#include "bugreport/BugReporter.h"
#include "bugreport/NetworkAddressFilter.h"
#include "bugreport/SystemProfileSources.h"

#include <QtNetwork/QNetworkInterface>

#include <gtest/gtest.h>

namespace {

// A log and tool output as they may come: the addresses must go, the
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
    "reversion 1.2.3.4",
};

// These lines must keep their numbers: h:mm:ss times, five-part dotted versions, a first part over
// 255, only two hex pairs, and dotted quads right after "version", "Version:" or a "v".
// "reversion" is not such a word, so that line stays in the address table.
const char* const kKeptLines[] = {
    "12:34:56.789 Started",
    "QObject::connect: no such signal",
    "Model name: Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz",
    "sda   465.8G disk Samsung SSD 860",
    "Version 1.2.3 and 1.2.3.4.5",
    "ratio 300.1.2.3",
    "key de:ad only two pairs",
    "Elapsed 1:02:03",
    "Cantrelo version 1.0.0.12 started",
    "Version: 6.4.2.1",
    "libfoo v2.1.0.4 loaded",
    "",
};

TEST(NetworkAddressFilterTest, TextWithAMACOrIPAddressIsToldFromLookAlikes)
{
    for (const char* line : kAddressLines)
        EXPECT_TRUE(NetworkAddressFilter::HasNetworkAddress(QString::fromUtf8(line))) << line;
    for (const char* line : kKeptLines)
        EXPECT_FALSE(NetworkAddressFilter::HasNetworkAddress(QString::fromUtf8(line))) << line;
}

// Only the address itself is replaced: ports, a zone after '%', surrounding brackets and line
// endings all stay.
TEST(NetworkAddressFilterTest, OnlyTheAddressesAreReplaced)
{
    const struct
    {
        const char* text;
        const char* filtered;
    } cases[] = {
        {"Connected to 192.168.1.23:8080.", "Connected to [address removed]:8080."},
        {"eth0: link up, HWaddr 00:1A:2b:3C:4d:5E", "eth0: link up, HWaddr [address removed]"},
        {"ip 10.1.2.3 and version 6.4.2.1, v1.2.3.4", "ip [address removed] and version 6.4.2.1, v1.2.3.4"},
        {"peer ::ffff:203.0.113.9 closed", "peer [address removed] closed"},
        {"inet6 fe80::1ff:fe23:4567:890a%eth0 scope link", "inet6 [address removed]%eth0 scope link"},
        {"GET http://[::1]:631/ failed", "GET http://[[address removed]]:631/ failed"},
        {"/sets/192.168.77.10/aa:bb:cc:dd:ee:ff/Set", "/sets/[address removed]/[address removed]/Set"},
        {"a\r\nip 10.1.2.3\r\nb\n", "a\r\nip [address removed]\r\nb\n"},
        {"1.1.1.1 2.2.2.2", "[address removed] [address removed]"},
        {"Elapsed 1:02:03, Version 1.2.3.4.5", "Elapsed 1:02:03, Version 1.2.3.4.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkAddressFilter::WithoutAddresses(QString::fromUtf8(c.text)), QString::fromUtf8(c.filtered))
            << c.text;
    }
}

// These cases fix which colon runs count as IPv6. A lone "::", a trailing "::" and a run with a
// dotted IPv4 tail are addresses. Nine groups, a trailing single colon, two "::" gaps and a group
// of five hex digits are not. In some cases only the dotted quad at the end is replaced.
TEST(NetworkAddressFilterTest, IPv6AddressesAreToldFromRunsOfGroupsThatAreNone)
{
    const struct
    {
        const char* text;
        const char* filtered;
    } cases[] = {
        {"bind :: port", "bind [address removed] port"},
        {"gw 1:2:3:4:5:6:7:: up", "gw [address removed] up"},
        {"nat64 64:ff9b::192.0.2.33 ok", "nat64 [address removed] ok"},
        {"to 2001:db8::1.", "to [address removed]."},
        {"run 1:2:3:4:5:6:7:8:: end", "run [address removed] end"},
        {"run 1:2:3:4:5:6:7:8:9:a::ff:: end", "run [address removed] end"},
        {"run 1:2:3:4:5:6:7:8:1.2::", "run 1:2:3:4:5:6:7:8:1.2::"},
        {"nine 1:2:3:4:5:6:7:8:9 groups", "nine 1:2:3:4:5:6:7:8:9 groups"},
        {"eight 1:2:3:4:5:6:7:8: colon", "eight 1:2:3:4:5:6:7:8: colon"},
        {"two 1::2::3 gaps", "two 1::2::3 gaps"},
        {"wide 12345::1 group", "wide 12345::1 group"},
        {"late 1:2:3:4:5:6:7:1.2.3.4 quad", "late 1:2:3:4:5:6:7:[address removed] quad"},
        {"zero ::ffff:1.2.3.04 led", "zero ::ffff:[address removed] led"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkAddressFilter::WithoutAddresses(QString::fromUtf8(c.text)), QString::fromUtf8(c.filtered))
            << c.text;
    }
}

TEST(NetworkAddressFilterTest, TheProfileNamesNoAddressOfTheLogTheToolsOrTheMachine)
{
    // The sources are filled by hand here instead of gathered.
    SystemProfileSources sources;
    QStringList log;
    for (const char* line : kAddressLines)
        log.append(QString::fromUtf8(line));
    log.append(QStringLiteral("Saved the set."));
    sources.systemLog = log.join(QLatin1Char('\n'));
    sources.profilerOutput = QStringLiteral("inet 172.16.0.4\nCPU(s): 8\nlink/ether 52:54:00:12:34:56");
    sources.commandLine = QStringLiteral("/usr/bin/cantrelo /home/ann/192.168.77.10/aa:bb:cc:dd:ee:ff/Set");
    const QString profile = BugReporter::GetSystemProfile(sources, true);
    // The command line is filtered like every other source.
    EXPECT_TRUE(profile.contains(
        QStringLiteral("\nCommand Line: /usr/bin/cantrelo /home/ann/[address removed]/[address removed]/Set\n")))
        << profile.toStdString();
    // The profile ends with the log's last lines, then the profiler heading and the filtered tool
    // output.
    EXPECT_TRUE(profile.endsWith(QStringLiteral("\nreversion [address removed]\nSaved the set.\n"
                                                "===> Apple System Profiler <===\ninet [address removed]\nCPU(s): 8\n"
                                                "link/ether [address removed]")))
        << profile.toStdString();
    // No line of the profile still holds an address.
    for (const QString& line : profile.split(QLatin1Char('\n')))
        EXPECT_FALSE(NetworkAddressFilter::HasNetworkAddress(line)) << line.toStdString();

    // The machine's own interfaces, read for real, are named nowhere.
    const std::atomic<bool> stop{false};
    const QString real = BugReporter::GetSystemProfile(SystemProfileSources::Gather(false, stop, 1), false);
    for (const QString& line : real.split(QLatin1Char('\n'))) {
        EXPECT_FALSE(NetworkAddressFilter::HasNetworkAddress(line)) << line.toStdString();
    }
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const QString mac = interface.hardwareAddress();
        // Empty and all-zero hardware addresses are not checked.
        if (!mac.isEmpty() && mac != QStringLiteral("00:00:00:00:00:00")) {
            EXPECT_FALSE(real.contains(mac, Qt::CaseInsensitive)) << mac.toStdString();
        }
        // Each interface's IP address, in Qt's text form, must not appear anywhere in the real
        // profile.
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            EXPECT_FALSE(real.contains(entry.ip().toString())) << entry.ip().toString().toStdString();
    }
}

} // namespace

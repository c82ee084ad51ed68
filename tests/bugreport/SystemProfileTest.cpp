/*
 * Checks the text that BugReporter::GetSystemProfile builds from a SystemProfileSources record,
 * and the thread that builds it. Sample gives fixed version, executable, memory-page and interface
 * numbers, so the expected lines can be worked out by hand. Lines splits the text on the platform
 * end of line. The tests cover the order of headings and their blank lines, the memory sums, the
 * detailed log and tool section, how machine identifiers are hashed, and ThreadSystemReport's
 * handshake. In that handshake the thread builds nothing until FinishGUIUpdate is called, and a
 * stop request ends its wait.
 */
#include "bugreport/BugReporter.h"
#include "bugreport/SystemProfileSources.h"
#include "bugreport/ThreadSystemReport.h"
#include "core/GlobalMethods.h"
#include "files/FolderItemListing.h"
#include "support/WaitFor.h"

#include <QtCore/QFile>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Splits on the same separator the profile uses, so each element is one line and an empty element
// is a blank line.
QStringList Lines(const QString& profile)
{
    return profile.split(GlobalMethods::EndOfLine());
}

// Fields left unset keep their defaults; the tests expect them to appear as empty values, "0",
// "n/a" or "--".
SystemProfileSources Sample()
{
    SystemProfileSources s;
    s.majorVersion = 2;
    s.minorVersion = 0;
    s.bugVersion = 1;
    s.nonReleaseVersion = 0;
    s.shortVersion = QStringLiteral("2.0.1");
    s.hasExecutable = true;
    s.executableName = QStringLiteral("cantrelo");
    s.executablePath = QStringLiteral("/opt/cantrelo/cantrelo");
    s.executableSize = 1234567;
    s.pageSize = 4096;
    s.freePages = 1000;
    s.inactivePages = 2000;
    s.activePages = 3000;
    s.wiredPages = 500;
    s.networkInterfaceCount = 2;
    return s;
}

TEST(SystemProfileTest, TheShortProfileHasItsSixSectionsInOrderAndEndsWithTheLastInterface)
{
    const QStringList lines = Lines(BugReporter::GetSystemProfile(Sample(), false));
    EXPECT_EQ(lines.first(), QStringLiteral("==> Version Information <=="));
    // The four version numbers 2, 0, 1 and 0 are joined with dots.
    EXPECT_TRUE(lines.contains(QStringLiteral("Version: 2.0.1.0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Current date: n/a")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Mac Model: "))) << "an empty value leaves its label";
    // 1234567 is printed with thousands separators.
    EXPECT_TRUE(lines.contains(QStringLiteral("Executable Size: 1,234,567 bytes")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Executable Creation Date: n/a")));
    QStringList headings;
    // Every heading except one on the very first line must have a blank line just before it.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QStringLiteral("==> "))) {
            headings.append(lines.at(i));
            if (i > 0) {
                EXPECT_EQ(lines.at(i - 1), QString()) << "an empty line stands before " << lines.at(i).toStdString();
            }
        }
    }
    EXPECT_EQ(headings,
        QStringList({QStringLiteral("==> Version Information <=="), QStringLiteral("==> Host Information <=="),
            QStringLiteral("==> Executable Information <=="), QStringLiteral("==> Hardware Information <=="),
            QStringLiteral("==> Memory Information <=="), QStringLiteral("==> Network Information <==")}));
    // Taking the lines from the heading to the end works because the network section is last and
    // holds only the interface count.
    const QStringList network = lines.mid(lines.indexOf(QStringLiteral("==> Network Information <==")));
    EXPECT_EQ(network,
        QStringList({QStringLiteral("==> Network Information <=="), QStringLiteral("Network Interface count: 2")}))
        << "no address of any interface";
    // The heading plus the next four lines: the hardware section starts with these, and none of
    // them is a MAC address.
    const QStringList hardware = lines.mid(lines.indexOf(QStringLiteral("==> Hardware Information <==")), 5);
    EXPECT_EQ(hardware,
        QStringList({QStringLiteral("==> Hardware Information <=="), QStringLiteral("Available HDD: --"),
            QStringLiteral("CPU Brand: "), QStringLiteral("Machine ID: "), QStringLiteral("Processor Count: 0")}))
        << "no MAC address";

    SystemProfileSources bare = Sample();
    // With no interfaces and no executable, the count line is still last, and the executable
    // heading is followed directly by the blank line before the next heading.
    bare.networkInterfaceCount = 0;
    bare.hasExecutable = false;
    const QStringList bareLines = Lines(BugReporter::GetSystemProfile(bare, false));
    EXPECT_EQ(bareLines.last(), QStringLiteral("Network Interface count: 0"));
    const qsizetype executable = bareLines.indexOf(QStringLiteral("==> Executable Information <=="));
    EXPECT_EQ(bareLines.at(executable + 1), QString()) << "without an executable its heading stands alone";
}

// Every figure is pageSize 4096 times a page count taken from one Sample. Free is 1000 pages, or
// 4,096,000 bytes, and wired is 500. Total free is 3000, the 1000 free plus 2000 inactive pages,
// and total used is 3500, the 3000 active plus 500 wired pages.
TEST(SystemProfileTest, TheMemoryTotalsAreTheSumsOfTheOneReading)
{
    const QStringList lines = Lines(BugReporter::GetSystemProfile(Sample(), false));
    // The expected text goes through the same formatter, so the test does not depend on which unit
    // it picks.
    const auto size = [](double bytes) { return FolderItemExtension::FormatFileSize(bytes, 0); };
    EXPECT_TRUE(lines.contains(QStringLiteral("Computer Free Memory: ") + size(4096.0 * 1000)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Computer Wired Memory: ") + size(4096.0 * 500)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Computer Total Free Memory: ") + size(4096.0 * 3000)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Computer Total Used Memory: ") + size(4096.0 * 3500)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Available RAM: --"))) << "an unknown size is -1";
}

// Four cases. With no log and no tool output, the profile ends at the bare heading. A
// 300-character log is kept whole behind "...". A 15000-character log keeps only its last 10000
// characters, dropping every 'x', and the tool output follows under its own heading. With tool
// output alone, the log heading is left out.
TEST(SystemProfileTest, TheDetailedSectionHoldsTheLogTailAndTheToolOutputWhenThereIsAny)
{
    const QString eol = GlobalMethods::EndOfLine();
    const struct
    {
        QString log;
        QString tools;
        QString expectedEnd;
    } cases[] = {
        {QString(), QString(), QStringLiteral("==> Detailed Information <==")},
        {QString(300, QLatin1Char('a')), QString(),
            QStringLiteral("==> Detailed Information <==") + eol + QStringLiteral("===> system.log <===") + eol
                + QStringLiteral("...") + QString(300, QLatin1Char('a'))},
        {QString(5000, QLatin1Char('x')) + QString(10000, QLatin1Char('y')),
            QStringLiteral("CPU: 4") + eol + QStringLiteral("Disk"),
            QStringLiteral("===> system.log <===") + eol + QStringLiteral("...") + QString(10000, QLatin1Char('y'))
                + eol + QStringLiteral("===> Apple System Profiler <===") + eol + QStringLiteral("CPU: 4") + eol
                + QStringLiteral("Disk")},
        {QString(), QStringLiteral("out"),
            QStringLiteral("==> Detailed Information <==") + eol + QStringLiteral("===> Apple System Profiler <===")
                + eol + QStringLiteral("out")},
    };
    for (const auto& c : cases) {
        SystemProfileSources s = Sample();
        s.systemLog = c.log;
        s.profilerOutput = c.tools;
        // Passing true adds the detailed section.
        const QString profile = BugReporter::GetSystemProfile(s, true);
        EXPECT_TRUE(profile.endsWith(c.expectedEnd)) << profile.right(200).toStdString();
        // In every case the detailed heading follows the interface count after one blank line.
        EXPECT_TRUE(profile.contains(
            QStringLiteral("Network Interface count: 2") + eol + eol + QStringLiteral("==> Detailed Information <==")));
    }
}

TEST(SystemProfileTest, MachineIdentifiersAreSentOnlyAsApplicationSpecificHashes)
{
    // The hash is 32 characters, stable for one input, changed by a one-character difference, and
    // never contains the raw identifier; an empty input gives an empty string.
    const QString id = SystemProfileSources::ApplicationSpecificID("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(id.size(), 32);
    EXPECT_EQ(id, SystemProfileSources::ApplicationSpecificID("0123456789abcdef0123456789abcdef"));
    EXPECT_NE(id, SystemProfileSources::ApplicationSpecificID("0123456789abcdef0123456789abcdee"));
    EXPECT_FALSE(id.contains(QStringLiteral("0123456789abcdef")));
    EXPECT_EQ(SystemProfileSources::ApplicationSpecificID(QByteArray()), QString());

    // The stop flag stays false, so Gather runs to the end; the 7 passed in appears as
    // "Runtime.ObjectCount: 7".
    const std::atomic<bool> stop{false};
    const SystemProfileSources real = SystemProfileSources::Gather(false, stop, 7);
    const QString profile = BugReporter::GetSystemProfile(real, false);
    QFile machineID(QStringLiteral("/etc/machine-id"));
    // Only where /etc/machine-id can be read and is non-empty does the test check that the raw id
    // is missing and its hash is present.
    if (machineID.open(QIODevice::ReadOnly)) {
        const QByteArray raw = machineID.readAll().trimmed();
        if (!raw.isEmpty()) {
            EXPECT_FALSE(profile.contains(QString::fromLatin1(raw)));
            EXPECT_TRUE(
                profile.contains(QStringLiteral("Machine ID: ") + SystemProfileSources::ApplicationSpecificID(raw)));
        }
    }
    EXPECT_TRUE(profile.contains(QStringLiteral("Runtime.ObjectCount: 7")));
    // Gather reads the real machine, so only lower bounds are checked.
    EXPECT_GE(real.processorCount, 1);
    EXPECT_GT(real.physicalRAM, 0);
}

TEST(SystemProfileTest, TheThreadAsksForOneRedrawFirstAndBuildsNothingUnlessAsked)
{
    for (const bool obtain : {false, true}) {
        ThreadSystemReport thread;
        thread.ObtainProfile = obtain;
        thread.start();
        // The thread first stops to wait for a redraw, which the test waits up to 5 seconds to
        // see.
        CANTRELO_WAIT_TRUE_FOR(thread.IsWaitingForGUIUpdate(), 5000);
        EXPECT_EQ(thread.SleepReason.load(), -1);
        EXPECT_FALSE(thread.isFinished()) << "nothing is built before the window has redrawn";
        // After release the thread builds a profile only when ObtainProfile is set, and that
        // profile includes the detailed section.
        thread.FinishGUIUpdate();
        ASSERT_TRUE(thread.wait(60000));
        if (obtain)
            EXPECT_TRUE(thread.SystemProfileResult.contains(QStringLiteral("==> Detailed Information <==")));
        else
            EXPECT_TRUE(thread.SystemProfileResult.isEmpty());
    }

    ThreadSystemReport stopped;
    stopped.ObtainProfile = true;
    stopped.start();
    CANTRELO_WAIT_TRUE_FOR(stopped.IsWaitingForGUIUpdate(), 5000);
    // Setting AskedToStop during the redraw wait ends the thread within 5 seconds without building
    // anything, even though ObtainProfile is true.
    stopped.AskedToStop.store(true);
    ASSERT_TRUE(stopped.wait(5000)) << "a stop request ends the wait";
    EXPECT_TRUE(stopped.SystemProfileResult.isEmpty());
}

} // namespace

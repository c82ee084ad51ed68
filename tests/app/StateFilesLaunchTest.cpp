// The program's log file and crash-report folder as its start routine meets
// them in a process of its own: whatever stands there that is no regular file
// (or no folder of its own) neither holds the start up nor is read.
#include "ProgramLaunch.h"

#include "support/SpecialFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

// How long after main the New Game window was on screen; -1 when it never was.
qint64 NewGameShownAfter(const ProgramLaunch::Run& run)
{
    // The pattern is built once and reused across calls. MultilineOption lets ^ and $ match at
    // each line break, so the timing line is found wherever it stands among the run's other
    // output. A line "shown wndGameSetup after 840 ms" gives 840.
    static const QRegularExpression shown(
        QStringLiteral("^shown wndGameSetup after ([0-9]+) ms$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = shown.match(run.output);
    // Only the first matching line counts. Returning -1 lets callers reject a run that never
    // showed the window with a single ASSERT_GE(…, 0).
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

TEST(StateFilesLaunchTest, ALogOrReportsThatAreNoFilesNeitherHoldTheStartUpNorAreRead)
{
    QTemporaryDir plain;
    ASSERT_TRUE(plain.isValid());
    // The baseline start runs in an empty temporary folder. Its time to the New Game window is the
    // reference that each case below must stay close to.
    const ProgramLaunch::Run usual = ProgramLaunch::Launch(plain.path(), "shown");
    const qint64 usualStart = NewGameShownAfter(usual);
    ASSERT_GE(usualStart, 0) << usual.output.toStdString();

    // Each case has a name for the trace and a builder for the items. It also has a line the
    // output must contain, or nullptr when no line is required.
    struct Case
    {
        const char* name;
        // Puts the items in place in the program's state folder and in a
        // folder beside it; returns the FIFO to watch, if any.
        std::function<QString(const QDir& state, const QDir& outside)> make;
        const char* logged;
    };
    const Case cases[] = {
        {"a FIFO as the log file",
            [](const QDir& state, const QDir&) {
                // The path is returned only when the FIFO was made. An empty result means no
                // releaser is set up and the FIFO-kind check is skipped.
                const QString log = state.filePath(QStringLiteral("Cantrelo.log"));
                return SpecialFiles::MakeFifo(log) ? log : QString();
            },
            "Cantrelo.log is not a regular file; this run logs to standard error only."},
        {"a folder as the log file",
            [](const QDir& state, const QDir&) {
                // A folder at the log path leaves no FIFO to watch, so the builder returns an
                // empty string.
                state.mkpath(QStringLiteral("Cantrelo.log"));
                return QString();
            },
            "Cantrelo.log is not a regular file; this run logs to standard error only."},
        {"a FIFO and a link to a device as crash reports",
            [](const QDir& state, const QDir&) {
                state.mkpath(QStringLiteral("DiagnosticReports"));
                QFile::link(QStringLiteral("/dev/zero"),
                    state.filePath(QStringLiteral("DiagnosticReports/Cantrelo_2_2.crash")));
                // Only the FIFO is handed back for watching. Reading the device link beside it
                // would never end, and that would show up only as an unfinished or late start.
                const QString fifo = state.filePath(QStringLiteral("DiagnosticReports/Cantrelo_1_1.crash"));
                return SpecialFiles::MakeFifo(fifo) ? fifo : QString();
            },
            nullptr},
        {"the crash-report folder a link to another folder",
            [](const QDir& state, const QDir& outside) {
                // The decoy file gives the outside folder one entry. The entry-list comparison
                // after the launch then shows whether anything reached through the link was
                // deleted.
                QFile report(outside.filePath(QStringLiteral("Cantrelo_3_3.crash")));
                if (report.open(QIODevice::WriteOnly))
                    report.write("not a report of this program");
                // The crash-report folder itself becomes a link to the outside folder, so anything
                // that walks into it lands on the decoy.
                QFile::link(outside.path(), state.filePath(QStringLiteral("DiagnosticReports")));
                return QString();
            },
            "DiagnosticReports is a link; it is left alone."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh root, so no item from one case is still there in the next.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QDir state(ProgramLaunch::StateFolder(root.path()));
        ASSERT_TRUE(state.mkpath(QStringLiteral(".")));
        const QDir outside(root.filePath(QStringLiteral("outside")));
        ASSERT_TRUE(outside.mkpath(QStringLiteral(".")));
        const QString fifo = c.make(state, outside);
        // The outside folder is listed before the launch, so its contents can be compared with the
        // same listing afterwards.
        const QStringList before = outside.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        // A releaser exists only when a FIFO was made. The later expectation treats its Released()
        // result as the FIFO having been opened for reading.
        std::optional<SpecialFiles::FifoReleaser> releaser;
        if (!fifo.isEmpty())
            releaser.emplace(fifo);
        const ProgramLaunch::Run run = ProgramLaunch::Launch(root.path(), "shown", 20'000);
        // Released() is read before reset() destroys the releaser. With no releaser, released
        // stays false.
        const bool released = releaser && releaser->Released();
        releaser.reset();

        ASSERT_TRUE(run.finished) << "the start never ended\n" << run.output.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        const qint64 start = NewGameShownAfter(run);
        ASSERT_GE(start, 0) << run.output.toStdString();
        // A baseline of 800 ms lets a case take at most 2799 ms to show the New Game window.
        EXPECT_LT(start, usualStart + 2000);
        EXPECT_FALSE(released) << "the FIFO was opened for reading";
        if (!fifo.isEmpty()) {
            // The FIFO must still be a FIFO afterwards, which means it was neither removed nor
            // replaced by the program.
            EXPECT_EQ(SpecialFiles::KindAt(fifo), QStringLiteral("fifo"));
        }
        // No "modal wndBugReporter" line appears in the output, so neither the FIFO nor the linked
        // device nor the decoy was taken for a crash report.
        EXPECT_FALSE(run.output.contains(QStringLiteral("modal wndBugReporter"))) << "nothing was offered as a report";
        EXPECT_EQ(outside.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before) << "nothing outside is deleted";
        // The crash-report FIFO case passes nullptr because no particular line is required of it.
        if (c.logged != nullptr) {
            EXPECT_TRUE(run.output.contains(QLatin1String(c.logged))) << run.output.toStdString();
        }
    }
}

} // namespace

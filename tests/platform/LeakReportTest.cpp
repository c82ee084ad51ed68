// The leak suppressions name the system libraries' own leaks, not whole
// libraries: a leak of the program's inside a timer's callback, whose stack
// runs through the event loop's system libraries, is still reported, with
// full stacks as with the fast unwinder.
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>

#include <gtest/gtest.h>

// Runs a separate program built with the sanitizers, and reads its merged output to see what
// LeakSanitizer reports.
TEST(LeakReport, ALeakInATimerCallbackIsReportedAndTheSystemsAreNot)
{
#ifndef CANTRELO_TIMER_LEAK_PROGRAM
    GTEST_SKIP() << "the leaking program is built with the sanitizers only";
#else
    struct Case
    {
        bool fullStacks;
        bool leak;
    };
    // Every pairing of unwinder with a leaking or a clean run is tried, so the suppressions must
    // hold with both kinds of stack.
    const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fullStacks ? "full stacks" : "fast unwinder") << ", "
                                        << (c.leak ? "leaking" : "clean"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With fast_unwind_on_malloc=0 the stacks are unwound in full, and with 1 the fast
        // unwinder is used. detect_leaks turns leak checking on when the program exits.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
            QStringLiteral("detect_leaks=1:fast_unwind_on_malloc=") + (c.fullStacks ? u'0' : u'1'));
        // The suppressions file path comes from the build. print_suppressions=1 makes the report
        // list the suppressions that matched.
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
            QStringLiteral("suppressions=" CANTRELO_LSAN_SUPPRESSIONS ":print_suppressions=1"));
        // The offscreen platform lets the child's Qt event loop run without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess child;
        child.setProcessEnvironment(environment);
        // Merging the channels means the sanitizer's report on stderr is read along with stdout.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // When run with --clean, the program must exit with code 0 and print no LeakSanitizer
        // error.
        child.start(QStringLiteral(CANTRELO_TIMER_LEAK_PROGRAM), c.leak ? QStringList() : QStringList{"--clean"});
        ASSERT_TRUE(child.waitForFinished(60'000)) << "the program did not end";
        const QString report = QString::fromLocal8Bit(child.readAll());
        if (c.leak) {
            EXPECT_NE(child.exitCode(), 0) << report.toStdString();
            // The exact size and count of the planted leak, together with its function name in the
            // stack, show that the program's own leak was reported and not suppressed.
            EXPECT_TRUE(report.contains(QStringLiteral("Direct leak of 4096 byte(s) in 1 object(s)")))
                << report.toStdString();
            EXPECT_TRUE(report.contains(QStringLiteral("PlantedTimerLeak"))) << report.toStdString();
        } else {
            EXPECT_EQ(child.exitCode(), 0) << report.toStdString();
            EXPECT_FALSE(report.contains(QStringLiteral("ERROR: LeakSanitizer"))) << report.toStdString();
        }
    }
#endif
}

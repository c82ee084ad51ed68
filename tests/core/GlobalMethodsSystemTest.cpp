/*
 * Checks the system helpers in GlobalMethods: version comparison, the OS support check, theme
 * colours and the forced quit. The support check reads the system version through a source that a
 * test can replace, and it compares that text against MinimumSystemVersionVLX(). The test restores
 * the default source, which reports qVersion(). The last test queues a quit before the event loop
 * starts, so it must run with an application object already in place.
 */
#include "core/GlobalMethodsSystem.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtCore/QVersionNumber>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include <gtest/gtest.h>

TEST(GlobalMethodsSystem, CompareVersionsLooksAtThreeNumbers)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"1.0", "1.0.1", -1},
        {"1.0.1", "1.0", 1},
        {"", "0", 0},
        {"3", "2.99.99", 1},
        {"2.1", "2.1.0", 0},
        {"2.1.0.9", "2.1", 0},
        {"2.10", "2.9", 1},
        {"1b3", "1", 0},
        {"1.2.3", "1.2.3", 0},
        {"0.9", "1", -1},
        {"1.0.0", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(GlobalMethods::CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected);
    }
}

TEST(GlobalMethodsSystem, TheRunningSystemIsSupported)
{
    EXPECT_TRUE(GlobalMethods::IsSupportedOnOS());
    EXPECT_EQ(GlobalMethods::GetBundleName(), QStringLiteral("Cantrelo"));
    // Under the test's running system the font size passes through unchanged.
    EXPECT_EQ(GlobalMethods::Win32FixFontSize(QStringLiteral("System"), 13), 13);
}

TEST(GlobalMethodsSystem, OnlyAReadableVersionAtLeastTheMinimumIsSupported)
{
    const QString minimum = GlobalMethods::MinimumSystemVersionVLX();
    const QVersionNumber least = QVersionNumber::fromString(minimum);
    // The minimum must have three parts for the "just older" version below to be built.
    ASSERT_EQ(least.segmentCount(), 3);
    // The release just before the minimum.
    const QString older = least.microVersion() > 0
        ? QVersionNumber(least.majorVersion(), least.minorVersion(), least.microVersion() - 1).toString()
        : least.minorVersion() > 0 ? QVersionNumber(least.majorVersion(), least.minorVersion() - 1, 99).toString()
                                   : QVersionNumber(least.majorVersion() - 1, 99).toString();
    struct Case
    {
        QString version;
        bool supported;
    };
    // A bare next major and the minimum with a fourth part are both supported. Empty, non-numeric
    // or "v"-prefixed text is never supported.
    const Case cases[] = {
        {minimum, true},
        {QString::number(least.majorVersion() + 1), true},
        {minimum + QStringLiteral(".7"), true},
        {older, false},
        {QStringLiteral("5.15.8"), false},
        {QStringLiteral(""), false}, // nothing could be read
        {QStringLiteral("unknown"), false},
        {QStringLiteral("v6.9"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        // Replaces the version source so each case's text is what SystemVersionVLX() reports.
        GlobalMethods::SetSystemVersionSource([&c] { return c.version; });
        EXPECT_EQ(GlobalMethods::SystemVersionVLX(), c.version);
        EXPECT_EQ(GlobalMethods::IsSupportedOnOS(), c.supported);
    }
    // An empty function restores the default source, which reports the Qt runtime version.
    GlobalMethods::SetSystemVersionSource({});
    EXPECT_EQ(GlobalMethods::SystemVersionVLX(), QString::fromLatin1(qVersion()));
}

TEST(GlobalMethodsSystem, ThemeColoursComeFromThePaletteElseTheDefault)
{
    const QColor fallback(0x12, 0x34, 0x56);
    // Code 56 maps to the palette's Base colour and 57 to AlternateBase. Any other code returns
    // the fallback.
    EXPECT_EQ(GlobalMethods::GetThemeBrushColor(56, fallback), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(
        GlobalMethods::GetThemeBrushColor(57, fallback), QGuiApplication::palette().color(QPalette::AlternateBase));
    EXPECT_EQ(GlobalMethods::GetThemeBrushColor(-7, fallback), fallback);
}

TEST(GlobalMethodsSystem, ForceQuitEndsTheLoopWithItsStatus)
{
    // Asked before the loop runs, the request waits for it.
    GlobalMethods::ForceQuit(3);
    QTimer guard;
    guard.setSingleShot(true);
    // If the queued quit were lost, this guard ends the loop after 5 s with 99, so the test fails
    // instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, QCoreApplication::instance(), [] { QCoreApplication::exit(99); });
    guard.start(5000);
    // exec() returns the status that ForceQuit asked for before the loop started.
    EXPECT_EQ(QCoreApplication::exec(), 3);
}

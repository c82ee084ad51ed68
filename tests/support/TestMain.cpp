// Shared main of every test program: an application object on the offscreen
// platform, a private home for settings and data, and sanitizer defaults.
#include "support/TestEnvironment.h"

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#ifdef CANTRELO_TEST_WIDGETS
#include <QtWidgets/QApplication>
using TestApplication = QApplication;
#else
#include <QtGui/QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

// The sanitizer runtime calls these hooks to get its defaults; options in ASAN_OPTIONS and the
// like still override them.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1";
}

extern "C" const char* __lsan_default_options()
{
    // Adjacent string literals join the suppressions path from the build macro into one option
    // string.
    return "suppressions=" CANTRELO_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

extern "C" const char* __ubsan_default_options()
{
    // halt_on_error ends the process at the first undefined-behaviour report, so the test run
    // fails instead of only logging it.
    return "print_stacktrace=1:halt_on_error=1";
}

int main(int argc, char** argv)
{
    // GoogleTest removes its own flags from argc and argv first, so the application object never
    // sees them.
    testing::InitGoogleTest(&argc, argv);
#ifdef CANTRELO_TEST_SCREENS
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + CANTRELO_TEST_SCREENS_FILE);
#else
    // A platform already chosen in the environment is kept; offscreen is only the default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // The environment is created before the application so that the application reads the private
    // HOME and XDG paths, and it is destroyed after the application.
    CantreloTest::TestEnvironment environment;
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("Cantrelo"));
    return RUN_ALL_TESTS();
}

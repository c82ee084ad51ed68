#pragma once

#include <QtTest/QTest>

#include <gtest/gtest.h>

// Waits as QTRY_VERIFY and QTRY_COMPARE do, but fails the GoogleTest test when
// the wait runs out: the QTRY_ macros report through QTest's own results,
// which GoogleTest never sees. Like them, they return from the test on
// failure. Default time-out 5 s, as QTest's.
#define CANTRELO_WAIT_TRUE_FOR(condition, milliseconds)                                                                \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, milliseconds)) << "waited for " #condition

#define CANTRELO_WAIT_TRUE(condition) CANTRELO_WAIT_TRUE_FOR(condition, 5000)

#define CANTRELO_WAIT_EQ_FOR(actual, expected, milliseconds)                                                           \
    do {                                                                                                               \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }, milliseconds));                      \
        ASSERT_EQ(actual, expected);                                                                                   \
    } while (false)

#define CANTRELO_WAIT_EQ(actual, expected) CANTRELO_WAIT_EQ_FOR(actual, expected, 5000)

#pragma once

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <utility>

// Waits as QTest's QTRY_ macros did, but fails the GoogleTest test when the
// wait runs out: QTest's macros report through QTest's own results, which
// GoogleTest never sees (QTestChecksRefused.h keeps them out of the tests).
// Like ASSERT_*, they return from the function on failure. Default time-out 5 s.
#define CANTRELO_WAIT_TRUE_FOR(condition, milliseconds)                                                                \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, milliseconds)) << "waited for " #condition

#define CANTRELO_WAIT_TRUE(condition) CANTRELO_WAIT_TRUE_FOR(condition, 5000)

#define CANTRELO_WAIT_EQ_FOR(actual, expected, milliseconds)                                                           \
    do {                                                                                                               \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }, milliseconds));                      \
        ASSERT_EQ(actual, expected);                                                                                   \
    } while (false)

#define CANTRELO_WAIT_EQ(actual, expected) CANTRELO_WAIT_EQ_FOR(actual, expected, 5000)

// For helpers that wait: success once the condition holds, else a failure
// that names what was awaited. The caller asserts on it, so a failed wait
// stops the test there: ASSERT_TRUE(WaitUntil([&] { ... }, 5000, "..."));
template <typename Condition>
::testing::AssertionResult WaitUntil(Condition&& condition, int milliseconds, const char* awaited)
{
    if (QTest::qWaitFor(std::forward<Condition>(condition), milliseconds))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << milliseconds << " ms for " << awaited;
}

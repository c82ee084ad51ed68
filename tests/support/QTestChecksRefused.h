/*
 * Turns each QTest check and wait macro into a compile error whose message names the GoogleTest or
 * WaitFor replacement. It includes QTest's header once, undefines its macros, and redefines each
 * as a static_assert that always fails. When QtTest cannot be found, the include is skipped and
 * the undefines touch nothing, so the names are refused all the same. A test source that never
 * uses these macros compiles as before.
 */
#pragma once

// Included into every test source before its own includes. QTest's checks and
// waits report to QTest's result log, which a GoogleTest run never reads: a
// failed one passes, and it returns from the test, skipping the rest. This
// header takes QTest's definitions first (its include guard then keeps them
// from coming back) and puts in their place a compile error that names the
// replacement. QTest's functions, qWaitFor among them, stay as they are.

#if __has_include(<QtTest/qtestcase.h>)
#include <QtTest/qtestcase.h>
#endif

// A static_assert may stand at namespace, class or block scope, so it compiles wherever a check
// was written, and its plain false stops the build there. The name and replacement are joined with
// the middle text as adjacent string literals, so both must be literals: QCOMPARE(a, b) fails with
// "QCOMPARE reports to QTest, which GoogleTest never reads: use ASSERT_EQ or EXPECT_EQ".
#define CANTRELO_QTEST_CHECK_REFUSED(name, replacement)                                                                \
    static_assert(false, name " reports to QTest, which GoogleTest never reads: use " replacement)

#undef QVERIFY
#undef QVERIFY2
#undef QCOMPARE
#undef QCOMPARE_EQ
#undef QCOMPARE_NE
#undef QCOMPARE_LT
#undef QCOMPARE_LE
#undef QCOMPARE_GT
#undef QCOMPARE_GE
#undef QFAIL
#undef QSKIP
#undef QEXPECT_FAIL
#undef QVERIFY_THROWS_EXCEPTION
#undef QVERIFY_THROWS_NO_EXCEPTION
#undef QVERIFY_EXCEPTION_THROWN
#undef QTRY_VERIFY
#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY2
#undef QTRY_VERIFY2_WITH_TIMEOUT
#undef QTRY_COMPARE
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE_EQ
#undef QTRY_COMPARE_EQ_WITH_TIMEOUT
#undef QTRY_COMPARE_NE
#undef QTRY_COMPARE_NE_WITH_TIMEOUT
#undef QTRY_COMPARE_LT
#undef QTRY_COMPARE_LT_WITH_TIMEOUT
#undef QTRY_COMPARE_LE
#undef QTRY_COMPARE_LE_WITH_TIMEOUT
#undef QTRY_COMPARE_GT
#undef QTRY_COMPARE_GT_WITH_TIMEOUT
#undef QTRY_COMPARE_GE
#undef QTRY_COMPARE_GE_WITH_TIMEOUT

// The undefines above let these definitions take the place of QTest's without a redefinition
// diagnostic. The variadic parameter matches any arguments, with or without a message, and none of
// them is evaluated.
#define QVERIFY(...) CANTRELO_QTEST_CHECK_REFUSED("QVERIFY", "ASSERT_TRUE or EXPECT_TRUE")
#define QVERIFY2(...) CANTRELO_QTEST_CHECK_REFUSED("QVERIFY2", "ASSERT_TRUE(...) << description")
#define QCOMPARE(...) CANTRELO_QTEST_CHECK_REFUSED("QCOMPARE", "ASSERT_EQ or EXPECT_EQ")
#define QCOMPARE_EQ(...) CANTRELO_QTEST_CHECK_REFUSED("QCOMPARE_EQ", "ASSERT_EQ or EXPECT_EQ")
#define QCOMPARE_NE(...) CANTRELO_QTEST_CHECK_REFUSED("QCOMPARE_NE", "ASSERT_NE or EXPECT_NE")
#define QCOMPARE_LT(...) CANTRELO_QTEST_CHECK_REFUSED("QCOMPARE_LT", "ASSERT_LT or EXPECT_LT")
#define QCOMPARE_LE(...) CANTRELO_QTEST_CHECK_REFUSED("QCOMPARE_LE", "ASSERT_LE or EXPECT_LE")
#define QCOMPARE_GT(...) CANTRELO_QTEST_CHECK_REFUSED("QCOMPARE_GT", "ASSERT_GT or EXPECT_GT")
#define QCOMPARE_GE(...) CANTRELO_QTEST_CHECK_REFUSED("QCOMPARE_GE", "ASSERT_GE or EXPECT_GE")
// A test's failure and skip go to GoogleTest's own statements, which end or mark the test in
// GoogleTest's results.
#define QFAIL(...) CANTRELO_QTEST_CHECK_REFUSED("QFAIL", "FAIL() or ADD_FAILURE()")
#define QSKIP(...) CANTRELO_QTEST_CHECK_REFUSED("QSKIP", "GTEST_SKIP()")
// There is no counterpart of an expected failure, so the message asks for a check of what happens.
#define QEXPECT_FAIL(...) CANTRELO_QTEST_CHECK_REFUSED("QEXPECT_FAIL", "a check of what does happen")
#define QVERIFY_THROWS_EXCEPTION(...) CANTRELO_QTEST_CHECK_REFUSED("QVERIFY_THROWS_EXCEPTION", "ASSERT_THROW")
#define QVERIFY_THROWS_NO_EXCEPTION(...) CANTRELO_QTEST_CHECK_REFUSED("QVERIFY_THROWS_NO_EXCEPTION", "ASSERT_NO_THROW")
// This older name of the throw check gets the same replacement as QVERIFY_THROWS_EXCEPTION.
#define QVERIFY_EXCEPTION_THROWN(...) CANTRELO_QTEST_CHECK_REFUSED("QVERIFY_EXCEPTION_THROWN", "ASSERT_THROW")

// Adds " of tests/support/WaitFor.h" to the replacement, so a QTRY_COMPARE fails with "... use
// CANTRELO_WAIT_EQ of tests/support/WaitFor.h".
#define CANTRELO_QTEST_WAIT_REFUSED(name, replacement)                                                                 \
    CANTRELO_QTEST_CHECK_REFUSED(name, replacement " of tests/support/WaitFor.h")
// A wait without a timeout points at the plain WaitFor macro, and each _WITH_TIMEOUT form points
// at the one ending in _FOR.
#define QTRY_VERIFY(...) CANTRELO_QTEST_WAIT_REFUSED("QTRY_VERIFY", "CANTRELO_WAIT_TRUE")
#define QTRY_VERIFY_WITH_TIMEOUT(...) CANTRELO_QTEST_WAIT_REFUSED("QTRY_VERIFY_WITH_TIMEOUT", "CANTRELO_WAIT_TRUE_FOR")
#define QTRY_VERIFY2(...) CANTRELO_QTEST_WAIT_REFUSED("QTRY_VERIFY2", "CANTRELO_WAIT_TRUE")
#define QTRY_VERIFY2_WITH_TIMEOUT(...)                                                                                 \
    CANTRELO_QTEST_WAIT_REFUSED("QTRY_VERIFY2_WITH_TIMEOUT", "CANTRELO_WAIT_TRUE_FOR")
#define QTRY_COMPARE(...) CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE", "CANTRELO_WAIT_EQ")
#define QTRY_COMPARE_WITH_TIMEOUT(...) CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_WITH_TIMEOUT", "CANTRELO_WAIT_EQ_FOR")
#define QTRY_COMPARE_EQ(...) CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_EQ", "CANTRELO_WAIT_EQ")
#define QTRY_COMPARE_EQ_WITH_TIMEOUT(...)                                                                              \
    CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_EQ_WITH_TIMEOUT", "CANTRELO_WAIT_EQ_FOR")
// Only the equality waits point at CANTRELO_WAIT_EQ; the other comparisons point at the boolean
// waits.
#define QTRY_COMPARE_NE(...) CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_NE", "CANTRELO_WAIT_TRUE")
#define QTRY_COMPARE_NE_WITH_TIMEOUT(...)                                                                              \
    CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_NE_WITH_TIMEOUT", "CANTRELO_WAIT_TRUE_FOR")
#define QTRY_COMPARE_LT(...) CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_LT", "CANTRELO_WAIT_TRUE")
#define QTRY_COMPARE_LT_WITH_TIMEOUT(...)                                                                              \
    CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_LT_WITH_TIMEOUT", "CANTRELO_WAIT_TRUE_FOR")
#define QTRY_COMPARE_LE(...) CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_LE", "CANTRELO_WAIT_TRUE")
#define QTRY_COMPARE_LE_WITH_TIMEOUT(...)                                                                              \
    CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_LE_WITH_TIMEOUT", "CANTRELO_WAIT_TRUE_FOR")
#define QTRY_COMPARE_GT(...) CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_GT", "CANTRELO_WAIT_TRUE")
#define QTRY_COMPARE_GT_WITH_TIMEOUT(...)                                                                              \
    CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_GT_WITH_TIMEOUT", "CANTRELO_WAIT_TRUE_FOR")
#define QTRY_COMPARE_GE(...) CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_GE", "CANTRELO_WAIT_TRUE")
// Like the rest, this fails only where it is expanded.
#define QTRY_COMPARE_GE_WITH_TIMEOUT(...)                                                                              \
    CANTRELO_QTEST_WAIT_REFUSED("QTRY_COMPARE_GE_WITH_TIMEOUT", "CANTRELO_WAIT_TRUE_FOR")

/*
 * Checks the general GlobalMethods helpers. These are: the text-based bool test, the debug switch
 * read before the preferences store is loaded, and message boxes that become questions when an
 * asker is installed and log lines when it is not. It also covers the OS version test and the
 * shared random source. Log output and questions are captured by replacing the DebugLog observer
 * and the Questions asker. Both are reset before the checks that depend on them.
 */
#include "core/GlobalMethods.h"
#include "core/Questions.h"

#include "PreferencesTestScope.h"
#include "core/CorePreferences.h"
#include "core/RandomVLX.h"
#include "platform/DebugLog.h"

#include <QtCore/QStringList>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(GlobalMethods, CBoolJudgesAValueByItsText)
{
    // A value is false when it is null or empty text, when it is "false", "no" or "off" in any
    // case, when it is text that parses to zero, or when it is a zero or NaN number. All other
    // text is true, including "0x" and "nope".
    const std::pair<QVariant, bool> cases[] = {
        {QVariant(), false},
        {QStringLiteral(""), false},
        {QStringLiteral("false"), false},
        {QStringLiteral("FALSE"), false},
        {QStringLiteral("No"), false},
        {QStringLiteral("oFF"), false},
        {QStringLiteral("0"), false},
        {QStringLiteral("0.0"), false},
        {QStringLiteral("-0"), false},
        {QStringLiteral("0e5"), false},
        {QStringLiteral("true"), true},
        {QStringLiteral("yes"), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("2"), true},
        {QStringLiteral("x"), true},
        {QStringLiteral("0x"), true},
        {QStringLiteral("nope"), true},
        {0, false},
        {0.0, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {1, true},
        {-0.5, true},
        {true, true},
        {false, false},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_EQ(GlobalMethods::CBool(value), expected);
    }
}

TEST(GlobalMethods, DebuggingEnabledWorksBeforeTheStoreIsLoaded)
{
    PreferencesTestScope scope;
    // The scope begins with no defaults dictionary. The debug check builds the defaults but does
    // not initialise the store, and a later write is seen straight away.
    ASSERT_FALSE(CorePreferences::HasDefaultsDictionary());
    EXPECT_FALSE(GlobalMethods::DebuggingEnabledVLX());
    EXPECT_TRUE(CorePreferences::HasDefaultsDictionary());
    EXPECT_FALSE(CorePreferences::HasInitialized());
    CorePreferences::SetPrefsValue(QStringLiteral("ShowDebugMenu"), true, false);
    EXPECT_TRUE(GlobalMethods::DebuggingEnabledVLX());
}

TEST(GlobalMethods, MessageBoxIsAQuestionOfTheProgramElseALogEntry)
{
    QStringList logged;
    DebugLog::SetObserverForTesting([&](const QString& line) { logged.append(line); });
    // With no asker installed, the whole message goes to the log.
    GlobalMethods::MsgBoxVLX(QStringLiteral("Heading\n\nIt's here."));
    EXPECT_EQ(logged, QStringList{QStringLiteral("Heading\n\nIt's here.")});

    QList<Question> asked;
    Questions::SetAsker([&](const Question& question) {
        asked.append(question);
        return 0;
    });
    // With arguments true and false, the question is modeless and single quotes in the text become
    // double quotes.
    GlobalMethods::MsgBoxVLX(QStringLiteral("It's 'quoted'"), true, false);
    // With the default arguments, the question is application-modal and the text is passed whole,
    // with no informative part split off.
    GlobalMethods::MsgBoxVLX(QStringLiteral("Heading\n\nIt's here."));
    Questions::SetAsker({});
    DebugLog::SetObserverForTesting({});
    // Only the first call, made before the asker was installed, reached the log.
    EXPECT_EQ(logged.size(), 1);
    ASSERT_EQ(asked.size(), 2);
    // The box splits the text itself; its one button is OK, both default and cancel.
    const Question& first = asked.at(0);
    EXPECT_EQ(first.icon, Question::Icon::Program);
    EXPECT_EQ(first.text, QStringLiteral("It\"s \"quoted\""));
    EXPECT_EQ(first.modality, Question::Modality::Modeless);
    ASSERT_EQ(first.buttons.size(), 1);
    EXPECT_EQ(first.buttons.first().Title(), QStringLiteral("OK"));
    EXPECT_EQ(first.defaultButton, 0);
    EXPECT_EQ(first.cancelButton, 0);
    EXPECT_EQ(asked.at(1).text, QStringLiteral("Heading\n\nIt's here."));
    EXPECT_TRUE(asked.at(1).informativeText.isEmpty());
    EXPECT_EQ(asked.at(1).modality, Question::Modality::Application);
}

TEST(GlobalMethods, SystemVersionAndRandomRange)
{
    // 4192 and 0x1099 count as reached and 0x10A0 does not.
    EXPECT_TRUE(GlobalMethods::IsAtLeastOS(4192));
    EXPECT_TRUE(GlobalMethods::IsAtLeastOS(0x1099));
    EXPECT_FALSE(GlobalMethods::IsAtLeastOS(0x10A0));

    RandomVLX& random = GlobalMethods::MasterRandom();
    // Every call returns the same instance.
    EXPECT_EQ(&random, &GlobalMethods::MasterRandom());
    bool seen[4] = {};
    // 400 draws from 1..4 must stay in range and hit all four values.
    for (int i = 0; i < 400; ++i) {
        const qint32 value = random.InRange(1, 4);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 4);
        seen[value - 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    EXPECT_EQ(random.InRange(7, 7), 7);
    // The bounds are passed highest first and span the whole qint32 range.
    const qint32 wide = random.InRange(std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min());
    Q_UNUSED(wide); // the full range must not overflow
}

} // namespace

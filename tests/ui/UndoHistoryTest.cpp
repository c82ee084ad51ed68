/*
 * Checks the undo history, which keeps the newest 21 states and steps back until one is left. It
 * also checks the recorder built on it, which records only changed text and records nothing while
 * a step back runs. The rest covers the trailing line-ending length the field cuts by, and the
 * round trip between edit commands and their names.
 */
#include "ui/controls/edit/EditCommandTargetVLX.h"
#include "ui/controls/edit/TextUndoRecorderVLX.h"

#include <gtest/gtest.h>

namespace {

UndoStateVLX State(const QString& text)
{
    return {text, {}, {}};
}

TEST(UndoHistory, KeepsTheNewest21StatesAndStepsBackTwentyTimes)
{
    UndoHistoryVLX history;
    history.Reset(State(QStringLiteral("start")));
    for (int i = 1; i <= 20; ++i)
        history.Record(State(QString::number(i)));
    EXPECT_EQ(history.Count(), 21);
    EXPECT_EQ(history.States().first().text, QStringLiteral("start"));

    // A 22nd state pushes out "start".
    history.Record(State(QStringLiteral("21")));
    EXPECT_EQ(history.Count(), 21);
    EXPECT_EQ(history.States().first().text, QStringLiteral("1"));

    for (int i = 22; i <= 30; ++i)
        history.Record(State(QString::number(i)));
    EXPECT_EQ(history.States().first().text, QStringLiteral("10"));

    int steps = 0;
    // StepBack returns the state that is now current, "29" first, and an empty result once one
    // state is left.
    while (const auto restored = history.StepBack()) {
        ++steps;
        EXPECT_EQ(restored->text, QString::number(30 - steps));
    }
    // 20 steps go from "30" back to "10", the oldest of the 21 kept.
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_FALSE(history.StepBack().has_value());
}

TEST(TextUndoRecorder, RecordsOnlyChangedTextsAndLetterCaseCounts)
{
    TextUndoRecorderVLX recorder;
    recorder.Reset(State(QStringLiteral("abc")));
    recorder.SetLastText(QStringLiteral("abc"));

    // Identical text is not recorded, but text differing only in case is.
    EXPECT_FALSE(recorder.RecordIfChanged(State(QStringLiteral("abc"))));
    EXPECT_TRUE(recorder.RecordIfChanged(State(QStringLiteral("ABC"))));
    EXPECT_EQ(recorder.History().Count(), 2);
    // The last text is the caller's to set.
    EXPECT_EQ(recorder.LastText(), QStringLiteral("abc"));
}

TEST(TextUndoRecorder, StepBackRestoresWithoutRecordingAndResetKeepsTheLastText)
{
    TextUndoRecorderVLX recorder;
    recorder.Reset(State(QStringLiteral("a")));
    recorder.SetLastText(QStringLiteral("a"));
    recorder.RecordIfChanged(State(QStringLiteral("ab")));
    recorder.SetLastText(QStringLiteral("ab"));

    QString restored;
    // The restore callback runs while IsUndoing is true, so the change it sets off records
    // nothing.
    const bool stepped = recorder.StepBack([&](const UndoStateVLX& state) {
        restored = state.text;
        EXPECT_TRUE(recorder.IsUndoing());
        // The pass that the restore causes records nothing.
        EXPECT_FALSE(recorder.RecordIfChanged(state));
    });
    EXPECT_TRUE(stepped);
    EXPECT_FALSE(recorder.IsUndoing());
    EXPECT_EQ(restored, QStringLiteral("a"));
    EXPECT_EQ(recorder.History().Count(), 1);
    // With one state left, StepBack returns false without calling the callback.
    EXPECT_FALSE(recorder.StepBack([](const UndoStateVLX&) { ADD_FAILURE(); }));

    recorder.SetLastText(QStringLiteral("x"));
    // Reset replaces the history but keeps the last text set before it.
    recorder.Reset(State(QStringLiteral("y")));
    EXPECT_EQ(recorder.LastText(), QStringLiteral("x"));
}

TEST(TextUndoRecorder, TrailingLineEndingLength)
{
    const struct
    {
        const char* text;
        int length;
    } cases[] = {
        {"abc", 0},
        {"", 0},
        {"abc\r\n", 2},
        {"abc\r", 1},
        {"abc\n", 1},
        {"abc\n\n", 1},
        {"a\nb", 0},
        {"\r\n", 2},
    };
    // Only the final line ending counts: "\r\n" is 2 and a lone "\r" or "\n" is 1, so "abc\n\n"
    // gives 1, and a line break inside the text gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(TrailingLineEndingLengthVLX(QString::fromLatin1(c.text)), c.length) << c.text;
}

TEST(EditCommand, ItemNamesRoundTrip)
{
    for (const auto command : {EditCommandVLX::EditUndo, EditCommandVLX::EditCut, EditCommandVLX::EditCopy,
             EditCommandVLX::EditPaste, EditCommandVLX::EditClear, EditCommandVLX::EditSelectAll,
             EditCommandVLX::SpeechStartSpeaking, EditCommandVLX::SpeechStopSpeaking})
        EXPECT_EQ(EditCommandFromNameVLX(EditCommandNameVLX(command)), command);
    // The name is the command's own identifier, not a menu label such as "Delete".
    EXPECT_EQ(EditCommandNameVLX(EditCommandVLX::EditClear), QStringLiteral("EditClear"));
    // An unknown name gives an empty result.
    EXPECT_FALSE(EditCommandFromNameVLX(u"FileClose").has_value());
}

} // namespace

#include "ui/controls/edit/TextReplaceVLX.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace {

// A text whose replacements at the refused starts leave it unchanged, as a
// control that turns a change down does.
struct RefusingText
{
    QString text;
    QSet<int> refused;
    int calls = 0;

    void Replace(const QString& find, const QString& replacement, bool all)
    {
        ReplaceTextVLX(
            find, replacement, all, [this] { return text; },
            [&](int start, int length) {
                ++calls;
                if (!refused.contains(start))
                    text.replace(start, length, replacement);
            });
    }
};

TEST(ReplaceText, ReplacesFirstOrEveryOccurrenceAndMovesPastRefusedOnes)
{
    struct Case
    {
        const char* text;
        const char* find;
        const char* replacement;
        bool all;
        QSet<int> refused;
        const char* expected;
        int calls;
    };
    const Case cases[] = {
        {"xABCabc", "abc", "-", false, {}, "x-abc", 1},
        {"xABCabc", "abc", "-", true, {}, "x--", 2},
        // The inserted text is not searched again.
        {"banana", "a", "aa", true, {}, "baanaanaa", 3},
        {"banana", "", "x", true, {}, "banana", 0},
        {"banana", "z", "x", true, {}, "banana", 0},
        // A refused occurrence is passed over, also when the replacement is
        // empty and the search would otherwise find it again.
        {"banana", "a", "", true, {1, 3, 5}, "banana", 3},
        {"banana", "a", "", true, {1}, "bann", 3},
        {"banana", "an", "AN", false, {1}, "banana", 1},
    };
    for (const Case& c : cases) {
        RefusingText target{QString::fromLatin1(c.text), c.refused};
        target.Replace(QString::fromLatin1(c.find), QString::fromLatin1(c.replacement), c.all);
        EXPECT_EQ(target.text, QString::fromLatin1(c.expected)) << c.text << " / " << c.find;
        EXPECT_EQ(target.calls, c.calls) << c.text << " / " << c.find;
    }
}

} // namespace

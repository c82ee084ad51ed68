/*
 * Tests for TextAreaUndo, a text area that keeps its own undo history while the document's
 * built-in undo stays off. They check how many states the history holds, what counts as a separate
 * step, and that a styled area restores bold text and paragraph alignments on undo. Other tests
 * cover the Action signal of a single-line area and how read-only mode or disabled undo block
 * changes. The rest cover edit menu enabling, the contextual menu, selection styles, find and
 * replace, selection memory, focus loss and speech through FakeSpeech.
 */
#include "ui/controls/edit/TextAreaUndo.h"

#include "EditMenuShape.h"
#include "FakeSpeech.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs EditUndo through the same command path that the menus use.
void Undo(TextAreaUndo& area)
{
    area.RunEditCommand(EditCommandVLX::EditUndo);
}

TEST(TextAreaUndo, TypingAndUndoKeepTheNewest21States)
{
    TextAreaUndo area;
    QTest::keyClicks(&area, QStringLiteral("ab"));
    QTest::keyClick(&area, Qt::Key_Return);
    QTest::keyClicks(&area, QStringLiteral("c"));
    EXPECT_EQ(area.Text(), QStringLiteral("ab\nc"));
    // One Ctrl+Z after typing removes only the final c and leaves the caret at 3, just after the
    // line break.
    QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(area.Text(), QStringLiteral("ab\n"));
    EXPECT_EQ(area.SelStart(), 3);
    // The document's own undo stays off, also after a restore.
    EXPECT_FALSE(area.document()->isUndoRedoEnabled());
    // Ctrl+Shift+Z does not bring the c back.
    QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(area.Text(), QStringLiteral("ab\n"));

    // Thirty SetText calls leave only the newest 21 states, holding 10 to 30. So 20 undos reach
    // "10", and one more undo stays there.
    for (int i = 1; i <= 30; ++i)
        area.SetText(QString::number(i));
    EXPECT_EQ(area.History().Count(), 21);
    int steps = 0;
    while (area.History().Count() > 1) {
        Undo(area);
        ++steps;
    }
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(area.Text(), QStringLiteral("10"));
    Undo(area);
    EXPECT_EQ(area.Text(), QStringLiteral("10"));
}

TEST(TextAreaUndo, ALetterCaseChangeIsAStepOfItsOwn)
{
    TextAreaUndo area;
    area.SetText(QStringLiteral("abc"));
    // ResetHistory makes "abc" the base state, so the case change alone can be undone.
    area.ResetHistory();
    area.SetText(QStringLiteral("ABC"));
    Undo(area);
    EXPECT_EQ(area.Text(), QStringLiteral("abc"));
}

TEST(TextAreaUndo, RetypingATextThatWasSteppedBackFromIsRecordedAgain)
{
    TextAreaUndo area;
    area.SetStyled(false);
    area.SetText(QStringLiteral("a"));
    area.ResetHistory();
    area.SetText(QStringLiteral("ab"));
    Undo(area);
    // After stepping back to "a", setting "ab" again records a new state, giving two entries, and
    // undo returns to "a".
    area.SetText(QStringLiteral("ab"));
    EXPECT_EQ(area.History().Count(), 2);
    Undo(area);
    EXPECT_EQ(area.Text(), QStringLiteral("a"));
}

TEST(TextAreaUndo, AStyledAreaStepsBackToTheStylesAndAlignmentsOfThePreviousState)
{
    TextAreaUndo area;
    area.setHtml(QStringLiteral("<p align=\"center\"><b>Bold</b> plain</p><p align=\"right\">two</p>"));
    area.ResetHistory();
    // The base state stores both paragraph alignments as text: 2 for the centred paragraph and 3
    // for the right-aligned one.
    EXPECT_EQ(area.History().States().first().alignments, QStringLiteral("2,3"));
    area.SetText(QStringLiteral("replaced"));
    // Plain SetText leaves a single paragraph with the value 1.
    EXPECT_EQ(area.ParaghraphAlignments(), (QList<qint32>{1}));

    Undo(area);
    EXPECT_EQ(area.Text(), QStringLiteral("Bold plain\ntwo"));
    EXPECT_EQ(area.ParaghraphAlignments(), (QList<qint32>{2, 3}));
    // After undo, the first four characters are bold again and the next five are not.
    area.SetSelStart(0);
    area.SetSelLength(4);
    EXPECT_TRUE(area.SelBold());
    area.SetSelStart(5);
    area.SetSelLength(5);
    EXPECT_FALSE(area.SelBold());

    TextAreaUndo plain;
    plain.SetStyled(false);
    plain.SetText(QStringLiteral("x"));
    plain.ResetHistory();
    EXPECT_TRUE(plain.ParaghraphAlignments().isEmpty());
    // An unstyled area stores only the text in each state and leaves the other two fields empty.
    EXPECT_EQ(plain.History().States().first(), (UndoStateVLX{QStringLiteral("x"), {}, {}}));
}

TEST(TextAreaUndo, AlignmentSetterChangesAsManyParagraphsAsItHasValues)
{
    TextAreaUndo area;
    area.SetText(QStringLiteral("1\n2\n3\n4\n5"));
    // Three values set the first three paragraphs and the rest keep 1. An empty list is accepted,
    // and values beyond the fifth paragraph are ignored.
    area.SetParaghraphAlignments({2, 3, 2});
    EXPECT_EQ(area.ParaghraphAlignments(), (QList<qint32>{2, 3, 2, 1, 1}));
    area.SetParaghraphAlignments({});
    area.SetParaghraphAlignments({1, 1, 1, 1, 1, 4, 4});
    EXPECT_EQ(area.ParaghraphAlignments(), (QList<qint32>{1, 1, 1, 1, 1}));
}

class KeyEater : public TextAreaUndo
{
protected:
    // Claims every key, so no key reaches the text itself.
    bool KeyDown(QKeyEvent*) override { return true; }
};

TEST(TextAreaUndo, ASingleLineAreaCutsTrailingLineEndingsAndRaisesAction)
{
    TextAreaUndo area;
    EXPECT_TRUE(area.MultiLine());
    area.SetMultiLine(false);
    EXPECT_FALSE(area.MultiLine());
    QSignalSpy action(&area, &TextAreaUndo::Action);
    // A single-line area cuts the trailing CR LF, raises Action once and puts the caret at the
    // end.
    area.SetText(QStringLiteral("abc\r\n"));
    EXPECT_EQ(area.Text(), QStringLiteral("abc"));
    EXPECT_EQ(action.count(), 1);
    EXPECT_EQ(area.SelStart(), 3);

    // Return and Enter each raise Action once and insert nothing.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        action.clear();
        QTest::keyClick(&area, key);
        EXPECT_EQ(action.count(), 1) << "once per key";
        EXPECT_EQ(area.Text(), QStringLiteral("abc"));
    }

    KeyEater eater;
    eater.SetMultiLine(false);
    QSignalSpy eaten(&eater, &TextAreaUndo::Action);
    // Even when KeyDown takes Return, the single-line area still raises Action.
    QTest::keyClick(&eater, Qt::Key_Return);
    EXPECT_EQ(eaten.count(), 1);
    EXPECT_EQ(eater.Text(), QString());

    TextAreaUndo multi;
    QSignalSpy none(&multi, &TextAreaUndo::Action);
    // A multi-line area inserts the line break at the caret, here at 0 after SetText, and raises
    // no Action.
    multi.SetText(QStringLiteral("abc\n"));
    QTest::keyClick(&multi, Qt::Key_Return);
    EXPECT_EQ(multi.Text(), QStringLiteral("\nabc\n"));
    EXPECT_EQ(none.count(), 0);
}

TEST(TextAreaUndo, AppendedTextGoesAtTheEndAsAStepOfItsOwn)
{
    TextAreaUndo area;
    area.SetStyled(false);
    area.SetText(QStringLiteral("one"));
    area.ResetHistory();
    // AppendText ignores the caret at 1, adds its text at the end and records one step.
    area.SetSelStart(1);
    area.AppendText(QStringLiteral("\ntwo"));
    EXPECT_EQ(area.Text(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(area.History().Count(), 2);
    Undo(area);
    EXPECT_EQ(area.Text(), QStringLiteral("one"));
}

TEST(TextAreaUndo, ReadOnlyAndDisabledUndoKeepTheirText)
{
    TextAreaUndo locked;
    locked.SetText(QStringLiteral("one"));
    locked.SetText(QStringLiteral("two"));
    // In read-only mode undo changes nothing, so the text stays "two".
    locked.setReadOnly(true);
    Undo(locked);
    EXPECT_EQ(locked.Text(), QStringLiteral("two"));

    TextAreaUndo off;
    off.SetText(QStringLiteral("one"));
    EXPECT_FALSE(off.DisableUndo());
    // With undo disabled, neither SetText nor ResetHistory changes the history count, undo leaves
    // the text alone, and the popup's first entry is a separator.
    off.SetDisableUndo(true);
    EXPECT_TRUE(off.DisableUndo());
    const qsizetype before = off.History().Count();
    off.SetText(QStringLiteral("two"));
    off.ResetHistory();
    Undo(off);
    EXPECT_EQ(off.Text(), QStringLiteral("two"));
    EXPECT_EQ(off.History().Count(), before);
    QMenu menu;
    off.CreatePopup(menu);
    EXPECT_EQ(MenuShape(menu).first(), QStringLiteral("-"));
}

TEST(TextAreaUndo, EditMenuEnablingFollowsTheAreasState)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    using C = EditCommandVLX;
    struct Case
    {
        const char* name;
        std::function<void(TextAreaUndo&)> prepare;
        QList<C> enabled;
    };
    // Each case lists exactly the commands expected to be enabled. Paste depends on the clipboard
    // text set above, and Stop Speaking is enabled in every case.
    const QList<Case> cases = {
        {"fresh and empty", [](TextAreaUndo&) {}, {C::EditPaste, C::SpeechStopSpeaking}},
        {"typed", [](TextAreaUndo& a) { a.SetText(QStringLiteral("abc")); },
            {C::EditUndo, C::EditPaste, C::EditSelectAll, C::SpeechStartSpeaking, C::SpeechStopSpeaking}},
        {"loaded, part selected",
            [](TextAreaUndo& a) {
                a.SetText(QStringLiteral("abc"));
                a.ResetHistory();
                a.SetSelLength(2);
            },
            {C::EditCut, C::EditCopy, C::EditPaste, C::EditClear, C::EditSelectAll, C::SpeechStartSpeaking,
                C::SpeechStopSpeaking}},
        {"all selected",
            [](TextAreaUndo& a) {
                a.SetText(QStringLiteral("ab\ncd"));
                a.ResetHistory();
                a.selectAll();
            },
            {C::EditCut, C::EditCopy, C::EditPaste, C::EditClear, C::SpeechStartSpeaking, C::SpeechStopSpeaking}},
        {"read-only with history and a selection",
            [](TextAreaUndo& a) {
                a.SetText(QStringLiteral("abc"));
                a.setReadOnly(true);
                a.SetSelLength(1);
            },
            {C::EditCopy, C::EditSelectAll, C::SpeechStartSpeaking, C::SpeechStopSpeaking}},
        {"undo switched off with history",
            [](TextAreaUndo& a) {
                a.SetText(QStringLiteral("abc"));
                a.SetDisableUndo(true);
            },
            {C::EditPaste, C::EditSelectAll, C::SpeechStartSpeaking, C::SpeechStopSpeaking}},
    };
    const QList<C> all = {C::EditUndo, C::EditCut, C::EditCopy, C::EditPaste, C::EditClear, C::EditSelectAll,
        C::SpeechStartSpeaking, C::SpeechStopSpeaking};
    for (const auto& c : cases) {
        TextAreaUndo area;
        c.prepare(area);
        for (const C command : all) {
            EXPECT_EQ(area.IsEditCommandEnabled(command), c.enabled.contains(command))
                << c.name << ": " << qPrintable(EditCommandNameVLX(command));
        }
    }
}

TEST(TextAreaUndo, MenusNeverChangeAReadOnlyArea)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    TextAreaUndo area;
    area.SetText(QStringLiteral("agreement"));
    area.setReadOnly(true);
    area.SetSelLength(5);
    // On a read-only area, RunEditCommand returns true for Cut, Paste and Clear. Neither those
    // commands nor the matching menu actions change the text, while Copy still copies the five
    // selected letters.
    for (const EditCommandVLX command : {EditCommandVLX::EditCut, EditCommandVLX::EditPaste, EditCommandVLX::EditClear})
        EXPECT_TRUE(area.RunEditCommand(command));
    for (const char* action : {"Cut", "Paste", "Delete"})
        area.HandleMenuAction(QString::fromLatin1(action));
    EXPECT_EQ(area.Text(), QStringLiteral("agreement"));
    area.HandleMenuAction(QStringLiteral("Copy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("agree"));
}

TEST(TextAreaUndo, ContextualMenuEditsThroughTheHistory)
{
    QGuiApplication::clipboard()->clear();
    TextAreaUndo area;
    area.SetStyled(false);
    area.SetText(QStringLiteral("hello world"));
    area.ResetHistory();
    area.SetSelStart(5);
    area.SetSelLength(6);
    QMenu menu;
    // Right after ResetHistory nothing can be undone, and the cleared clipboard disables Paste.
    area.CreatePopup(menu);
    EXPECT_EQ(MenuShape(menu),
        (QStringList{QStringLiteral("Undo (off)"), QStringLiteral("-"), QStringLiteral("Cut"), QStringLiteral("Copy"),
            QStringLiteral("Paste (off)"), QStringLiteral("Delete"), QStringLiteral("-"), QStringLiteral("Select All"),
            QStringLiteral("-"), QStringLiteral("Speech {Start Speaking,Stop Speaking}")}));

    // Cut puts " world" on the clipboard, and Paste over a full selection replaces "hello" with
    // it. The two undos then walk back through both steps.
    area.HandleMenuAction(QStringLiteral("Cut"));
    EXPECT_EQ(area.Text(), QStringLiteral("hello"));
    area.HandleMenuAction(QStringLiteral("Select All"));
    area.HandleMenuAction(QStringLiteral("Paste"));
    EXPECT_EQ(area.Text(), QStringLiteral(" world"));
    area.HandleMenuAction(QStringLiteral("Undo"));
    EXPECT_EQ(area.Text(), QStringLiteral("hello"));
    area.HandleMenuAction(QStringLiteral("Undo"));
    EXPECT_EQ(area.Text(), QStringLiteral("hello world"));
}

TEST(TextAreaUndo, SelectionStylesReadFixedValuesWithoutASelection)
{
    TextAreaUndo area;
    area.setHtml(QStringLiteral("<p align=\"center\"><b><i><u>styled</u></i></b></p>"));
    // With no selection, the style getters read false and alignment 1 whatever styling lies under
    // the caret. The setters called with no selection leave the text as it was.
    area.SetSelStart(3);
    EXPECT_FALSE(area.SelBold());
    EXPECT_FALSE(area.SelItalic());
    EXPECT_FALSE(area.SelUnderline());
    EXPECT_EQ(area.SelAlignment(), 1);
    area.SetSelBold(false);
    area.SetSelAlignment(3);
    area.SetSelLength(2);
    EXPECT_TRUE(area.SelBold());
    EXPECT_TRUE(area.SelItalic());
    EXPECT_TRUE(area.SelUnderline());
    EXPECT_EQ(area.SelAlignment(), 2);

    // With two letters selected, italic and underline are cleared, bold stays, and alignment 3 now
    // applies to the paragraph.
    area.SetSelItalic(false);
    area.SetSelUnderline(false);
    area.SetSelAlignment(3);
    EXPECT_FALSE(area.SelItalic());
    EXPECT_FALSE(area.SelUnderline());
    EXPECT_TRUE(area.SelBold());
    EXPECT_EQ(area.ParaghraphAlignments(), (QList<qint32>{3}));
}

TEST(TextAreaUndo, FindAndReplaceAndTheSelectionMemory)
{
    TextAreaUndo area;
    area.SetText(QStringLiteral("xABC abc"));
    // StyleReplace matches regardless of case and replaces only the first hit, "ABC".
    area.StyleReplace(QStringLiteral("abc"), QStringLiteral("-"));
    EXPECT_EQ(area.Text(), QStringLiteral("x- abc"));

    area.SetText(QStringLiteral("banana"));
    area.ResetHistory();
    // Replacing each a with aa records one state per replacement: three, plus the base state. An
    // empty search text changes nothing.
    area.StyleReplaceAll(QStringLiteral("a"), QStringLiteral("aa"));
    EXPECT_EQ(area.Text(), QStringLiteral("baanaanaa"));
    EXPECT_EQ(area.History().Count(), 4);
    area.StyleReplaceAll(QString(), QStringLiteral("x"));
    EXPECT_EQ(area.Text(), QStringLiteral("baanaanaa"));
    area.setReadOnly(true);
    // A read-only area blocks replacement too.
    area.StyleReplace(QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_EQ(area.Text(), QStringLiteral("baanaanaa"));

    area.SetSelStart(2);
    area.SetSelLength(3);
    // SaveSelectionVLX keeps the start and length, so RestoreSelectionVLX brings back 2 and 3
    // after the caret has moved.
    area.SaveSelectionVLX();
    area.SetSelStart(0);
    area.RestoreSelectionVLX();
    EXPECT_EQ(area.SelStart(), 2);
    EXPECT_EQ(area.SelLength(), 3);
}

TEST(TextAreaUndo, LosingTheFocusCollapsesTheSelectionUnlessItIsKept)
{
    for (const bool keep : {false, true}) {
        TextAreaUndo area;
        area.SetKeepSelectionOnLosingFocus(keep);
        EXPECT_EQ(area.KeepSelectionOnLosingFocus(), keep);
        area.SetText(QStringLiteral("abcdef"));
        // Focus events are sent straight to the area, which is never shown.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&area, &in);
        EXPECT_TRUE(area.HasFocus());
        area.SetSelStart(2);
        area.SetSelLength(3);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&area, &out);
        EXPECT_FALSE(area.HasFocus());
        EXPECT_EQ(area.SelStart(), 2);
        // Losing focus keeps the start at 2 and either collapses the length to 0 or keeps 3.
        EXPECT_EQ(area.SelLength(), keep ? 3 : 0);
    }
}

TEST(TextAreaUndo, SpeechSpeaksTheSelectionOrTheWholeText)
{
    FakeSpeech speech;
    TextAreaUndo area;
    area.SetText(QStringLiteral("one\ntwo"));
    // With no selection the whole text is spoken; with a selection, only its three characters are
    // spoken. Stop Speaking then records stop, and menu actions and RunEditCommand reach the same
    // speech calls.
    area.HandleMenuAction(QStringLiteral("Start Speaking"));
    area.SetSelStart(2);
    area.SetSelLength(3);
    area.RunEditCommand(EditCommandVLX::SpeechStartSpeaking);
    area.HandleMenuAction(QStringLiteral("Stop Speaking"));
    EXPECT_EQ(speech.calls,
        (QStringList{QStringLiteral("speak:one\ntwo"), QStringLiteral("speak:e\nt"), QStringLiteral("stop")}));
}

} // namespace

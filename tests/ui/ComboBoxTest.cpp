/*
 * Tests the editable combo boxes. ComboCompletionVLX::Complete is a pure function of the text,
 * selection, key and rows; ComboBoxBugFix adds typed completion and catch-up TextChanged reports;
 * ComboBoxUndo has a capped undo history and a contextual menu; PopupMenuVLX::ChooseRow picks a
 * row by tag or text with fallbacks. FakeSpeech records speech requests, so the menu's speech
 * items can be checked without any sound.
 */
#include "ui/controls/edit/ComboBoxUndo.h"
#include "ui/controls/edit/ComboCompletionVLX.h"
#include "ui/controls/edit/PopupMenuVLX.h"

#include "EditMenuShape.h"
#include "FakeSpeech.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(ComboCompletion, CompletesFromTheFirstLongerRowOnlyAtTheEnd)
{
    const QStringList rows{QStringLiteral("Apple"), QStringLiteral("Apricot"), QStringLiteral("ap")};
    const struct
    {
        const char* name;
        const char* text;
        int selStart;
        int selLength;
        const char* key;
        const char* result;
        int resultStart;
        // A null result means Complete returns nothing and the key is left to the box; otherwise
        // the expected text and selection follow.
        int resultLength; // result null: key left to the box
    } cases[] = {
        {"completes, keeping the typed case", "ap", 2, 0, "p", "apple", 3, 2},
        {"typing over the completion", "apple", 3, 2, "l", "apple", 4, 1},
        {"no row matches", "apple", 3, 2, "r", nullptr, 0, 0},
        {"a row equal to the typed text is passed over", "a", 1, 0, "p", "apple", 2, 3},
        {"caret in the middle", "ap", 1, 0, "p", nullptr, 0, 0},
        {"backspace over a completion", "apple", 3, 2, "\b", nullptr, 0, 0},
        {"arrow keys insert nothing", "ap", 2, 0, "", nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        const auto result = ComboCompletionVLX::Complete(
            QString::fromLatin1(c.text), c.selStart, c.selLength, QString::fromLatin1(c.key), rows);
        ASSERT_EQ(result.has_value(), c.result != nullptr) << c.name;
        if (!result)
            continue;
        EXPECT_EQ(result->text, QString::fromLatin1(c.result)) << c.name;
        EXPECT_EQ(result->selStart, c.resultStart) << c.name;
        EXPECT_EQ(result->selLength, c.resultLength) << c.name;
    }
    // With no rows there is never a completion.
    EXPECT_FALSE(ComboCompletionVLX::Complete(QStringLiteral("a"), 1, 0, QStringLiteral("p"), {}).has_value());
}

TEST(ComboBoxBugFix, TypingCompletesAndConsumesTheKey)
{
    ComboBoxBugFix box;
    box.AddRowWithTagVLX(QStringLiteral("Apple"), 1);
    box.AddRowWithTagVLX(QStringLiteral("Apricot"), 2);
    EXPECT_EQ(box.Text(), QString());
    EXPECT_EQ(box.itemData(0).toInt(), 1);
    // No QCompleter is installed; completion comes from the box itself.
    EXPECT_EQ(box.completer(), nullptr);

    // "a" completes to "apple" with "pple" selected; "p" then types over the selection and leaves
    // "ple" selected.
    QTest::keyClicks(&box, QStringLiteral("ap"));
    EXPECT_EQ(box.Text(), QStringLiteral("apple"));
    EXPECT_EQ(box.lineEdit()->selectedText(), QStringLiteral("ple"));
    // "r" replaces "ple", giving "apr", which completes to Apricot with "icot" selected.
    QTest::keyClicks(&box, QStringLiteral("r"));
    EXPECT_EQ(box.Text(), QStringLiteral("apricot"));
    EXPECT_EQ(box.lineEdit()->selectedText(), QStringLiteral("icot"));
    // Backspace removes the selected completion and does not complete again.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QStringLiteral("apr"));
    // No row starts with "aprx", so the key is simply typed; typing never adds rows, and the count
    // stays 2.
    QTest::keyClicks(&box, QStringLiteral("x"));
    EXPECT_EQ(box.Text(), QStringLiteral("aprx"));
    EXPECT_EQ(box.count(), 2);
}

TEST(ComboBoxBugFix, ATextTheBoxDidNotReportIsReportedOnLosingTheFocus)
{
    ComboBoxBugFix box;
    QSignalSpy changed(&box, &ComboBoxBugFix::TextChanged);
    QSignalSpy lost(&box, &ComboBoxBugFix::LostFocus);
    box.SetText(QStringLiteral("one"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box.LastChangedText(), QStringLiteral("one"));
    // The text has not changed since the last report, so nothing is emitted.
    box.RaiseNeededTextChange();
    EXPECT_EQ(changed.count(), 1);

    {
        // With signals blocked, the change to "ONE" is not reported; the RaiseNeededTextChange
        // call after it catches up (count 2), and losing the focus emits once more (count 3)
        // together with LostFocus.
        const QSignalBlocker quiet(&box);
        box.SetText(QStringLiteral("ONE"));
    }
    box.RaiseNeededTextChange();
    EXPECT_EQ(changed.count(), 2);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&box, &out);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(box.LastChangedText(), QStringLiteral("one"));
}

TEST(ComboBoxUndo, TypingAndUndoThroughACappedHistory)
{
    ComboBoxUndo box;
    box.SetText(QStringLiteral("loaded"));
    // ResetHistory makes "loaded" the starting point, so Undo is disabled.
    box.ResetHistory();
    EXPECT_FALSE(box.IsEditCommandEnabled(EditCommandVLX::EditUndo));
    QTest::keyClicks(&box, QStringLiteral("!?"));
    EXPECT_EQ(box.Text(), QStringLiteral("loaded!?"));
    // Ctrl+Z undoes one typed character: "loaded!?" becomes "loaded!" with the caret at 7.
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), QStringLiteral("loaded!"));
    EXPECT_EQ(box.SelStart(), 7);
    box.RunEditCommand(EditCommandVLX::EditUndo);
    EXPECT_EQ(box.Text(), QStringLiteral("loaded"));
    // Ctrl+Shift+Z does not redo; the text stays "loaded".
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box.Text(), QStringLiteral("loaded"));

    box.SetText(QStringLiteral("LOADED"));
    // A SetText adds one entry, so the history holds "loaded" and "LOADED".
    EXPECT_EQ(box.History().Count(), 2);

    for (int i = 1; i <= 100; ++i)
        box.SetText(QString::number(i));
    // After 100 more SetText calls only 21 entries remain, "80" to "100", so 30 undos stop at
    // "80".
    EXPECT_EQ(box.History().Count(), 21);
    for (int i = 0; i < 30; ++i)
        box.RunEditCommand(EditCommandVLX::EditUndo);
    EXPECT_EQ(box.Text(), QStringLiteral("80"));
}

TEST(ComboBoxUndo, ContextualMenuCommandsEditThroughTheHistory)
{
    FakeSpeech speech;
    QGuiApplication::clipboard()->clear();
    ComboBoxUndo box;
    box.SetText(QStringLiteral("hello world"));
    box.ResetHistory();
    box.SetSelection(0, 6);
    QMenu menu;
    // Undo is off because the history was just reset, and Paste is off because the clipboard was
    // cleared.
    box.PopulateBase(menu);
    EXPECT_EQ(MenuShape(menu),
        (QStringList{QStringLiteral("Undo (off)"), QStringLiteral("-"), QStringLiteral("Cut"), QStringLiteral("Copy"),
            QStringLiteral("Paste (off)"), QStringLiteral("Delete"), QStringLiteral("-"), QStringLiteral("Select All"),
            QStringLiteral("-"), QStringLiteral("Speech {Start Speaking,Stop Speaking}")}));
    EXPECT_EQ(menu.actions().at(2)->data().toString(), QString());

    // Items are chosen by their text through HandleItem with a temporary QAction, without opening
    // a menu.
    const auto item = [&](const char* text) {
        QAction action(QString::fromLatin1(text));
        box.HandleItem(&action);
    };
    // Start Speaking speaks the selection "hello ", which FakeSpeech records.
    item("Start Speaking");
    // Cut removes the selected "hello " (0 to 6) and puts it on the clipboard.
    item("Cut");
    EXPECT_EQ(box.Text(), QStringLiteral("world"));
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello "));
    box.SetSelection(5, 0);
    // Paste inserts "hello " at 5, giving "worldhello " with the caret after it at 11.
    item("Paste");
    EXPECT_EQ(box.Text(), QStringLiteral("worldhello "));
    EXPECT_EQ(box.SelStart(), 11);
    item("Select All");
    EXPECT_EQ(box.SelLength(), 11);
    item("Delete");
    EXPECT_EQ(box.Text(), QString());
    item("Speech");
    // Two undos revert the Delete and the Paste, back to "world" after the Cut.
    item("Undo");
    item("Undo");
    EXPECT_EQ(box.Text(), QStringLiteral("world"));
    box.HandleItem(nullptr);
    // Only the Start Speaking call is recorded: neither the "Speech" item nor the null action
    // speaks.
    EXPECT_EQ(speech.calls, QStringList{QStringLiteral("speak:hello ")});
}

TEST(PopupMenuVLX, ChoosesTheStoredValuesRowOrTheFallback)
{
    using Row = PopupMenuVLX::Row;
    // Two rows share tag 1, and one row has the text tag "x".
    const QList<Row> screens{{QStringLiteral("Main"), 0}, {QStringLiteral("Host"), 1}, {QStringLiteral("Again"), 1},
        {QStringLiteral("Named"), QStringLiteral("x")}};
    const struct
    {
        const char* name;
        QList<Row> rows;
        QVariant value;
        bool byTag;
        QVariant fallback;
        bool search;
        int row;
    } cases[] = {
        {"first of equal tags", screens, 1, true, 0, true, 1},
        {"a double matches an integer tag", screens, 1.0, true, -2, false, 1},
        {"text ignores letter case", screens, QStringLiteral("hOST"), false, -2, false, 1},
        {"no match: searched fallback", screens, 7, true, 0, true, 0},
        {"no match: fallback searched by text, not tag", screens, 7, true, 0, false, 0},
        {"no match: fallback text", screens, QStringLiteral("none"), false, QStringLiteral("named"), true, 3},
        {"fallback text never matches a tag", screens, QStringLiteral("none"), false, QStringLiteral("x"), true, -1},
        {"no match: row number", screens, 7, true, 2, false, 2},
        {"row number -1 deselects", screens, 7, true, -1, false, -1},
        {"row number -2 means none", screens, 7, true, -2, false, -1},
        {"row number beyond the rows", screens, 7, true, 9, false, -1},
        {"empty menu, search", {}, 0, true, 0, true, -1},
        {"empty menu, -1", {}, 0, true, -1, false, -1},
        {"empty menu, -2", {}, 0, true, -2, false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PopupMenuVLX::ChooseRow(c.rows, c.value, c.byTag, c.fallback, c.search), c.row) << c.name;

    PopupMenuVLX popup;
    for (const Row& row : screens)
        popup.AddRowWithTagVLX(row.text, row.tag);
    // SetPopupSelectionVLX takes the same value, by-tag, fallback and search arguments as
    // ChooseRow, applied to the popup's own rows.
    popup.SetPopupSelectionVLX(1, true, 0, true);
    EXPECT_EQ(popup.currentIndex(), 1);
    // No tag 5 and fallback -2 leave no row selected.
    popup.SetPopupSelectionVLX(5, true, -2, false);
    EXPECT_EQ(popup.currentIndex(), -1);
}

} // namespace

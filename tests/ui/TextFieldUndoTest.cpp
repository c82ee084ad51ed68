/*
 * Drives a TextFieldUndo line edit the way a user and its window do: through setText, key clicks,
 * menu item names and RunEditCommand. Each change to the text is recorded as a state in a history
 * capped at 21, and undo steps back through it. A trailing line ending is cut on arrival and
 * raises Action. The tests also pin which edit commands are enabled for each selection, read-only
 * and password state, and check the context menu, speech and focus. The clipboard is shared by the
 * whole process, so each test that reads it sets or clears it first.
 */
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/ContainerVLX.h"

#include "EditMenuShape.h"
#include "FakeSpeech.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

// Undoes through the edit-command path that the menu also uses, so these checks do not depend on
// the Ctrl+Z binding.
void Undo(TextFieldUndo& field)
{
    field.RunEditCommand(EditCommandVLX::EditUndo);
}

TEST(TextFieldUndo, TypingRecordsEachChangeAndUndoStepsBackToTheOpeningText)
{
    TextFieldUndo field;
    field.setText(QStringLiteral("Hi"));
    // Makes "Hi" the only state; otherwise the empty text a new field starts with would stay below
    // it, as the cap test's empty first state shows.
    field.ResetHistory();
    QTest::keyClicks(&field, QStringLiteral("ya"));
    EXPECT_EQ(field.text(), QStringLiteral("Hiya"));
    // Three states: "Hi", then "Hiy" and "Hiya", one for each typed key.
    EXPECT_EQ(field.History().Count(), 3);

    // Ctrl+Z reaches the same undo: "Hiya" steps back to "Hiy" with the caret at its end, 3.
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QStringLiteral("Hiy"));
    EXPECT_EQ(field.cursorPosition(), 3);
    Undo(field);
    EXPECT_EQ(field.text(), QStringLiteral("Hi"));
    // With one state left, undo does nothing: the opening state is kept and the count stays 1.
    Undo(field);
    EXPECT_EQ(field.text(), QStringLiteral("Hi"));
    EXPECT_EQ(field.History().Count(), 1);

    // Redo is not offered: the line edit's own history must not bring text back.
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&field, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QStringLiteral("Hi"));
}

TEST(TextFieldUndo, HistoryIsCappedAt21States)
{
    TextFieldUndo field;
    for (int i = 1; i <= 20; ++i)
        field.setText(QString::number(i));
    // 21 is the empty text a new field starts with plus the 20 changes.
    EXPECT_EQ(field.History().Count(), 21);
    EXPECT_EQ(field.History().States().first().text, QString());
    for (int i = 21; i <= 30; ++i)
        field.setText(QString::number(i));
    // Ten more changes push out the ten oldest states, leaving "10" through "30".
    EXPECT_EQ(field.History().Count(), 21);

    // 25 undos ask for more than the 20 steps back that 21 states allow, so the last five do
    // nothing and the text stops at "10".
    for (int i = 0; i < 25; ++i)
        Undo(field);
    EXPECT_EQ(field.text(), QStringLiteral("10"));
}

TEST(TextFieldUndo, ALetterCaseChangeIsAStepOfItsOwn)
{
    TextFieldUndo field;
    field.setText(QStringLiteral("abc"));
    field.ResetHistory();
    // Only the letter case differs, yet the change is recorded: the count is 2, and undo brings
    // back "abc".
    field.setText(QStringLiteral("ABC"));
    EXPECT_EQ(field.History().Count(), 2);
    Undo(field);
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
}

TEST(TextFieldUndo, TrailingLineEndingIsCutAndRaisesAction)
{
    // The cut's own assignment is a pass of its own, so a second line ending
    // goes too.
    const struct
    {
        // arriving is what setText receives, left is the text expected after the cut, and actions
        // is the number of Action signals expected.
        const char* arriving;
        const char* left;
        int actions;
    } cases[] = {
        {"abc\r\n", "abc", 1},
        {"abc\r", "abc", 1},
        {"abc\n", "abc", 1},
        {"abc\n\n", "abc", 2},
        {"a\nb", "a\nb", 0},
    };
    for (const auto& c : cases) {
        TextFieldUndo field;
        QSignalSpy action(&field, &TextFieldUndo::Action);
        // Example "abc\n\n": the first pass cuts one "\n" and raises Action, then assigning
        // "abc\n" cuts the other and raises it a second time.
        field.setText(QString::fromLatin1(c.arriving));
        EXPECT_EQ(field.text(), QString::fromLatin1(c.left)) << c.arriving;
        EXPECT_EQ(action.count(), c.actions) << c.arriving;
        // Whether or not anything was cut, the caret ends after the last character.
        EXPECT_EQ(field.cursorPosition(), int(field.text().size())) << c.arriving;
    }
}

TEST(TextFieldUndo, SteppingBackOntoALineEndingCutsItAgain)
{
    TextFieldUndo field;
    field.setText(QStringLiteral("abc\r\n"));
    // Both the text with its line ending and the cut text are states.
    EXPECT_EQ(field.History().Count(), 3);
    // Fourth state: the empty start, "abc\r\n", "abc" and "abcd".
    field.setText(QStringLiteral("abcd"));
    QSignalSpy action(&field, &TextFieldUndo::Action);
    QSignalSpy changes(&field, &TextFieldUndo::TextChange);
    Undo(field);
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    EXPECT_EQ(action.count(), 0);
    Undo(field);
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    // The second step back restores "abc\r\n", which is cut again to "abc" and raises Action once.
    EXPECT_EQ(action.count(), 1);
    // Two steps back from four states leave two, so the cut made while stepping back adds no
    // state.
    EXPECT_EQ(field.History().Count(), 2);
    EXPECT_GE(changes.count(), 1);
}

// Subclass whose KeyDown hook claims Return and any key that types "x"; returning true marks the
// key as consumed.
class ReturnEater : public TextFieldUndo
{
protected:
    bool KeyDown(QKeyEvent* event) override
    {
        return event->key() == Qt::Key_Return || event->text() == QStringLiteral("x");
    }
};

TEST(TextFieldUndo, ReturnRaisesActionUnlessTheKeyIsConsumed)
{
    TextFieldUndo field;
    QSignalSpy action(&field, &TextFieldUndo::Action);
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Enter);
    EXPECT_EQ(action.count(), 2);

    ReturnEater eater;
    QSignalSpy eaten(&eater, &TextFieldUndo::Action);
    QTest::keyClick(&eater, Qt::Key_Return);
    QTest::keyClicks(&eater, QStringLiteral("axb"));
    EXPECT_EQ(eaten.count(), 0);
    // Consumed keys get no default handling: Return raises no Action and "x" is not inserted, so
    // "axb" leaves "ab".
    EXPECT_EQ(eater.text(), QStringLiteral("ab"));
}

TEST(TextFieldUndo, EditMenuEnablingFollowsTheFieldsState)
{
    // Clipboard text is what lets Paste be enabled in the editable cases below.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    using C = EditCommandVLX;
    struct Case
    {
        const char* name;
        std::function<void(TextFieldUndo&)> prepare;
        QList<C> enabled;
    };
    // Reading the table: Undo needs an editable field with a state to step back to, so it is off
    // after ResetHistory. Cut, Clear and Paste need an editable field, and Cut, Copy and Clear
    // need a selection. Select All is off when the text is empty or already fully selected. A
    // password field gives no Cut, Copy or Start Speaking. Stop Speaking is on in every case.
    const QList<Case> cases = {
        {"fresh and empty", [](TextFieldUndo&) {}, {C::EditPaste, C::SpeechStopSpeaking}},
        {"typed, caret at end", [](TextFieldUndo& f) { f.setText(QStringLiteral("abc")); },
            {C::EditUndo, C::EditPaste, C::EditSelectAll, C::SpeechStartSpeaking, C::SpeechStopSpeaking}},
        {"loaded then part selected",
            [](TextFieldUndo& f) {
                f.setText(QStringLiteral("abc"));
                f.ResetHistory();
                f.setSelection(0, 2);
            },
            {C::EditCut, C::EditCopy, C::EditPaste, C::EditClear, C::EditSelectAll, C::SpeechStartSpeaking,
                C::SpeechStopSpeaking}},
        {"all selected",
            [](TextFieldUndo& f) {
                f.setText(QStringLiteral("abc"));
                f.ResetHistory();
                f.selectAll();
            },
            {C::EditCut, C::EditCopy, C::EditPaste, C::EditClear, C::SpeechStartSpeaking, C::SpeechStopSpeaking}},
        {"read-only with history and a selection",
            [](TextFieldUndo& f) {
                f.setText(QStringLiteral("abc"));
                f.setReadOnly(true);
                f.setSelection(0, 1);
            },
            {C::EditCopy, C::EditSelectAll, C::SpeechStartSpeaking, C::SpeechStopSpeaking}},
        {"password with a selection",
            [](TextFieldUndo& f) {
                f.SetPassword(true);
                f.setText(QStringLiteral("abc"));
                f.ResetHistory();
                f.setSelection(0, 1);
            },
            {C::EditPaste, C::EditClear, C::EditSelectAll, C::SpeechStopSpeaking}},
    };
    // Every command is checked both ways: listed ones must be enabled and all others disabled.
    const QList<C> all = {C::EditUndo, C::EditCut, C::EditCopy, C::EditPaste, C::EditClear, C::EditSelectAll,
        C::SpeechStartSpeaking, C::SpeechStopSpeaking};
    for (const auto& c : cases) {
        TextFieldUndo field;
        c.prepare(field);
        for (const C command : all) {
            EXPECT_EQ(field.IsEditCommandEnabled(command), c.enabled.contains(command))
                << c.name << ": " << qPrintable(EditCommandNameVLX(command));
        }
    }
}

TEST(TextFieldUndo, ContextualMenuListsTheEditCommands)
{
    // The cleared clipboard turns Paste off and the reset history turns Undo off, so the menu
    // marks both "(off)".
    QGuiApplication::clipboard()->clear();
    TextFieldUndo field;
    field.setText(QStringLiteral("hello"));
    field.ResetHistory();
    field.setSelection(1, 3);
    QMenu menu;
    field.CreatePopup(menu);
    EXPECT_EQ(MenuShape(menu),
        (QStringList{QStringLiteral("Undo (off)"), QStringLiteral("-"), QStringLiteral("Cut"), QStringLiteral("Copy"),
            QStringLiteral("Paste (off)"), QStringLiteral("Delete"), QStringLiteral("-"), QStringLiteral("Select All"),
            QStringLiteral("-"), QStringLiteral("Speech {Start Speaking,Stop Speaking}")}));
    // Index 2 skips Undo and the first separator; the item's data is the name that
    // HandleMenuAction takes.
    EXPECT_EQ(menu.actions().at(2)->data().toString(), QStringLiteral("Cut"));
}

TEST(TextFieldUndo, ContextualCommandsEditThroughTheHistory)
{
    TextFieldUndo field;
    field.setText(QStringLiteral("hello"));
    field.ResetHistory();
    field.setSelection(1, 3);
    // Cutting the selection "ell" from "hello" leaves "ho" and puts "ell" on the clipboard.
    field.HandleMenuAction(QStringLiteral("Cut"));
    EXPECT_EQ(field.text(), QStringLiteral("ho"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ell"));
    field.setCursorPosition(2);
    field.HandleMenuAction(QStringLiteral("Paste"));
    EXPECT_EQ(field.text(), QStringLiteral("hoell"));
    field.HandleMenuAction(QStringLiteral("Select All"));
    field.HandleMenuAction(QStringLiteral("Delete"));
    EXPECT_EQ(field.text(), QString());
    field.HandleMenuAction(QStringLiteral("Undo"));
    // Each menu edit recorded a state, so two undos step back past the delete and the paste to
    // "ho".
    field.HandleMenuAction(QStringLiteral("Undo"));
    EXPECT_EQ(field.text(), QStringLiteral("ho"));
    field.HandleMenuAction(QStringLiteral("Nonsense"));
    EXPECT_EQ(field.text(), QStringLiteral("ho"));
}

TEST(TextFieldUndo, PasswordAndReadOnlyGuardTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    TextFieldUndo secret;
    secret.SetPassword(true);
    EXPECT_TRUE(secret.Password());
    secret.setText(QStringLiteral("hunter2"));
    secret.selectAll();
    // A password field's Cut and Copy leave both its text and the clipboard's "before" untouched.
    secret.HandleMenuAction(QStringLiteral("Cut"));
    secret.HandleMenuAction(QStringLiteral("Copy"));
    EXPECT_EQ(secret.text(), QStringLiteral("hunter2"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    TextFieldUndo locked;
    locked.setText(QStringLiteral("fixed"));
    locked.setText(QStringLiteral("fixed!"));
    // Read-only is set after two changes, so there is history, yet Undo is refused along with Cut,
    // Paste and Delete.
    locked.setReadOnly(true);
    locked.selectAll();
    for (const char* action : {"Cut", "Paste", "Delete", "Undo"})
        locked.HandleMenuAction(QString::fromLatin1(action));
    EXPECT_EQ(locked.text(), QStringLiteral("fixed!"));
    locked.HandleMenuAction(QStringLiteral("Copy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("fixed!"));
}

TEST(TextFieldUndo, StyleReplaceIgnoresCaseAndRecordsEachReplacement)
{
    TextFieldUndo field;
    field.setText(QStringLiteral("xABCabc"));
    field.ResetHistory();
    // Only the first match is replaced, and it is found regardless of case at "ABC".
    field.StyleReplace(QStringLiteral("abc"), QStringLiteral("-"));
    EXPECT_EQ(field.text(), QStringLiteral("x-abc"));

    field.setText(QStringLiteral("banana"));
    field.ResetHistory();
    field.StyleReplaceAll(QStringLiteral("a"), QStringLiteral("aa"));
    EXPECT_EQ(field.text(), QStringLiteral("baanaanaa"));
    // Each of the three replacements is its own state on top of "banana"; the inserted "aa" is not
    // searched again.
    EXPECT_EQ(field.History().Count(), 4);
    // Undo takes back only the last replacement.
    Undo(field);
    EXPECT_EQ(field.text(), QStringLiteral("baanaana"));

    field.StyleReplaceAll(QString(), QStringLiteral("x"));
    field.StyleReplace(QString(), QStringLiteral("x"));
    EXPECT_EQ(field.text(), QStringLiteral("baanaana"));
}

TEST(TextFieldUndo, LosingTheFocusCollapsesTheSelectionToItsStart)
{
    TextFieldUndo field;
    QSignalSpy lost(&field, &TextFieldUndo::LostFocus);
    field.setText(QStringLiteral("abcdef"));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&field, &in);
    EXPECT_TRUE(field.HasFocus());

    // A negative length selects the three characters before 4, which are "bcd".
    field.setSelection(4, -3);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    // Losing focus to a popup keeps the field counted as focused and keeps the selection.
    QCoreApplication::sendEvent(&field, &popup);
    EXPECT_TRUE(field.HasFocus());
    EXPECT_EQ(field.selectedText(), QStringLiteral("bcd"));

    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&field, &out);
    EXPECT_FALSE(field.HasFocus());
    EXPECT_FALSE(field.hasSelectedText());
    // Any other loss of focus clears the selection, leaves the caret at its start, 1, and emits
    // LostFocus once.
    EXPECT_EQ(field.cursorPosition(), 1);
    EXPECT_EQ(lost.count(), 1);
}

TEST(TextFieldUndo, SpeechSpeaksTheSelectionOrTheWholeText)
{
    FakeSpeech speech;
    TextFieldUndo field;
    field.setText(QStringLiteral("one two"));
    // With nothing selected, the whole text is spoken; a selection of three from 4 then speaks
    // only "two", and a password field adds no request.
    field.HandleMenuAction(QStringLiteral("Start Speaking"));
    field.setSelection(4, 3);
    field.RunEditCommand(EditCommandVLX::SpeechStartSpeaking);
    field.HandleMenuAction(QStringLiteral("Stop Speaking"));
    field.SetPassword(true);
    field.RunEditCommand(EditCommandVLX::SpeechStartSpeaking);
    EXPECT_EQ(speech.calls,
        (QStringList{QStringLiteral("speak:one two"), QStringLiteral("speak:two"), QStringLiteral("stop")}));
}

TEST(TextFieldUndo, OpeningAndResetUndoMakeTheCurrentTextTheOnlyState)
{
    ContainerVLX window;
    auto* field = new TextFieldUndo(&window);
    // This field sits under a plain widget rather than directly under the window, so ResetUndo
    // must reach fields below the first level.
    auto* nested = new TextFieldUndo(new QWidget(&window));
    field->setText(QStringLiteral("layout text"));
    QSignalSpy opened(field, &TextFieldUndo::Open);
    window.show();
    // Showing the window emits Open once, and the text set before it becomes the only state.
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(field->History().Count(), 1);

    field->setText(QStringLiteral("loaded"));
    nested->setText(QStringLiteral("loaded too"));
    window.ResetUndo();
    const QList<UndoStateVLX> loaded{{QStringLiteral("loaded"), {}, {}}};
    EXPECT_EQ(field->History().States(), loaded);
    EXPECT_EQ(nested->History().Count(), 1);
    // ForWidget finds a target for the field itself, but not for the plain window or a null
    // pointer.
    EXPECT_EQ(EditCommandTargetVLX::ForWidget(nested), nested);
    EXPECT_EQ(EditCommandTargetVLX::ForWidget(&window), nullptr);
    EXPECT_EQ(EditCommandTargetVLX::ForWidget(nullptr), nullptr);
}

} // namespace

// The in-game dialogs: Award Team, Enter Answer and Add Team, each on a
// running game of the engine.
#include "GameTestSupport.h"

#include "core/GlobalMethods.h"
#include "game/AnswerMatcher.h"
#include "game/GameSetupMessages.h"
#include "game/wndGameAddTeam.h"
#include "game/wndGameAwardTeam.h"
#include "game/wndGameEnterSongName.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// Scans every listed window and returns the first visible one of type T, or nullptr. The tests use
// it to find dialogs that another dialog opened.
template <typename T> T* OpenDialog()
{
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* dialog = qobject_cast<T*>(window); dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

class GameDialogsTest : public ::testing::Test
{
protected:
    // Clears the modal answer so that no later ShowModal runs a hook that captured this test's
    // locals. It also flushes deferred deletes so that dialogs which deleted themselves are gone
    // before the next test.
    void TearDown() override
    {
        WindowVLX::SetModalAnswer({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// ---- Award Team ---------------------------------------------------------------

TEST_F(GameDialogsTest, AwardTeamStacksOneButtonPerTeamAndFitsItsHeight)
{
    struct Case
    {
        QStringList teams;
        int height;
    };
    // The height grows by 48 per team and has 40 to spare, for example 2 teams give 40 + 2 × 48 =
    // 136. Cancel sits at height − 40, directly under the last team button.
    const QList<Case> cases = {
        {{QStringLiteral("Red")}, 88},
        {{QStringLiteral("Red"), QStringLiteral("Cops & Robbers")}, 136},
        {{"A", "B", "C", "D", "E"}, 280},
    };
    for (const Case& c : cases) {
        GameTestBed bed(c.teams);
        wndGameAwardTeam dialog;
        dialog.Setup(bed.game.get());
        SCOPED_TRACE(c.teams.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(dialog.height(), c.height);
        ASSERT_EQ(dialog.TeamButtonCount(), c.teams.size());
        for (qint32 i = 0; i < c.teams.size(); ++i) {
            EXPECT_EQ(dialog.TeamButton(i)->y(), 48 * i);
            QString expected = QString::number(i + 1) + QStringLiteral(": ") + c.teams.at(i);
            // QPushButton treats & as a mnemonic marker, so "Cops & Robbers" must appear as "2:
            // Cops && Robbers".
            EXPECT_EQ(dialog.TeamButton(i)->text(), expected.replace(QStringLiteral("&"), QStringLiteral("&&")));
        }
        EXPECT_EQ(dialog.CancelButton()->y(), c.height - 40);
    }
}

TEST_F(GameDialogsTest, AwardTeamDigitKeysAwardAndOtherKeysDoNothing)
{
    struct Case
    {
        Qt::Key key;
        bool closes;
        QStringList scores;
    };
    // With two teams only the keys 1 and 2 award anything, giving that team 4 points and closing
    // the dialog. The keys 0 and 3, letters and Return leave both the scores and the dialog as
    // they were.
    const QList<Case> cases = {
        {Qt::Key_2, true, {"Red=0", "Blue=4"}},
        {Qt::Key_1, true, {"Red=4", "Blue=0"}},
        {Qt::Key_0, false, {"Red=0", "Blue=0"}},
        {Qt::Key_3, false, {"Red=0", "Blue=0"}},
        {Qt::Key_A, false, {"Red=0", "Blue=0"}},
        {Qt::Key_Return, false, {"Red=0", "Blue=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        GameTestBed bed({QStringLiteral("Red"), QStringLiteral("Blue")});
        // QPointer is used because the dialog may delete itself on close. Deleting the null
        // pointer it then holds does nothing.
        QPointer<wndGameAwardTeam> dialog = new wndGameAwardTeam();
        dialog->Setup(bed.game.get());
        dialog->Show(true);
        EXPECT_TRUE(bed.game->IsPaused());
        QTest::keyClick(dialog.data(), c.key);
        EXPECT_EQ(dialog.isNull() || !dialog->isVisible(), c.closes);
        EXPECT_EQ(bed.Scores(), c.scores);
        delete dialog.data();
    }
}

TEST_F(GameDialogsTest, AwardTeamCancelResumesOnlyWhatItPaused)
{
    // Each of the three cancel keys is tried on a running and on a paused game. Resume is set only
    // when Setup found the game running, so after the cancel the pause is exactly what it was
    // before.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete}) {
        for (const bool pausedBefore : {false, true}) {
            SCOPED_TRACE(QStringLiteral("key %1 paused %2").arg(int(key)).arg(pausedBefore).toStdString());
            GameTestBed bed({QStringLiteral("Red"), QStringLiteral("Blue")});
            if (pausedBefore)
                bed.game->PauseTimer();
            QPointer<wndGameAwardTeam> dialog = new wndGameAwardTeam();
            dialog->Setup(bed.game.get());
            EXPECT_EQ(dialog->Resume, !pausedBefore);
            dialog->Show(true);
            QTest::keyClick(dialog.data(), key);
            EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
            EXPECT_EQ(bed.game->IsPaused(), pausedBefore);
            EXPECT_EQ(bed.Scores(), QStringList({"Red=0", "Blue=0"}));
            delete dialog.data();
        }
    }
}

TEST_F(GameDialogsTest, AwardTeamClickCreditsTheTeamOnceAndMovesOn)
{
    // Two songs are given, and the award moves the game on to the next one, which leaves 1.
    GameTestBed bed({QStringLiteral("Red"), QStringLiteral("Blue")}, {QStringLiteral("One"), QStringLiteral("Two")});
    QPointer<wndGameAwardTeam> dialog = new wndGameAwardTeam();
    dialog->Setup(bed.game.get());
    dialog->Show(true);
    dialog->TeamButton(1)->click();
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_EQ(bed.Scores(), QStringList({"Red=0", "Blue=4"}));
    EXPECT_EQ(bed.game->RemainingSongs(), 1);
    delete dialog.data();
}

TEST_F(GameDialogsTest, AwardTeamIsApplicationModal)
{
    GameTestBed bed({QStringLiteral("Red"), QStringLiteral("Blue")});
    WindowVLX parent;
    parent.Show(false);
    auto* dialog = new wndGameAwardTeam();
    dialog->Setup(bed.game.get());
    // Modality is checked once the dialog is shown within a parent. The dialog is then closed with
    // its own Cancel.
    dialog->ShowWithin(&parent, -1);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    dialog->CancelButton()->click();
}

// A long name gives way to the ellipsis; the number stays in view.
TEST_F(GameDialogsTest, AwardTeamShortensLongNamesButNeverTheNumber)
{
    // The %1 keeps the two long names distinct. "Red" stays whole, while each long name keeps its
    // number and "The Incredibly", ends in an ellipsis (U+2026) and fits within its button.
    const QString longName = QStringLiteral("The Incredibly Long-Winded Quiz Team From The Back Of The Room %1");
    GameTestBed bed({QStringLiteral("Red"), longName.arg(2), longName.arg(3)});
    wndGameAwardTeam dialog;
    dialog.Setup(bed.game.get());
    dialog.show();
    EXPECT_EQ(dialog.TeamButton(0)->text(), "1: Red");
    for (qint32 i = 1; i < 3; ++i) {
        const QPushButton* button = dialog.TeamButton(i);
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(button->text().startsWith(QString::number(i + 1) + ": The Incredibly"));
        EXPECT_TRUE(button->text().endsWith(QChar(0x2026)));
        EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width());
    }
}

// Closing a dialog with the window manager's close button (or any close
// that is not one of its buttons) counts as its Cancel.
TEST_F(GameDialogsTest, ADialogClosedFromOutsideCancelsAndResumesWhatItPaused)
{
    // Each dialog kind is closed with close() instead of a button, once on a running and once on a
    // paused game. Add Team is shown modally, so it is closed from inside the modal answer hook.
    // The other two are closed directly.
    enum class Kind { AwardTeam, EnterAnswer, AddTeam };
    for (const Kind kind : {Kind::AwardTeam, Kind::EnterAnswer, Kind::AddTeam}) {
        for (const bool pausedBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << "dialog " << int(kind) << " paused " << pausedBefore);
            GameTestBed bed({QStringLiteral("Red"), QStringLiteral("Blue")});
            if (pausedBefore)
                bed.game->PauseTimer();
            WindowVLX parent;
            parent.Show(false);
            if (kind == Kind::AddTeam) {
                // Checks that the dialog paused the game while it was showing. The typed name
                // "Green" must not be added.
                WindowVLX::SetModalAnswer([&bed](WindowVLX& shown) {
                    EXPECT_TRUE(bed.game->IsPaused());
                    shown.close();
                });
                wndGameAddTeam dialog;
                dialog.Setup(bed.game.get());
                dialog.txtTeamName()->setText(QStringLiteral("Green"));
                dialog.ShowModal();
            } else {
                QPointer<WindowVLX> dialog;
                if (kind == Kind::AwardTeam) {
                    auto* award = new wndGameAwardTeam();
                    award->Setup(bed.game.get());
                    dialog = award;
                } else {
                    auto* answer = new wndGameEnterSongName();
                    answer->Setup(bed.game.get());
                    dialog = answer;
                }
                dialog->ShowWithin(&parent, -1);
                EXPECT_TRUE(bed.game->IsPaused());
                dialog->close();
                // The flush must delete the dialog, which shows that a close from outside destroys
                // it.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(dialog.isNull());
            }
            EXPECT_EQ(bed.game->IsPaused(), pausedBefore);
            EXPECT_EQ(bed.Scores(), QStringList({"Red=0", "Blue=0"}));
            // No song was used up, because cancelling awards nothing.
            EXPECT_EQ(bed.game->RemainingSongs(), 1);
        }
    }
}

// ---- Enter Answer -------------------------------------------------------------

TEST(AnswerMatcherTest, CleansAndComparesLikeAHost)
{
    struct Case
    {
        const char16_t* song;
        const char16_t* typed;
        bool match;
    };
    // The pairs fix the matching rules. Case and spaces are ignored, a leading "The" is dropped,
    // and "&" equals "and". An ASCII apostrophe is dropped but U+2019 is not, and "?" and a
    // non-breaking space must match literally. Word order counts, and "the, end" matches "theend"
    // but not "the end". A title made only of "The And Of" matches empty input, while "Moon Base"
    // does not.
    const Case cases[] = {
        {u"The Night Shift", u"night shift", true},
        {u"The Night Shift", u"THE NIGHT SHIFT", true},
        {u"The Night Shift", u"the nightshift", true},
        {u"Cops & Robbers", u"cops and robbers", true},
        {u"Captain's Log", u"captains log", true},
        {u"Captain\u2019s Log", u"captains log", false},
        {u"Moon Base", u"moonbase", true},
        {u"Moon Base", u"base moon", false},
        {u"Who Knows?", u"who knows", false},
        {u"24", u"24", true},
        {u"Andy theme", u"andytheme", true},
        {u"the, end", u"the end", false},
        {u"the, end", u"theend", true},
        {u"Moon\u00A0Base", u"moon base", false},
        {u"Moon\u00A0Base", u"moon\u00A0base", true},
        {u"Moon\tBase", u"moonbase", true},
        {u"The And Of", u"", true},
        {u"Moon Base", u"", false},
    };
    for (const Case& c : cases) {
        const QString song = QString::fromUtf16(c.song);
        const QString typed = QString::fromUtf16(c.typed);
        EXPECT_EQ(AnswerMatcher::Matches(song, typed), c.match) << song.toStdString() << " / " << typed.toStdString();
    }
    // Both CleanSongName functions drop the small words, the "&" and the spaces while keeping the
    // case of the rest.
    EXPECT_EQ(wndGameEnterSongName::CleanSongName(QStringLiteral("The Night Shift")), QStringLiteral("NightShift"));
    EXPECT_EQ(AnswerMatcher::CleanSongName(QStringLiteral("Cops & Robbers")), QStringLiteral("CopsRobbers"));
}

TEST_F(GameDialogsTest, EnterAnswerWrongGuessAsksAgainWithTheGamePaused)
{
    GameTestBed bed({QStringLiteral("Red"), QStringLiteral("Blue")});
    WindowVLX parent;
    parent.Show(false);
    QPointer<wndGameEnterSongName> dialog = new wndGameEnterSongName();
    // wParent is set so that the Award Team dialog, if one opens, appears within the same parent.
    dialog->wParent = &parent;
    dialog->Setup(bed.game.get());
    dialog->ShowWithin(&parent, -1);
    EXPECT_TRUE(bed.game->IsPaused());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->lblGuess()->text(), QStringLiteral("Your Guess"));
    dialog->txtGuess()->setText(QStringLiteral("day shift"));
    dialog->btnGuess()->click();
    // The message is two lines separated by a blank line, using the platform's end of line.
    const QString eol = GlobalMethods::EndOfLine();
    EXPECT_EQ(bed.TakeMessages(),
        QStringList(QStringLiteral("Incorrect!") + eol + eol + QStringLiteral("Please try again!")));
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    // A wrong guess clears the field and opens no Award Team dialog.
    EXPECT_TRUE(dialog->txtGuess()->text().isEmpty());
    EXPECT_TRUE(bed.game->IsPaused());
    EXPECT_EQ(OpenDialog<wndGameAwardTeam>(), nullptr);

    // Escape is the Cancel button: the game runs on.
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_FALSE(bed.game->IsPaused());
}

TEST_F(GameDialogsTest, EnterAnswerRightGuessOpensAwardTeamWithinTheSameParent)
{
    GameTestBed bed({QStringLiteral("Red"), QStringLiteral("Blue")});
    WindowVLX parent;
    parent.Show(false);
    QPointer<wndGameEnterSongName> dialog = new wndGameEnterSongName();
    dialog->wParent = &parent;
    dialog->Setup(bed.game.get());
    dialog->ShowWithin(&parent, -1);
    dialog->txtGuess()->setText(QStringLiteral("night shift"));
    // Return in the guess field submits the same way the Guess button does.
    QTest::keyClick(dialog->txtGuess(), Qt::Key_Return);
    EXPECT_TRUE(bed.TakeMessages().isEmpty());
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    wndGameAwardTeam* award = OpenDialog<wndGameAwardTeam>();
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->window()->parentWidget(), &parent);
    // Resume is false because the Enter Answer dialog had already paused the game. Cancelling the
    // Award Team dialog therefore leaves the game paused.
    EXPECT_FALSE(award->Resume);
    EXPECT_TRUE(bed.game->IsPaused());
    // Cancel there leaves the game paused: the Enter Answer dialog paused it.
    award->CancelButton()->click();
    EXPECT_TRUE(bed.game->IsPaused());
}

TEST_F(GameDialogsTest, EnterAnswerOnAPausedGameCancelsWithoutResuming)
{
    GameTestBed bed({QStringLiteral("Red"), QStringLiteral("Blue")});
    bed.game->PauseTimer();
    auto* dialog = new wndGameEnterSongName();
    dialog->Setup(bed.game.get());
    // The game was already paused, so the dialog will not resume it.
    EXPECT_FALSE(dialog->Resume);
    dialog->Show(true);
    dialog->btnCancel()->click();
    EXPECT_TRUE(bed.game->IsPaused());
}

// ---- Add Team -----------------------------------------------------------------

TEST_F(GameDialogsTest, AddTeamRefusesEmptyAndRepeatedNamesWithTheWizardsMessages)
{
    struct Case
    {
        QString name;
        std::optional<GameSetupMessages::Message> refusal;
        // Added with the Add button rather than with Return.
        bool byButton = false;
    };
    // Empty and whitespace-only names count as missing. "red" and "BLUE" clash with the existing
    // names regardless of case. " Red" is accepted and keeps its leading space, so for the
    // uniqueness check it differs from "Red".
    const QList<Case> cases = {
        {QString(), GameSetupMessages::Message::TeamNameMissing},
        {QStringLiteral("   "), GameSetupMessages::Message::TeamNameMissing},
        {QStringLiteral("red"), GameSetupMessages::Message::TeamNamesNotUnique},
        {QStringLiteral("BLUE"), GameSetupMessages::Message::TeamNamesNotUnique, true},
        {QStringLiteral("Green's"), std::nullopt, true},
        {QStringLiteral(" Red"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        GameTestBed bed({QStringLiteral("Red"), QStringLiteral("Blue")});
        // The hook runs while ShowModal is showing the dialog. A refused name keeps the dialog
        // visible, and an accepted one closes it.
        WindowVLX::SetModalAnswer([&c](WindowVLX& shown) {
            auto* dialog = qobject_cast<wndGameAddTeam*>(&shown);
            ASSERT_NE(dialog, nullptr);
            dialog->txtTeamName()->setText(c.name);
            if (c.byButton)
                dialog->PushButton1()->click();
            else
                QTest::keyClick(dialog->txtTeamName(), Qt::Key_Return);
            EXPECT_EQ(dialog->isVisible(), c.refusal.has_value());
        });
        wndGameAddTeam dialog;
        dialog.Setup(bed.game.get());
        EXPECT_TRUE(bed.game->IsPaused());
        dialog.ShowModal();
        if (c.refusal) {
            // A refusal shows the same GameSetupMessages text as the setup wizard and adds no
            // team.
            EXPECT_EQ(bed.TakeMessages(), QStringList(GameSetupMessages::Text(*c.refusal)));
            EXPECT_EQ(bed.game->TeamCount(), 2);
        } else {
            EXPECT_TRUE(bed.TakeMessages().isEmpty());
            EXPECT_EQ(bed.Scores(), QStringList({"Red=0", "Blue=0", c.name + "=0"}));
            // An accepted team resumes the game that the dialog paused.
            EXPECT_FALSE(bed.game->IsPaused());
        }
    }
}

TEST_F(GameDialogsTest, AddTeamCancelAddsNothingAndKeepsTheHostsPause)
{
    // Odd runs pause the game first, and runs 2 and 3 cancel with the button instead of Escape.
    for (const int run : {0, 1, 2, 3}) {
        // Escape and the Cancel button, each on a running and on a paused game.
        const bool pausedBefore = run % 2 == 1;
        const bool byButton = run >= 2;
        SCOPED_TRACE(run);
        GameTestBed bed({QStringLiteral("Red"), QStringLiteral("Blue")});
        if (pausedBefore)
            bed.game->PauseTimer();
        // Five seconds pass before the dialog opens, and the remaining time is recorded. The
        // further 20 seconds that pass inside the hook must not change it, because the dialog
        // holds the clock paused while it is open.
        bed.clock.AdvanceSeconds(5);
        const qint32 before = bed.game->SecondsRemaining();
        WindowVLX::SetModalAnswer([&](WindowVLX& shown) {
            auto* dialog = qobject_cast<wndGameAddTeam*>(&shown);
            dialog->txtTeamName()->setText(QStringLiteral("Green"));
            bed.clock.AdvanceSeconds(20); // the clock stands still meanwhile
            if (byButton)
                dialog->PushButton2()->click();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        wndGameAddTeam dialog;
        dialog.Setup(bed.game.get());
        dialog.ShowModal();
        EXPECT_EQ(bed.game->TeamCount(), 2);
        EXPECT_EQ(bed.game->IsPaused(), pausedBefore);
        EXPECT_EQ(bed.game->SecondsRemaining(), before);
    }
}

} // namespace

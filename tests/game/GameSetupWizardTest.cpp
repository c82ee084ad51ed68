// The New Game window: its set list, team entry, pages, and the checks of
// "Begin", each with its message.
#include "GameSetFixture.h"
#include "support/LargeTriviaSet.h"
#include "support/TestEnvironment.h"
#include "support/WaitFor.h"

#include "core/GlobalMethods.h"
#include "core/Questions.h"
#include "core/SidebarListboxModel.h"
#include "files/FolderItemPaths.h"
#include "game/GameSetReader.h"
#include "game/GameSetupMessages.h"
#include "game/wndGame.h"
#include "game/wndGameHostPanel.h"
#include "game/wndGameSetup.h"
#include "platform/ApplicationInfo.h"
#include "sets/TriviaSetReadProgress.h"
#include "support/QuestionAnswers.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using GameSetFixture::MakeSet;
using GameSetFixture::SetupXml;
using Message = GameSetupMessages::Message;

// Each test gets its own temporary bundle folder and starts with no user trivia sets. Every
// message or question the code raises is answered through the QuestionAnswers base, so tests read
// what was shown from messages and questions and choose replies through answers.
class GameSetupWizardTest : public ::testing::Test, public CantreloTest::QuestionAnswers
{
protected:
    void SetUp() override
    {
        // LocalSets() lies inside this temporary folder, so a failure to create it would send
        // every later path astray.
        ASSERT_TRUE(bundle.isValid());
        // The Local Support sets are read from under the bundle folder, so pointing it here keeps
        // them inside the temporary folder.
        ApplicationInfo::SetBundleFolder(bundle.path());
        // The user folder lies outside the temporary bundle and would otherwise keep sets from
        // earlier tests; the first test relies on it being absent at the start.
        QDir(UserSets()).removeRecursively();
        // From here on, message boxes and questions are recorded and answered rather than shown,
        // so no test blocks on a modal window.
        Questions::SetAsker(Answerer());
    }

    void TearDown() override
    {
        // The asker is cleared before the answering fixture goes away, so nothing raised later
        // reaches it.
        Questions::SetAsker({});
        ApplicationInfo::SetBundleFolder(QString());
        // Game windows opened by Begin are not owned by the test, so each one left in the window
        // list is deleted here.
        for (WindowVLX* window : WindowListVLX::Windows()) {
            if (qobject_cast<wndGame*>(window) != nullptr)
                delete window;
        }
        // Deletions queued with deleteLater run only when this event is delivered, so it is
        // flushed before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // This is the "Trivia Sets" folder inside the per-user support folder. It does not depend on
    // the bundle, which is why it can be static.
    static QString UserSets()
    {
        return QDir(FolderItemExtension::GetLocalSupportFile(true)).filePath(QStringLiteral("Trivia Sets"));
    }
    // The bundled sets folder, found under the temporary bundle's "Local Support".
    QString LocalSets() const { return QDir(bundle.path()).filePath(QStringLiteral("Local Support/Trivia Sets")); }

    // Returns column 0 of each row in list order, so a comparison also checks the order.
    static QStringList RowTexts(const SidebarListbox& list)
    {
        QStringList texts;
        for (qint32 row = 0; row < list.ListCount(); ++row)
            texts.append(list.Model().Text(row, 0));
        return texts;
    }

    // Each "+" push appends a row, and the name is then written straight into the model's last row
    // rather than typed into the editor.
    static void AddTeams(wndGameSetup& wizard, const QStringList& names)
    {
        for (const QString& name : names) {
            wizard.btnAddTeam()->Push();
            wizard.lstTeams()->Model().SetText(wizard.lstTeams()->ListCount() - 1, 0, name);
        }
    }

    // The folder and everything in it are removed when the fixture is destroyed.
    QTemporaryDir bundle;
};

// Only set folders that have both setup text and a "media" entry are listed; a plain file named
// "media" counts. A set with no media, one made with no setup text, a loose file and a link to a
// set are all left out. The bundled "Mine" is listed after the user's own "Mine" and is told apart
// by its path.
TEST_F(GameSetupWizardTest, ListsUserSetsBeforeLocalSupportSetsAndOnlyRealSets)
{
    // This confirms that SetUp removed the user folder.
    EXPECT_FALSE(QDir(UserSets()).exists());
    const QString xml = SetupXml({});
    QDir().mkpath(UserSets());
    MakeSet(UserSets(), QStringLiteral("Mine"), xml, true);
    MakeSet(UserSets(), QStringLiteral("No Media"), xml, false);
    MakeSet(UserSets(), QStringLiteral("No Setup"), QString(), true);
    const QString mediaFile = MakeSet(UserSets(), QStringLiteral("Media File"), xml, false);
    // This creates an empty file, not a folder, named "media" inside the set.
    QFile(QDir(mediaFile).filePath(QStringLiteral("media"))).open(QIODevice::WriteOnly);
    QFile(QDir(UserSets()).filePath(QStringLiteral("loose.txt"))).open(QIODevice::WriteOnly);
    // This link points to a real set, yet it must not appear as a fourth row.
    QFile::link(QDir(UserSets()).filePath(QStringLiteral("Mine")), QDir(UserSets()).filePath(QStringLiteral("Alias")));
    QDir().mkpath(LocalSets());
    MakeSet(LocalSets(), QStringLiteral("Mine"), xml, true);

    wndGameSetup wizard;
    wizard.ConfigureControls();
    const QStringList rows = RowTexts(*wizard.lstTriviaSet());
    // The three rows are "Media File" and "Mine" from the user folder, then "Mine" from Local
    // Support.
    ASSERT_EQ(rows.size(), 3);
    // The user rows are sorted here so this test checks only which sets are listed; the next test
    // checks their order.
    QStringList userRows = rows.mid(0, 2);
    userRows.sort();
    EXPECT_EQ(userRows, QStringList({"Media File", "Mine"}));
    EXPECT_EQ(rows.at(2), QStringLiteral("Mine"));
    // A row's tag holds the set's folder path, and that path is the only thing that tells the two
    // rows named "Mine" apart.
    EXPECT_TRUE(wizard.lstTriviaSet()->Model().RowTag(2).toString().startsWith(LocalSets()));
    // When rows exist, the first one starts out chosen.
    EXPECT_EQ(wizard.lstTriviaSet()->ListIndex(), 0);
}

// Each group of sets is listed as the file manager lists a folder, in the
// user's language, whatever order the disk keeps them in.
TEST_F(GameSetupWizardTest, ListsEachGroupOfSetsByNameInTheUsersLanguageWithNumbersByValue)
{
    // The default locale is saved so it can be put back once each wizard has filled its list.
    const QLocale saved;
    const struct
    {
        QLocale locale;
        QStringList user;
        QStringList local;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates),
            {"apple", "Émile", "Öl", "Pear", "zfill 2", "Zfill 9", "Zfill 10", "Zfill 27"},
            {"Bundled 3", "bundled 20"}},
        // The letters of the user's alphabet where it puts them.
        {QLocale(QLocale::Swedish, QLocale::Sweden),
            {"apple", "Émile", "Pear", "zfill 2", "Zfill 9", "Zfill 10", "Zfill 27", "Öl"},
            {"Bundled 3", "bundled 20"}},
        // A C locale still lists numbers by value and ignores case.
        {QLocale::c(), {"apple", "Émile", "Öl", "Pear", "zfill 2", "Zfill 9", "Zfill 10", "Zfill 27"},
            {"Bundled 3", "bundled 20"}},
    };
    const QString xml = SetupXml({});
    for (const auto& c : cases) {
        // The trace names the locale in any failure message.
        SCOPED_TRACE(c.locale.name().toStdString());
        // Both folders are emptied and made again for each case, because the wizard lists both.
        QDir(UserSets()).removeRecursively();
        QDir(LocalSets()).removeRecursively();
        QDir().mkpath(UserSets());
        QDir().mkpath(LocalSets());
        // Made in an order that no sorting gives.
        for (const QString& name :
            QStringList{"Zfill 10", "Öl", "Zfill 27", "apple", "Zfill 9", "Pear", "zfill 2", "Émile"})
            MakeSet(UserSets(), name, xml, true);
        for (const QString& name : QStringList{"bundled 20", "Bundled 3"})
            MakeSet(LocalSets(), name, xml, true);
        // The list is filled during ConfigureControls, so the locale only has to be in force
        // around that call. It is restored at once, so a failed expectation cannot leak it into
        // later tests.
        QLocale::setDefault(c.locale);
        wndGameSetup wizard;
        wizard.ConfigureControls();
        QLocale::setDefault(saved);
        // The user group comes first and the bundled group second, each sorted on its own.
        EXPECT_EQ(RowTexts(*wizard.lstTriviaSet()), c.user + c.local);
    }
}

// The folder that the README sends the user's sets to is the one listed,
// also when it is a link to a folder kept elsewhere.
TEST_F(GameSetupWizardTest, ListsTheSetsOfTheFolderTheReadmeNames)
{
    // The README is found relative to the test sources, one folder up.
    QFile readme(QDir(CantreloTest::SourceDir()).filePath(QStringLiteral("../README.md")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    // This matches a line indented by exactly four spaces that starts with "$XDG_DATA_HOME/". The
    // rest of that line is captured as the folder relative to that variable.
    const QRegularExpression named(QStringLiteral("^    \\$XDG_DATA_HOME/(.+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = named.match(QString::fromUtf8(readme.readAll()));
    ASSERT_TRUE(match.hasMatch()) << "the README names the folder on a line of its own";
    const QString namedFolder = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(match.captured(1));
    // Absolute paths are compared, so a relative XDG_DATA_HOME still compares equal.
    EXPECT_EQ(QFileInfo(namedFolder).absoluteFilePath(), QFileInfo(UserSets()).absoluteFilePath());

    const QString xml = SetupXml({});
    QDir().mkpath(namedFolder);
    MakeSet(namedFolder, QStringLiteral("Mine"), xml, true);
    {
        wndGameSetup wizard;
        wizard.ConfigureControls();
        EXPECT_EQ(RowTexts(*wizard.lstTriviaSet()), QStringList({"Mine"}));
    }

    // "elsewhere" holds one real set and a link to a set kept in "outside"; only the real set may
    // be listed.
    QTemporaryDir elsewhere;
    MakeSet(elsewhere.path(), QStringLiteral("Kept Elsewhere"), xml, true);
    QTemporaryDir outside;
    MakeSet(outside.path(), QStringLiteral("Outside"), xml, true);
    QFile::link(QDir(outside.path()).filePath(QStringLiteral("Outside")),
        QDir(elsewhere.path()).filePath(QStringLiteral("Link To Outside")));
    QDir(namedFolder).removeRecursively();
    // The user folder itself becomes a link to "elsewhere", and the wizard must follow it.
    ASSERT_TRUE(QFile::link(elsewhere.path(), namedFolder));
    wndGameSetup wizard;
    wizard.ConfigureControls();
    EXPECT_EQ(RowTexts(*wizard.lstTriviaSet()), QStringList({"Kept Elsewhere"})) << "a link inside is still no set";
    // Removing the link leaves its target alone; both temporary folders are deleted when they go
    // out of scope.
    QFile::remove(namedFolder);
}

TEST_F(GameSetupWizardTest, FirstListingCreatesTheUserFoldersButNeverLocalSupport)
{
    // The bundle folder now names an "app" folder that does not exist, so the test can see whether
    // listing creates anything under it.
    ApplicationInfo::SetBundleFolder(QDir(bundle.path()).filePath(QStringLiteral("app")));
    wndGameSetup wizard;
    wizard.ConfigureControls();
    EXPECT_TRUE(QDir(UserSets()).exists());
    EXPECT_FALSE(QDir(bundle.path()).exists(QStringLiteral("app/Local Support")));
    // With no rows, nothing is chosen and ListIndex is -1.
    EXPECT_EQ(wizard.lstTriviaSet()->ListCount(), 0);
    EXPECT_EQ(wizard.lstTriviaSet()->ListIndex(), -1);
}

// The choice follows the set's path, not its row number. With "Shared" in both groups, row 1 is
// the bundled one. Adding user set "New" makes the rows New, Shared, Shared(bundled), so the
// chosen set moves to row 2. Once that set is deleted, the choice falls back to row 0.
TEST_F(GameSetupWizardTest, ReloadKeepsTheChosenSetWhileItIsListed)
{
    const QString xml = SetupXml({});
    QDir().mkpath(LocalSets());
    MakeSet(LocalSets(), QStringLiteral("Shared"), xml, true);
    QDir().mkpath(UserSets());
    MakeSet(UserSets(), QStringLiteral("Shared"), xml, true);
    wndGameSetup wizard;
    wizard.ConfigureControls();
    wizard.lstTriviaSet()->SetListIndex(1);
    // The chosen set is remembered by its tag, which is its folder path.
    const QString chosen = wizard.lstTriviaSet()->Model().RowTag(1).toString();

    MakeSet(UserSets(), QStringLiteral("New"), xml, true);
    wizard.ReloadTriviaSetList();
    ASSERT_EQ(wizard.lstTriviaSet()->ListCount(), 3);
    EXPECT_EQ(wizard.lstTriviaSet()->Model().RowTag(wizard.lstTriviaSet()->ListIndex()).toString(), chosen);

    QDir(chosen).removeRecursively();
    wizard.ReloadTriviaSetList();
    EXPECT_EQ(wizard.lstTriviaSet()->ListCount(), 2);
    EXPECT_EQ(wizard.lstTriviaSet()->ListIndex(), 0);
}

// Show(true) is needed so that the row editor can become visible.
TEST_F(GameSetupWizardTest, TeamRowsAreAddedForEditingAndRemovedByKeyOrButton)
{
    wndGameSetup wizard;
    wizard.ConfigureControls();
    wizard.Show(true);
    SidebarListbox& teams = *wizard.lstTeams();
    // The "-" button stays disabled while no team is selected.
    EXPECT_FALSE(wizard.btnDeleteTeam()->isEnabled());
    wizard.btnAddTeam()->Push();
    ASSERT_EQ(teams.ListCount(), 1);
    // A new row's cell is a text field, and its editor opens at once with empty text.
    EXPECT_EQ(teams.Model().CellAt(0, 0).Type, SidebarListboxCellType::TextField);
    const QLineEdit* editor = teams.findChild<QLineEdit*>();
    EXPECT_TRUE(editor != nullptr && editor->isVisible());
    EXPECT_TRUE(teams.Model().Text(0, 0).isEmpty());
    // The first row is still empty at this point, so the rows read "", Red, Blue.
    AddTeams(wizard, {QStringLiteral("Red"), QStringLiteral("Blue")});
    wizard.btnNext()->setFocus(); // ends the editing
    // Naming the first row makes the list Green, Red, Blue before any removal.
    teams.Model().SetText(0, 0, QStringLiteral("Green"));

    // Backspace with nothing selected removes nothing.
    teams.setFocus();
    teams.SetListIndex(-1);
    QTest::keyClick(&teams, Qt::Key_Backspace);
    EXPECT_EQ(RowTexts(teams), QStringList({"Green", "Red", "Blue"}));

    teams.SetListIndex(1);
    EXPECT_TRUE(wizard.btnDeleteTeam()->isEnabled());
    // The Delete key removes the selected row, Red, just as the button does next with Green.
    QTest::keyClick(&teams, Qt::Key_Delete);
    EXPECT_EQ(RowTexts(teams), QStringList({"Green", "Blue"}));
    teams.SetListIndex(0);
    wizard.btnDeleteTeam()->Push();
    EXPECT_EQ(RowTexts(teams), QStringList({"Blue"}));
    wizard.close();
}

// A removal leaves nothing selected, so a second press of "-" or a second
// Delete cannot take the next team with it.
TEST_F(GameSetupWizardTest, AfterATeamIsRemovedNothingIsSelectedUntilTheHostPicksATeam)
{
    wndGameSetup wizard;
    wizard.ConfigureControls();
    wizard.Show(true);
    SidebarListbox& teams = *wizard.lstTeams();
    AddTeams(wizard, {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
    wizard.btnNext()->setFocus();
    // The button and the Delete key are each tried in turn, with the same checks for both.
    const std::function<void()> removals[] = {
        [&] { wizard.btnDeleteTeam()->Push(); },
        [&] {
            teams.setFocus();
            QTest::keyClick(&teams, Qt::Key_Delete);
        },
    };
    QStringList left = {"Red", "Green", "Blue"};
    for (const auto& remove : removals) {
        // Row 0 is picked before each first removal, so the teams go in order: Red, then Green.
        teams.SetListIndex(0);
        ASSERT_TRUE(wizard.btnDeleteTeam()->isEnabled());
        remove();
        left.removeFirst();
        EXPECT_EQ(RowTexts(teams), left);
        EXPECT_EQ(teams.SelCount(), 0);
        EXPECT_EQ(teams.ListIndex(), -1);
        EXPECT_FALSE(wizard.btnDeleteTeam()->isEnabled());
        // With nothing selected, this second removal must leave the list as it is.
        remove();
        EXPECT_EQ(RowTexts(teams), left) << "a second removal takes nothing";
    }
    teams.SetListIndex(0);
    EXPECT_TRUE(wizard.btnDeleteTeam()->isEnabled()) << "picking a team enables it again";
    wizard.close();
}

// "+" while a name is still being typed: the name stays in its row, and the
// new row opens for the next name.
TEST_F(GameSetupWizardTest, AddingATeamWhileANameIsTypedKeepsTheNameAndOpensTheNewRow)
{
    wndGameSetup wizard;
    wizard.ConfigureControls();
    wizard.Show(true);
    SidebarListbox& teams = *wizard.lstTeams();
    // This returns the team list's visible line editor, or null when no row is being edited.
    const auto openEditor = [&teams]() -> QLineEdit* {
        for (QLineEdit* editor : teams.findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    };
    for (const QString& name : {QStringLiteral("Red"), QStringLiteral("Blue")}) {
        wizard.btnAddTeam()->Push();
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr) << name.toStdString();
        EXPECT_TRUE(editor->text().isEmpty());
        // The keystrokes go into the editor only; the model gets the name when editing ends.
        QTest::keyClicks(editor, name);
    }
    // "Red" was stored when the second "+" ended its editing, but "Blue" is still only in the open
    // editor.
    EXPECT_EQ(RowTexts(teams), QStringList({"Red", ""}));
    // This push stores "Blue" in its row before appending and opening the next empty row.
    wizard.btnAddTeam()->Push();
    EXPECT_EQ(RowTexts(teams), QStringList({"Red", "Blue", ""}));
    EXPECT_NE(openEditor(), nullptr);
    wizard.close();
}

// The sizes the layouts are made for are those of the content: a menu bar
// shown in the window comes on top, and the bottom buttons stay whole.
TEST_F(GameSetupWizardTest, TheNewGameWindowAndThePanelKeepTheirContentSizeUnderAMenuBar)
{
    // A larger font makes the menu bar taller. Any height the window loses to the bar must come
    // from outside the content, so the central widget keeps exactly the given size.
    const auto check = [](WindowVLX& window, QSize content, const QWidget* lowest) {
        auto* bar = new QMenuBar(&window);
        // A non-native bar is drawn inside the window on every platform, so it really takes space
        // there.
        bar->setNativeMenuBar(false);
        bar->addMenu(QStringLiteral("File"));
        QFont large = bar->font();
        large.setPointSize(large.pointSize() * 2);
        bar->setFont(large);
        window.setMenuBar(bar);
        bar->setVisible(true);
        window.show();
        EXPECT_EQ(window.centralWidget()->size(), content);
        // The lowest control's bottom edge must lie within the central widget, so it is not cut
        // off.
        EXPECT_LE(lowest->geometry().bottom(), window.centralWidget()->height());
        window.close();
    };
    {
        SCOPED_TRACE("New Game");
        auto* wizard = new wndGameSetup();
        wizard->ConfigureControls();
        check(*wizard, QSize(500, 377), wizard->btnNext());
    }
    {
        SCOPED_TRACE("host panel");
        auto* panel = new wndGameHostPanel();
        check(*panel, QSize(500, 364), panel->lblNotes());
    }
}

TEST_F(GameSetupWizardTest, NextAndPreviousMoveBetweenThePages)
{
    wndGameSetup wizard;
    wizard.ConfigureControls();
    EXPECT_EQ(wizard.panGame()->currentIndex(), 0);
    EXPECT_FALSE(wizard.btnPrevious()->isEnabled());
    EXPECT_EQ(wizard.btnNext()->text(), QStringLiteral("Next"));
    // The team checks run only at Begin, so moving to the second page raises no message.
    wizard.btnNext()->click(); // no teams: the page changes all the same
    EXPECT_EQ(wizard.panGame()->currentIndex(), 1);
    EXPECT_TRUE(wizard.btnPrevious()->isEnabled());
    // On the last page, the Next button becomes Begin.
    EXPECT_EQ(wizard.btnNext()->text(), QStringLiteral("Begin"));
    EXPECT_TRUE(messages.isEmpty());
    wizard.btnPrevious()->click();
    EXPECT_EQ(wizard.panGame()->currentIndex(), 0);
    EXPECT_FALSE(wizard.btnPrevious()->isEnabled());
    EXPECT_EQ(wizard.btnNext()->text(), QStringLiteral("Next"));
}

// Each case has exactly one kind of fault and expects exactly one text, shown either in the
// message box or, for the two setup-file faults, in the alert.
TEST_F(GameSetupWizardTest, BeginRefusesFaultyChoicesWithTheirMessage)
{
    struct Case
    {
        const char* name;
        QStringList teams;
        // The set chosen: "" none listed; otherwise the fixture set's kind.
        const char* set;
        QString expected;
        bool alert; // shown in the framework's alert, not the message box
    };
    const QStringList two = {QStringLiteral("Red"), QStringLiteral("Blue")};
    const QList<Case> cases = {
        {"no set", two, "", GameSetupMessages::Text(Message::NoTriviaSet), false},
        {"set gone", two, "gone", GameSetupMessages::Text(Message::TriviaSetUnreachable), false},
        {"empty name first", {"A", "", "A"}, "good", GameSetupMessages::Text(Message::TeamNameMissing), false},
        {"blanks are no name", {"A", "   "}, "good", GameSetupMessages::Text(Message::TeamNameMissing), false},
        {"names by case", {"Red", "red"}, "good", GameSetupMessages::Text(Message::TeamNamesNotUnique), false},
        {"one team", {"Red"}, "good", GameSetupMessages::Text(Message::TooFewTeams), false},
        {"no teams", {}, "good", GameSetupMessages::Text(Message::TooFewTeams), false},
        {"no media", two, "nomedia", GameSetupMessages::Text(Message::MediaFolderMissing), false},
        {"no setup", two, "nosetup", GameSetupMessages::Text(Message::ConfigurationNotLoaded), true},
        {"no songs", two, "nosongs", GameSetupMessages::Text(Message::NoSongsListed), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(UserSets()).removeRecursively();
        QDir().mkpath(UserSets());
        // An empty kind means no set is made, so nothing is listed.
        const QString kind = QString::fromLatin1(c.set);
        // This valid setup lists one song, a.wav, named "A". The "good" and "gone" sets also get
        // a.wav in their media.
        const QString good = SetupXml({{QStringLiteral("a.wav"), QStringLiteral("A")}});
        QString set;
        if (kind == QLatin1String("good") || kind == QLatin1String("gone"))
            set = MakeSet(UserSets(), QStringLiteral("Set"), good, true, {"a.wav"});
        else if (kind == QLatin1String("nomedia"))
            set = MakeSet(UserSets(), QStringLiteral("Set"), good, true);
        else if (kind == QLatin1String("nosetup"))
            set = MakeSet(UserSets(), QStringLiteral("Set"), QStringLiteral("<root"), true);
        else if (kind == QLatin1String("nosongs"))
            set = MakeSet(UserSets(), QStringLiteral("Set"), SetupXml({}), true);

        auto* wizard = new wndGameSetup();
        // The guard turns null if a refused Begin deletes the window, and the assertion below
        // catches that.
        QPointer<wndGameSetup> guard(wizard);
        wizard->ConfigureControls();
        // The media folder and the whole set are removed only after the list is filled, so the set
        // is still listed and chosen when Begin finds it broken.
        if (kind == QLatin1String("nomedia"))
            QDir(QDir(set).filePath(QStringLiteral("media"))).removeRecursively();
        if (kind == QLatin1String("gone"))
            QDir(set).removeRecursively();
        AddTeams(*wizard, c.teams);
        wizard->Show(true);
        // The first click moves to the team page; the second is Begin.
        wizard->btnNext()->click();
        wizard->btnNext()->click();
        // The expected text must be in exactly one of the two recorders, and the other must stay
        // empty.
        EXPECT_EQ(c.alert ? questions : messages, QStringList(c.expected));
        EXPECT_TRUE(c.alert ? messages.isEmpty() : questions.isEmpty());
        ASSERT_FALSE(guard.isNull());
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_EQ(wizard->panGame()->currentIndex(), 1);
        // The recorders are shared by every case, so they are emptied before the next one.
        messages.clear();
        questions.clear();
        delete wizard;
    }
}

TEST_F(GameSetupWizardTest, SkippedEntriesAskFirstAndNoKeepsTheWizardOpen)
{
    QDir().mkpath(UserSets());
    // The setup lists a.wav and b.wav, while the media folder holds a.wav and extra.wav. That
    // gives one missing file and one unused file.
    MakeSet(UserSets(), QStringLiteral("Set"),
        SetupXml({{QStringLiteral("a.wav"), QStringLiteral("A")}, {QStringLiteral("b.wav"), QStringLiteral("B")}}),
        true, {"a.wav", "extra.wav"});
    // Answering "No" to the skipped-entries question must cancel the start.
    answers = {QStringLiteral("No")};
    auto* wizard = new wndGameSetup();
    wizard->ConfigureControls();
    AddTeams(*wizard, {QStringLiteral("Red"), QStringLiteral("Blue")});
    wizard->Show(true);
    wizard->btnNext()->click();
    wizard->btnNext()->click();
    const QString eol = GlobalMethods::EndOfLine();
    // The question is its heading, one empty line, then the missing-file lines before the
    // unused-media lines, joined with the platform's end of line.
    EXPECT_EQ(questions,
        QStringList(QStringLiteral("Some errors occured while loading the setup file. Would you like "
                                   "to continue?")
            + eol + eol + QStringLiteral("Skipped missing media file: b.wav") + eol
            + QStringLiteral("Skipped unused media: extra.wav")));
    EXPECT_TRUE(wizard->isVisible());
    delete wizard;
}

TEST_F(GameSetupWizardTest, ALargeSetIsReadWithTheWindowResponsiveAndCancelOpensNoGame)
{
    QDir().mkpath(UserSets());
    // A set of 200,000 songs takes long enough to read for the progress dialog to appear.
    ASSERT_FALSE(LargeTriviaSet::Make(UserSets(), QStringLiteral("Huge"), 200'000).isEmpty());
    auto* wizard = new wndGameSetup();
    wizard->ConfigureControls();
    AddTeams(*wizard, {QStringLiteral("Red"), QStringLiteral("Blue")});
    wizard->Show(true);
    wizard->btnNext()->click();

    QElapsedTimer clock;
    clock.start();
    wizard->btnNext()->click(); // Begin
    EXPECT_LT(clock.elapsed(), 500) << "Begin returns at once, the set read on a worker";
    bool turned = false;
    // The zero-delay timer fires only if the event loop runs, which shows the window thread is not
    // blocked.
    QTimer::singleShot(0, [&] { turned = true; });
    CANTRELO_WAIT_TRUE(turned);
    const auto progress = [wizard] {
        QProgressDialog* dialog = wizard->findChild<QProgressDialog*>();
        return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
    };
    CANTRELO_WAIT_TRUE(progress() != nullptr);
    // The dialog must not appear before its delay has passed; 50 ms is allowed for timer slack.
    EXPECT_GE(clock.elapsed(), TriviaSetReadProgress::kDelayMs - 50);
    wizard->btnNext()->click(); // a second Begin while reading starts nothing more
    // The dialog's only push button is taken to be its cancel button.
    QPushButton* cancel = progress()->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    CANTRELO_WAIT_TRUE(progress() == nullptr);
    EXPECT_TRUE(wizard->isVisible());
    for (WindowVLX* window : WindowListVLX::Windows())
        EXPECT_EQ(qobject_cast<wndGame*>(window), nullptr) << "no game screen opens";
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    delete wizard;
}

TEST_F(GameSetupWizardTest, ALargeSetPlaysItsFirstSongsAndSaysHowManyItLeft)
{
    QDir().mkpath(UserSets());
    ASSERT_FALSE(
        LargeTriviaSet::Make(UserSets(), QStringLiteral("Big"), static_cast<int>(GameSetReader::kMaxSongs) + 25)
            .isEmpty());
    answers = {QStringLiteral("No")};
    auto* wizard = new wndGameSetup();
    wizard->ConfigureControls();
    AddTeams(*wizard, {QStringLiteral("Red"), QStringLiteral("Blue")});
    wizard->Show(true);
    wizard->btnNext()->click();
    wizard->btnNext()->click();
    // Reading this set can take a while, so the wait for the question is allowed up to 30 seconds.
    CANTRELO_WAIT_TRUE_FOR(!questions.isEmpty(), 30000);
    const QString eol = GlobalMethods::EndOfLine();
    EXPECT_EQ(questions,
        QStringList(QStringLiteral("Some errors occured while loading the setup file. Would you like to continue?")
            + eol + eol + GameSetReader::SongsPastMaximumLine(25)));
    EXPECT_TRUE(wizard->isVisible()) << "No keeps the window open";
    delete wizard;
}

} // namespace

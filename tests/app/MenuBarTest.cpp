/*
 * Checks the program's shared menu bar and the routing of menu commands through it. The bar is
 * compared item by item against the kBar table, then each test builds windows and controls and
 * calls the router's enabling pass or Route. A command is offered first to the focused control,
 * then to the active window, then to the application's handlers, and the enabling pass sets each
 * item's state from the same chain. An application-modal window narrows what stays enabled. Typed
 * shortcuts must run the enabling pass before they act, and the Window menu lists open windows for
 * choosing by keyboard.
 */
#include "ShellFixture.h"

#include "app/App.h"
#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/menuMain.h"
#include "app/myFileTypes.h"
#include "app/wndAbout.h"
#include "support/WaitFor.h"
#include "ui/controls/edit/EditCommandTargetVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QTextCursor>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <array>
#include <functional>

namespace {

// One expected item: its object name, which also names its menu command; its visible text, "-" for
// a separator; its shortcut as portable key-sequence text, empty for none; and the bar's
// auto-enable flag.
struct ItemRow
{
    const char* name;
    const char* text;
    const char* shortcut;
    // Not fixed for separators: most carry true, but the Window menu's separators and the last
    // Help divider carry false, and the test checks each one.
    bool autoEnable;
};

// One expected menu: its object name, its title with "&" marking the mnemonic letter, and its
// items in order.
struct MenuRow
{
    const char* name;
    const char* text;
    std::vector<ItemRow> items;
};

// Every menu and item, in bar and menu order; "-" is a separator.
const std::vector<MenuRow> kBar = {
    {"FileMenu", "&File",
        {{"FileClose", "Close", "Ctrl+W", false}, {"UntitledSeparator5", "-", "", true},
            {"FileSave", "Save", "Ctrl+S", false}, {"UntitledSeparator", "-", "", true},
            {"FileQuit", "&Quit", "Ctrl+Q", true}}},
    {"EditMenu", "&Edit",
        {{"EditUndo", "&Undo", "Ctrl+Z", true}, {"UntitledMenu1", "-", "", true}, {"EditCut", "Cu&t", "Ctrl+X", true},
            {"EditCopy", "&Copy", "Ctrl+C", true}, {"EditPaste", "&Paste", "Ctrl+V", true},
            {"EditClear", "&Delete", "", true}, {"EditSelectAll", "Select &All", "Ctrl+A", true},
            {"UntitledSeparator2", "-", "", true}, {"EditSpeech", "Speech", "", false},
            {"UntitledMenu0", "-", "", true}, {"EditPreferences", "Preferences...", "Ctrl+,", false},
            {"EditSpecialCharactersCarbon", "Special Characters...", "", false}}},
    {"ViewMenu", "View",
        {{"ViewCustomizeToolbar", "Customize Toolbar...", "", false},
            {"ViewHideShowToolbar", "Show Toolbar", "Ctrl+|", false}}},
    {"GameMenu", "Game",
        {{"FileNewGame", "New Game", "Ctrl+N", false}, {"UntitledSeparator3", "-", "", true},
            {"GameNewTriviaSet", "New Trivia Set...", "Ctrl+Shift+N", false},
            {"GameOpenTriviaSet", "Open Trivia Set...", "Ctrl+Shift+O", false},
            {"GameRevealSetsonDisk", "Reveal Sets on Disk", "", false}}},
    {"WindowMenu", "Window",
        {{"WindowMinimize", "Minimize", "Ctrl+M", false}, {"WindowZoom", "Zoom", "", false},
            {"UntitledSeparator0", "-", "", false}, {"WindowBringAlltoFront", "Bring All to Front", "", false},
            {"UntitledSeparator1", "-", "", false}, {"WindowArray", "", "", false}}},
    {"HelpMenu", "Help",
        {{"HelpHelp", "Cantrelo Help", "Ctrl+?", false}, {"UntitledSeparator4", "-", "", true},
            {"HelpReleaseNotes", "Release Notes", "", false}, {"HelpReportaBug", "Report a Bug...", "", false},
            {"OfficialHelpDivider", "-", "", true}, {"HelpAbout", "About Cantrelo", "", false},
            {"HelpDivider", "-", "", true}, {"HelpCheckforUpdates", "Check for Updates", "", false},
            {"OfficialEndHelpDivider", "-", "", false}}},
};

// Adds nothing to ShellFixture, whose setup and teardown wrap each test; it gives these tests
// their own suite name.
class MenuBarTest : public ShellFixture
{
};

// An editing control that answers Undo only and offers Start Speaking.
class FakeTextField : public QLineEdit, public EditCommandTargetVLX
{
public:
    using QLineEdit::QLineEdit;
    // Offers only Start Speaking, so after an enabling pass with this field focused, Start
    // Speaking and the Speech submenu are on while Stop Speaking and Copy are off.
    EditAvailabilityVLX CurrentEditAvailability() const override
    {
        EditAvailabilityVLX available;
        available.startSpeaking = true;
        available.stopSpeaking = false;
        return available;
    }
    // Records every command that reaches it, then claims only Undo; returning false for the rest
    // lets the router go on to the window and then the application.
    bool RunEditCommand(EditCommandVLX command) override
    {
        handled.append(EditCommandNameVLX(command));
        return command == EditCommandVLX::EditUndo;
    }
    // Has no undo history to clear.
    void ResetHistory() override { }
    // Names of the commands offered to this field, in arrival order, whether claimed or declined.
    QStringList handled;
};

} // namespace

// The counts must match exactly, per menu and per bar, so adding, removing or moving any item
// fails this test.
TEST_F(MenuBarTest, HoldsEveryMenuAndItemInOrder)
{
    menuMain* bar = menuMain::Get();
    ASSERT_NE(bar, nullptr);
    const QList<QMenu*> menus = bar->Menus();
    ASSERT_EQ(menus.size(), qsizetype(kBar.size()));
    for (size_t m = 0; m < kBar.size(); ++m) {
        const MenuRow& expected = kBar[m];
        QMenu* menu = menus.at(qsizetype(m));
        EXPECT_EQ(menu->objectName(), QLatin1String(expected.name));
        EXPECT_EQ(menu->title(), QString::fromUtf8(expected.text));
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), qsizetype(expected.items.size())) << expected.name;
        for (size_t i = 0; i < expected.items.size(); ++i) {
            const ItemRow& row = expected.items[i];
            QAction* action = actions.at(qsizetype(i));
            SCOPED_TRACE(row.name);
            EXPECT_EQ(action->objectName(), QLatin1String(row.name));
            // A separator has no text to compare, so only its separator flag is checked.
            if (QLatin1String(row.text) == QLatin1String("-"))
                EXPECT_TRUE(action->isSeparator());
            else
                EXPECT_EQ(action->text(), QString::fromUtf8(row.text));
            // An empty shortcut string makes an empty QKeySequence, so items listed without a
            // shortcut must have none.
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromUtf8(row.shortcut)));
            EXPECT_EQ(bar->AutoEnable(action), row.autoEnable);
            // The item's name must round-trip through the command lookup and back, and Item must
            // return this very action, not a copy.
            const std::optional<MenuCommandVLX> command = MenuCommandFromNameVLX(QString::fromLatin1(row.name));
            ASSERT_TRUE(command.has_value());
            EXPECT_EQ(bar->Item(*command), action);
            EXPECT_EQ(MenuCommandNameVLX(*command), QLatin1String(row.name));
        }
    }
    // The Speech submenu holds its two items.
    QMenu* speech = bar->Menu(MenuCommandVLX::EditSpeech);
    ASSERT_NE(speech, nullptr);
    ASSERT_EQ(speech->actions().size(), 2);
    EXPECT_EQ(speech->actions().at(0)->text(), QStringLiteral("Start Speaking"));
    EXPECT_EQ(speech->actions().at(1)->text(), QStringLiteral("Stop Speaking"));
    ASSERT_NE(bar->Item(MenuCommandVLX::EditSpecialCharactersCarbon), nullptr);
    EXPECT_EQ(bar->Item(MenuCommandVLX::EditSpecialCharactersCarbon)->text(), QStringLiteral("Special Characters..."));
    EXPECT_FALSE(MenuCommandFromNameVLX(u"NoSuchItem").has_value());
    // The WindowArray row is one placeholder at index 0 with empty text; here no second entry
    // exists, so index 1 gives null.
    EXPECT_EQ(bar->Item(MenuCommandVLX::WindowArray, 1), nullptr);
    EXPECT_EQ(bar->Item(MenuCommandVLX::WindowArray, 0)->text(), QString());
    EXPECT_EQ(bar->KindOf(bar->Item(MenuCommandVLX::FileQuit)), menuMain::Kind::QuitMenuItem);
    EXPECT_EQ(bar->KindOf(bar->Item(MenuCommandVLX::EditPreferences)), menuMain::Kind::PrefsMenuItem);
    EXPECT_EQ(bar->KindOf(bar->Item(MenuCommandVLX::HelpAbout)), menuMain::Kind::AppleMenuItem);
}

// EveryFile has no extensions, yet it matches a path with no extension as well as one with an
// extension.
TEST_F(MenuBarTest, EveryFileMatchesTheOneFileType)
{
    const FileTypeVLX* every = myFileTypes::EveryFile();
    ASSERT_NE(every, nullptr);
    EXPECT_EQ(every->Name, QStringLiteral("special/any"));
    EXPECT_TRUE(every->Extensions.isEmpty());
    EXPECT_TRUE(every->Matches(QStringLiteral("/tmp/no-extension")));
    EXPECT_TRUE(every->Matches(QStringLiteral("/tmp/song.m4a")));
}

TEST_F(MenuBarTest, EachWindowGetsTheSharedMenusAndAHiddenBarKeepsShortcuts)
{
    // Six actions, one per menu in kBar, and the first is the shared File menu's own action, so
    // every window shows the same QMenu objects.
    auto* listed = new WindowVLX();
    listed->resize(300, 200);
    listed->Show(true);
    auto* about = new wndAbout();
    about->Show(true);

    ASSERT_NE(listed->menuBar(), nullptr);
    EXPECT_TRUE(listed->menuBar()->isVisibleTo(listed));
    EXPECT_EQ(listed->menuBar()->actions().size(), 6);
    EXPECT_EQ(listed->menuBar()->actions().at(0), menuMain::Get()->Menus().at(0)->menuAction());
    // The About window keeps its compact look: its bar is hidden, its shortcuts stay.
    ASSERT_NE(about->menuWidget(), nullptr);
    EXPECT_FALSE(about->menuWidget()->isVisibleTo(about));
    // The shortcuts still work while the bar is hidden because the shared actions are added to the
    // window itself.
    EXPECT_TRUE(about->actions().contains(menuMain::Get()->Item(MenuCommandVLX::FileClose)));
    EXPECT_TRUE(about->actions().contains(menuMain::Get()->Item(MenuCommandVLX::FileQuit)));
}

// No window is created, so only application handlers can answer; window-level and edit items must
// come out disabled.
TEST_F(MenuBarTest, EnablingPassEnablesTheApplicationItemsWithoutAnyWindow)
{
    MenuCommandRouter* router = ProgramEntry::Router();
    router->RunEnablingPass();
    menuMain* bar = menuMain::Get();
    using enum MenuCommandVLX;
    for (MenuCommandVLX command :
        {EditPreferences, FileNewGame, GameNewTriviaSet, GameOpenTriviaSet, GameRevealSetsonDisk, HelpAbout, HelpHelp,
            HelpReleaseNotes, HelpReportaBug, HelpCheckforUpdates, FileQuit})
        EXPECT_TRUE(bar->Item(command)->isEnabled()) << MenuCommandNameVLX(command).data();
    // No text control has the focus, so no Edit item would do anything.
    for (MenuCommandVLX command : {FileClose, FileSave, WindowMinimize, WindowZoom, WindowBringAlltoFront,
             ViewCustomizeToolbar, ViewHideShowToolbar, SpeechStartSpeaking, EditSpeech, EditUndo, EditCut, EditCopy,
             EditPaste, EditClear, EditSelectAll})
        EXPECT_FALSE(bar->Item(command)->isEnabled()) << MenuCommandNameVLX(command).data();
}

// About accepts Close but neither Minimize nor Zoom, so the pass must ask the front window item by
// item.
TEST_F(MenuBarTest, AboutInFrontEnablesCloseButNotMinimizeOrZoom)
{
    auto* about = new wndAbout();
    about->Show(true);
    about->activateWindow();
    QApplication::setActiveWindow(about);
    ProgramEntry::Router()->RunEnablingPass();
    menuMain* bar = menuMain::Get();
    EXPECT_TRUE(bar->Item(MenuCommandVLX::FileClose)->isEnabled());
    EXPECT_FALSE(bar->Item(MenuCommandVLX::WindowMinimize)->isEnabled());
    EXPECT_FALSE(bar->Item(MenuCommandVLX::WindowZoom)->isEnabled());

    QPointer<wndAbout> watch(about);
    // Closing deletes the window later, so posted DeferredDelete events are flushed before the
    // QPointer is checked for null.
    bar->Item(MenuCommandVLX::FileClose)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(MenuBarTest, CommandsGoToTheFocusedControlThenTheWindowThenTheApplication)
{
    auto* window = new WindowVLX();
    auto* field = new FakeTextField(window);
    window->setCentralWidget(field);
    QStringList windowHandled;
    window->BindMenuHandler(MenuCommandVLX::FileSave, [&windowHandled] {
        windowHandled.append(QStringLiteral("FileSave"));
        return true;
    });
    window->Show(true);
    QApplication::setActiveWindow(window);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    QStringList appHandled;
    // FileSave is also bound at the application level, yet the expectations below show it never
    // runs, because the window claims FileSave first.
    App::Instance()->AddMenuHandler(MenuCommandVLX::FileSave, [&appHandled](int) {
        appHandled.append(QStringLiteral("FileSave"));
        return true;
    });

    MenuCommandRouter* router = ProgramEntry::Router();
    EXPECT_TRUE(router->Route(MenuCommandVLX::EditUndo, 0));
    EXPECT_TRUE(router->Route(MenuCommandVLX::FileSave, 0));
    // The field declines Copy, the window has no Copy handler and the application none either, so
    // Route reports false.
    EXPECT_FALSE(router->Route(MenuCommandVLX::EditCopy, 0)) << "the control declined and nobody else answers";
    // FileSave is absent from the field's list: it never reached the field, only the two edit
    // commands did.
    EXPECT_EQ(field->handled, QStringList({QStringLiteral("EditUndo"), QStringLiteral("EditCopy")}));
    EXPECT_EQ(windowHandled, QStringList{QStringLiteral("FileSave")});
    EXPECT_TRUE(appHandled.isEmpty());
    // No level has a handler for Customize Toolbar, so routing it fails.
    EXPECT_FALSE(router->Route(MenuCommandVLX::ViewCustomizeToolbar, 0));

    // The focused control's enabling runs last, and a submenu with an
    // enabled item can be opened.
    router->RunEnablingPass();
    EXPECT_TRUE(menuMain::Get()->Item(MenuCommandVLX::SpeechStartSpeaking)->isEnabled());
    EXPECT_FALSE(menuMain::Get()->Item(MenuCommandVLX::SpeechStopSpeaking)->isEnabled());
    EXPECT_FALSE(menuMain::Get()->Item(MenuCommandVLX::EditCopy)->isEnabled());
    EXPECT_TRUE(menuMain::Get()->Item(MenuCommandVLX::EditSpeech)->isEnabled());
}

// The cases run in order and each builds on the state left by the one before, so reordering them
// changes the expected results.
TEST_F(MenuBarTest, EditItemsAreOnlyWhereTheFocusedControlCanTakeThem)
{
    auto* window = new WindowVLX();
    auto* central = new QWidget(window);
    auto* button = new QPushButton(QStringLiteral("Start"), central);
    auto* line = new QLineEdit(central);
    auto* reader = new QTextEdit(central);
    reader->setReadOnly(true);
    reader->setPlainText(QStringLiteral("release notes"));
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(button);
    layout->addWidget(line);
    layout->addWidget(reader);
    window->setCentralWidget(central);
    window->Show(true);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The clipboard holds text, so Paste can be enabled once an editable field has the focus.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));

    // A failing ASSERT inside the lambda returns only from the lambda; the failure is recorded but
    // the case goes on.
    const auto focus = [](QWidget* widget) {
        widget->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), widget);
    };
    const auto clip = [&] { QGuiApplication::clipboard()->setText(QStringLiteral("pasted")); };
    struct Case
    {
        const char* state;
        std::function<void()> arrange;
        // Undo, Cut, Copy, Paste, Delete, Select All.
        std::array<bool, 6> enabled;
    };
    // For example, "typed text" types into the field focused by the case before, and "a selection"
    // then selects "ab" of "abc", turning every item on.
    const Case cases[] = {
        {"a button", [&] { focus(button); }, {false, false, false, false, false, false}},
        {"an empty field", [&] { focus(line); }, {false, false, false, true, false, false}},
        {"typed text", [&] { QTest::keyClicks(line, QStringLiteral("abc")); }, {true, false, false, true, false, true}},
        {"a selection", [&] { line->setSelection(0, 2); }, {true, true, true, true, true, true}},
        {"an empty clipboard",
            [&] {
                // An empty clipboard turns Paste off; with all of "abc" already selected, Select
                // All is off too.
                QGuiApplication::clipboard()->clear();
                line->selectAll();
            },
            {true, true, true, false, true, false}},
        {"a read-only text with a selection",
            [&] {
                // Copy and Select All are the only items on for read-only text, and positions 0 to
                // 7 select "release", not the whole text, so Select All still has work to do.
                clip();
                focus(reader);
                QTextCursor cursor = reader->textCursor();
                cursor.setPosition(0);
                cursor.setPosition(7, QTextCursor::KeepAnchor);
                reader->setTextCursor(cursor);
            },
            {false, false, true, false, false, true}},
    };
    // In the same order as Case::enabled, which pairs each flag with its item by index.
    constexpr MenuCommandVLX kItems[] = {MenuCommandVLX::EditUndo, MenuCommandVLX::EditCut, MenuCommandVLX::EditCopy,
        MenuCommandVLX::EditPaste, MenuCommandVLX::EditClear, MenuCommandVLX::EditSelectAll};
    MenuCommandRouter* router = ProgramEntry::Router();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.arrange();
        router->RunEnablingPass();
        for (size_t i = 0; i < std::size(kItems); ++i)
            EXPECT_EQ(menuMain::Get()->Item(kItems[i])->isEnabled(), c.enabled[i])
                << MenuCommandNameVLX(kItems[i]).data();
    }

    // The items act on the control, and one it cannot take does nothing.
    clip();
    focus(line);
    // Selects "b" in "abc": Delete leaves "ac", Paste inserts at the cursor giving "apastedc", and
    // Undo reverts the paste to "ac".
    line->setSelection(1, 1);
    EXPECT_TRUE(router->Route(MenuCommandVLX::EditClear, 0));
    EXPECT_EQ(line->text(), QStringLiteral("ac"));
    EXPECT_TRUE(router->Route(MenuCommandVLX::EditPaste, 0));
    EXPECT_EQ(line->text(), QStringLiteral("apastedc"));
    EXPECT_TRUE(router->Route(MenuCommandVLX::EditUndo, 0));
    EXPECT_EQ(line->text(), QStringLiteral("ac"));
    line->deselect();
    // With nothing selected the field declines Cut, and no other level claims it.
    EXPECT_FALSE(router->Route(MenuCommandVLX::EditCut, 0)) << "nothing is selected";
    focus(button);
    // A button cannot take Select All, so the command goes unhandled.
    EXPECT_FALSE(router->Route(MenuCommandVLX::EditSelectAll, 0));
}

TEST_F(MenuBarTest, UnderAnApplicationModalWindowOnlyItsOwnItemsAndQuitStay)
{
    auto* document = new WindowVLX();
    document->setWindowTitle(QStringLiteral("Document"));
    document->Show(true);
    auto* modal = new WindowVLX();
    auto* field = new QLineEdit(QStringLiteral("abc"), modal);
    modal->setCentralWidget(field);
    MenuCommandRouter* router = ProgramEntry::Router();
    menuMain* bar = menuMain::Get();
    bool ran = false;
    // The callback runs while ShowModal is waiting, so its checks see the modal state; closing the
    // window at its end lets ShowModal return.
    AnswerModalWindows([&](WindowVLX& shown) {
        ran = true;
        QApplication::setActiveWindow(&shown);
        field->setFocus();
        field->selectAll();
        EXPECT_TRUE(MenuCommandRouter::ApplicationModalWindowShown());
        router->RunEnablingPass();
        // Quit and the Help items that open a page in the browser stay on.
        for (MenuCommandVLX command : ProgramEntry::ApplicationMenuCommands()) {
            // Only Quit, Help and Release Notes stay on; every other application command must be
            // off.
            const bool stays = command == MenuCommandVLX::FileQuit || command == MenuCommandVLX::HelpHelp
                || command == MenuCommandVLX::HelpReleaseNotes;
            EXPECT_EQ(bar->Item(command)->isEnabled(), stays) << MenuCommandNameVLX(command).data();
        }
        ASSERT_GE(bar->WindowArrayCount(), 2) << "the document window is listed";
        // Entries from index 1 on stay disabled while the modal window is shown, so no other
        // window can be brought forward.
        for (int i = 1; i < bar->WindowArrayCount(); ++i)
            EXPECT_FALSE(bar->Item(MenuCommandVLX::WindowArray, i)->isEnabled());
        EXPECT_TRUE(bar->Item(MenuCommandVLX::FileQuit)->isEnabled());
        EXPECT_TRUE(bar->Item(MenuCommandVLX::FileClose)->isEnabled()) << "the modal window's own";
        EXPECT_TRUE(bar->Item(MenuCommandVLX::EditCopy)->isEnabled()) << "its field's";

        // A command that reaches the application anyway opens nothing.
        EXPECT_FALSE(router->Route(MenuCommandVLX::HelpAbout, 0));
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<wndAbout*>(widget), nullptr);
        shown.close();
    });
    modal->ShowModal();
    // Clears the callback so later modal windows in this process are not answered by it.
    AnswerModalWindows({});
    EXPECT_TRUE(ran);
    modal->deleteLater();

    // Once the modal window is gone, application items such as About and Check for Updates come
    // back.
    EXPECT_FALSE(MenuCommandRouter::ApplicationModalWindowShown());
    router->RunEnablingPass();
    EXPECT_TRUE(bar->Item(MenuCommandVLX::HelpAbout)->isEnabled());
    EXPECT_TRUE(bar->Item(MenuCommandVLX::HelpCheckforUpdates)->isEnabled());
}

// Close starts disabled because no pass has run since the window was shown; Ctrl+W still closes
// it, so the typed shortcut must run a pass before the action is dispatched.
TEST_F(MenuBarTest, ATypedShortcutRunsTheEnablingPassFirst)
{
    auto* window = new WindowVLX();
    window->resize(300, 200);
    window->Show(true);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_FALSE(menuMain::Get()->Item(MenuCommandVLX::FileClose)->isEnabled());
    QPointer<WindowVLX> watch(window);
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull()) << "Ctrl+W closes the window";
}

TEST_F(MenuBarTest, StartRoutineBindsTheApplicationItemsInOrder)
{
    const QStringList expected = {QStringLiteral("EditPreferences"), QStringLiteral("EditSpecialCharactersCarbon"),
        QStringLiteral("HelpAbout"), QStringLiteral("HelpCheckforUpdates"), QStringLiteral("HelpHelp"),
        QStringLiteral("HelpReportaBug"), QStringLiteral("WindowArray"), QStringLiteral("WindowBringAlltoFront"),
        QStringLiteral("FileNewGame"), QStringLiteral("HelpReleaseNotes"), QStringLiteral("GameNewTriviaSet"),
        QStringLiteral("GameOpenTriviaSet"), QStringLiteral("GameRevealSetsonDisk"), QStringLiteral("FileQuit")};
    QStringList bound;
    for (MenuCommandVLX command : ProgramEntry::ApplicationMenuCommands()) {
        bound.append(MenuCommandNameVLX(command));
        EXPECT_TRUE(App::Instance()->HasMenuHandler(command)) << MenuCommandNameVLX(command).data();
    }
    EXPECT_EQ(bound, expected);

    // Choosing "About Cantrelo" reaches the application's handler.
    ProgramEntry::Router()->RunEnablingPass();
    menuMain::Get()->Item(MenuCommandVLX::HelpAbout)->trigger();
    int abouts = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        abouts += qobject_cast<wndAbout*>(widget) != nullptr && widget->isVisible() ? 1 : 0;
    EXPECT_EQ(abouts, 1);
}

// Only combinations that some item could use count: Ctrl+N matches, the keypad flag is ignored for
// Ctrl+M, Ctrl+J matches nothing, and unmodified or Shift-only keys never match.
TEST_F(MenuBarTest, OnlyKeysThatMayBeAShortcutRunTheEnablingPass)
{
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        bool matches;
    };
    const Case cases[] = {
        {Qt::ControlModifier, Qt::Key_W, true},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_N, true},
        {Qt::ControlModifier, Qt::Key_N, true},
        // Shifted symbols arrive with Shift held.
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Question, true},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Bar, true},
        {Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_M, true},
        {Qt::NoModifier, Qt::Key_W, false},
        {Qt::ShiftModifier, Qt::Key_A, false},
        {Qt::NoModifier, Qt::Key_Down, false},
        {Qt::NoModifier, Qt::Key_Return, false},
        {Qt::ControlModifier, Qt::Key_J, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menuMain::Get()->MatchesShortcut(QKeyCombination(c.modifiers, c.key)), c.matches)
            << QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString();

    auto* window = new WindowVLX();
    auto* field = new QLineEdit(window);
    window->setCentralWidget(field);
    window->Show(true);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    field->setFocus();
    // Each EnableMenuItems signal from the window counts as one enabling pass.
    QSignalSpy passes(window, &WindowVLX::EnableMenuItems);
    QTest::keyClicks(field, QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Left);
    EXPECT_EQ(passes.count(), 0) << "typing runs no enabling pass";
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
    // Ctrl+A is Select All's shortcut; the pass runs first, then the whole field is selected.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_GE(passes.count(), 1);
    EXPECT_EQ(field->selectedText(), QStringLiteral("abc"));
}

TEST_F(MenuBarTest, AWindowIsChosenFromTheWindowMenuByKeyboard)
{
    auto* first = new WindowVLX();
    first->setWindowTitle(QStringLiteral("First"));
    first->resize(400, 300);
    first->Show(true);
    auto* second = new WindowVLX();
    second->setWindowTitle(QStringLiteral("Second"));
    second->resize(400, 300);
    second->Show(true);
    QApplication::setActiveWindow(second);
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    ASSERT_EQ(WindowListVLX::Windows().first(), second);

    // Opened from the front window's menu bar, as a click or F10 would.
    QMenu* menu = menuMain::Get()->Menu(MenuCommandVLX::WindowMenu);
    // Opens the menu from the front window's bar, as a click would.
    second->menuBar()->setActiveAction(menu->menuAction());
    CANTRELO_WAIT_TRUE(menu->isVisible());
    QPointer<QAction> target;
    for (QAction* action : menu->actions()) {
        if (action->text() == QLatin1String("First"))
            target = action;
    }
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->isEnabled());

    QTest::keyClick(menu, Qt::Key_Down);
    // An enabling pass while the menu is open (a shortcut typed meanwhile)
    // keeps the entries and their enabled state.
    ProgramEntry::Router()->RunEnablingPass();
    ASSERT_FALSE(target.isNull());
    EXPECT_TRUE(target->isEnabled());
    // Capped at ten presses, so a missing entry fails the assert below instead of looping forever.
    for (int i = 0; i < 10 && menu->activeAction() != target; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), target.data());
    QTest::keyClick(menu, Qt::Key_Return);
    CANTRELO_WAIT_TRUE(!menu->isVisible());
    // Choosing "First" brings it to the front of the window list.
    CANTRELO_WAIT_EQ(WindowListVLX::Windows().first(), first);
}

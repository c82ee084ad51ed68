/*
 * Tests the application's document opening, quitting and Window menu against hooks installed by
 * the fixture. SetUp runs the standard start-up, closes its windows and clears messages. It then
 * installs a CreateEditor hook that counts editors and stores the folder as the window's file, so
 * editors are windows that have a file. Opening is checked for refusals and their messages, for
 * one editor per set across different paths, for link handling and for edit locks. Quitting is
 * checked for front-to-back refusal order and for when preferences are saved.
 */
#include "ShellFixture.h"

#include "app/App.h"
#include "app/ShellServices.h"
#include "app/Startup.h"
#include "app/WindowMenu.h"
#include "app/menuMain.h"
#include "core/AppHooks.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "files/FolderEditLock.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <unistd.h>

namespace {

// A window whose close the user cancels while it asks to keep changes.
class RefusingWindow : public WindowVLX
{
public:
    // While true, CancelClose reports that the user cancelled, so the window stays open.
    bool refuse = true;

protected:
    bool CancelClose() override { return refuse; }
};

class AppTest : public ShellFixture
{
protected:
    // The order matters: start-up must succeed before its windows are closed, and messages are
    // cleared so that each test sees only its own. Hooks changed later in a test take effect only
    // after Composition::Install is called again, which is why the tests that swap a hook call it
    // again.
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(Startup::LoadEssentials());
        ASSERT_TRUE(Startup::StandardInitialize(true, true)); // start-up handled, stand-in New Game shown
        CloseAllWindows();
        messages.clear();
        ShellServices::TriviaSetHooks& sets = services.Shell.TriviaSets;
        // Each editor is a plain window titled with the folder's last name. Its window file is the
        // folder path as passed in, so tests compare GetWindowFileVLX to the folder the opener
        // chose.
        sets.CreateEditor = [this](const QString& folder) {
            ++editorsMade;
            auto* editor = new WindowVLX();
            editor->setWindowTitle(QFileInfo(folder).fileName());
            editor->SetWindowFileVLX(folder);
            return editor;
        };
        // A window counts as an editor exactly when it has a window file.
        sets.IsEditor = [](const WindowVLX* window) { return !window->GetWindowFileVLX().isEmpty(); };
        Composition::Install(services);
    }

    int editorsMade = 0;
};

// Index 0 is a fixed item, which the menu test finds hidden, so window entries start at 1. The
// loop runs up to WindowArrayCount exclusive.
QList<QAction*> WindowEntries()
{
    QList<QAction*> entries;
    menuMain* bar = menuMain::Get();
    for (int i = 1; i < bar->WindowArrayCount(); ++i)
        entries.append(bar->Item(MenuCommandVLX::WindowArray, i));
    return entries;
}

} // namespace

// Each case is a different refusal: a missing path, a plain file, a set without a media folder, a
// set without setup.xml, and, when not running as root, an unreadable folder. None of them makes
// an editor or leaves a window open.
TEST_F(AppTest, DocumentsThatAreNoTriviaSetAreRefusedWithTheirReason)
{
    // An empty file is enough; only its being a file matters.
    QFile file(QDir(temp.path()).filePath(QStringLiteral("song.mp3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case
    {
        QString path;
        QString message;
    };
    const QString missing = QDir(temp.path()).filePath(QStringLiteral("Sets/Gone"));
    QList<Case> cases = {
        {missing,
            QStringLiteral("The item \"") + missing
                + QStringLiteral("\" could not be opened.\n\nThere is no file or folder at this location.")},
        {file.fileName(),
            QStringLiteral("The item \"song.mp3\" is not a valid trivia set and cannot be opened.\n\n"
                           "Trivia sets are folders, not files.")},
        {MakeFolder(QStringLiteral("NoMedia"), false, true),
            QStringLiteral("Failed to open this trivia set as there was no media folder.\n\n"
                           "Please create this folder manually and try again.")},
        {MakeFolder(QStringLiteral("NoSetup"), true, false),
            QStringLiteral("Failed to open this trivia set as there was no \"setup.xml\" file.\n\n"
                           "Please make sure the trivia set's folder holds its \"setup.xml\" file and try again.")},
    };
    // Permissions do not hold back the superuser.
    if (::geteuid() != 0) {
        const QString locked = MakeFolder(QStringLiteral("Locked"), true, true);
        // Only the owner's write permission is kept, so the folder can be neither listed nor
        // entered.
        ASSERT_TRUE(QFile::setPermissions(locked, QFile::WriteOwner));
        cases.append({locked,
            QStringLiteral("The item \"") + locked
                + QStringLiteral("\" could not be opened.\n\nYou do not have permission to open it.")});
    }
    for (const Case& c : cases) {
        // Cleared for each case, so each open must produce exactly one message.
        messages.clear();
        App::Instance()->Event_OpenDocument(c.path);
        EXPECT_EQ(messages, QStringList{c.message});
    }
    EXPECT_EQ(editorsMade, 0);
    EXPECT_TRUE(WindowListVLX::Windows().isEmpty());
}

// The set is reached directly, again, through "..", and through a link to its parent folder. All
// of these resolve to the same set, so only one editor is made and no message appears.
TEST_F(AppTest, OneSetReachedByTwoPathsHasOneEditor)
{
    const QString set = MakeFolder(QStringLiteral("Sets/Cartoons"), true, true);
    App::Instance()->Event_OpenDocument(set);
    ASSERT_EQ(editorsMade, 1);
    App::Instance()->Event_OpenDocument(set);
    App::Instance()->Event_OpenDocument(QDir(temp.path()).filePath(QStringLiteral("Sets/../Sets/Cartoons")));
    // Linked is a link to the whole Sets folder, so Linked/Cartoons is the same set through a
    // linked parent.
    ASSERT_TRUE(QFile::link(
        QDir(temp.path()).filePath(QStringLiteral("Sets")), QDir(temp.path()).filePath(QStringLiteral("Linked"))));
    App::Instance()->Event_OpenDocument(QDir(temp.path()).filePath(QStringLiteral("Linked/Cartoons")));
    EXPECT_EQ(editorsMade, 1);
    EXPECT_TRUE(messages.isEmpty());
}

// Parents are resolved as the file system does: Sets/Linked/../Real goes through Outside/Sub, so
// it becomes Outside/Real. A trailing "/" or "." gives the same folder. A link that is itself the
// set keeps its own name under the resolved Sets folder instead of being followed.
TEST_F(AppTest, APathIsResolvedAsTheFileSystemResolvesItAndALinkToASetStaysALink)
{
    // Linked leads to Outside/Sub, so Linked/../Real is Outside/Real, not Real
    // beside Linked.
    const QDir root(temp.path());
    const QString real = MakeFolder(QStringLiteral("Outside/Real"), true, true);
    ASSERT_TRUE(root.mkpath(QStringLiteral("Outside/Sub")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("Sets")));
    ASSERT_TRUE(
        QFile::link(root.filePath(QStringLiteral("Outside/Sub")), root.filePath(QStringLiteral("Sets/Linked"))));
    ASSERT_TRUE(QFile::link(real, root.filePath(QStringLiteral("Sets/RealLink"))));
    // The expected paths are canonical, so they compare equal to the editor's folder, whose
    // parents are resolved.
    const QString canonicalReal = QFileInfo(real).canonicalFilePath();
    const QString setsFolder = QFileInfo(root.filePath(QStringLiteral("Sets"))).canonicalFilePath();
    const struct
    {
        QString path;
        QString editorFolder;
    } cases[] = {
        {root.filePath(QStringLiteral("Sets/Linked/../Real")), canonicalReal},
        {root.filePath(QStringLiteral("Sets/Linked/../Real/")), canonicalReal},
        {root.filePath(QStringLiteral("Sets/Linked/../Sub/../Real/.")), canonicalReal},
        {root.filePath(QStringLiteral("Sets/RealLink")), setsFolder + QStringLiteral("/RealLink")},
        {root.filePath(QStringLiteral("Sets/Linked/../../Sets/RealLink")), setsFolder + QStringLiteral("/RealLink")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Windows are closed for each case, so the count of one window refers only to this case's
        // editor.
        CloseAllWindows();
        messages.clear();
        App::Instance()->Event_OpenDocument(c.path);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        const QList<WindowVLX*> windows = WindowListVLX::Windows();
        ASSERT_EQ(windows.size(), 1);
        EXPECT_EQ(windows.first()->GetWindowFileVLX(), c.editorFolder);
    }
}

TEST_F(AppTest, ASetThatAnotherProgramEditsIsRefusedAndAnEditorHoldsItsSetUntilItCloses)
{
    const QString set = MakeFolder(QStringLiteral("Sets/Quiz"), true, true);
    // The result starts as Unavailable, so the assert below shows that Acquire set it. Locked
    // means this lock took the set.
    FolderEditLock::Result result = FolderEditLock::Result::Unavailable;
    // Another program's editor of the set.
    std::unique_ptr<FolderEditLock> other = FolderEditLock::Acquire(set, result);
    ASSERT_EQ(result, FolderEditLock::Result::Locked);
    // While another holder has the lock, opening gives the message and makes no editor.
    App::Instance()->Event_OpenDocument(set);
    EXPECT_EQ(messages,
        QStringList{QStringLiteral("The trivia set \"Quiz\" is being edited in another copy of Cantrelo.\n\n"
                                   "A trivia set can be edited in one copy of Cantrelo at a time. Close it there and "
                                   "try again.")});
    EXPECT_EQ(editorsMade, 0);

    // Resetting the pointer releases the other holder's lock.
    other.reset();
    messages.clear();
    App::Instance()->Event_OpenDocument(set);
    EXPECT_EQ(editorsMade, 1);
    EXPECT_TRUE(messages.isEmpty());
    // While the editor is open, a new Acquire gets nothing and reports HeldElsewhere.
    EXPECT_EQ(FolderEditLock::Acquire(set, result), nullptr);
    EXPECT_EQ(result, FolderEditLock::Result::HeldElsewhere) << "the editor holds the set";

    WindowListVLX::Windows().first()->close();
    // Closing the editor releases its lock, so Acquire succeeds again.
    EXPECT_NE(FolderEditLock::Acquire(set, result), nullptr) << "closing the editor let the set go";
}

TEST_F(AppTest, NewGameShowsTheOpenWizardInsteadOfASecond)
{
    // Asking for a new game while the wizard is open brings up no second one.
    App::Instance()->ShowNewGameWindow();
    App::Instance()->FileNewGame_Action();
    EXPECT_EQ(OpenStandInGameSetupWindows(), 1);

    int reloads = 0;
    // With the one wizard open, ReloadTriviaLists reaches the hook exactly once.
    services.Shell.GameSetup.ReloadTriviaSetList = [&reloads](WindowVLX*) { ++reloads; };
    Composition::Install(services);
    App::Instance()->ReloadTriviaLists();
    EXPECT_EQ(reloads, 1);
}

TEST_F(AppTest, QuittingStopsAtAWindowThatRefusesAndSavesOnlyWhenAllClosed)
{
    auto* first = new WindowVLX();
    first->Show(true);
    auto* refusing = new RefusingWindow();
    refusing->Show(true);
    auto* last = new WindowVLX();
    last->Show(true);
    QPointer<WindowVLX> firstWatch(first);
    QPointer<WindowVLX> lastWatch(last);
    // These values are seeded so that a save, which writes the running version and SKU, can be
    // told apart from no save.
    CorePreferences::SetPrefsValue(PreferenceKeys::LastVersion, QStringLiteral("0.0.1"));
    CorePreferences::SetPrefsValue(PreferenceKeys::LastSKU, QString());

    // Back to front: the last shown is in front, so the first goes first.
    EXPECT_FALSE(App::Instance()->Quit(0));
    // Running the posted deletions removes the closed windows, so their QPointer watches become
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstWatch.isNull());
    EXPECT_TRUE(refusing->isVisible()) << "the refused window keeps its changes";
    EXPECT_FALSE(lastWatch.isNull()) << "nothing after the refusal is closed";
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::LastVersion), QStringLiteral("0.0.1"));
    EXPECT_TRUE(CorePreferences::GetPrefsStrValue(PreferenceKeys::LastSKU).isEmpty());

    refusing->refuse = false;
    // With the refusal lifted, the quit sequence closes every window and then saves the
    // preferences.
    EXPECT_TRUE(App::Instance()->PerformAlmostQuit());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(WindowListVLX::Windows().isEmpty());
    EXPECT_NE(CorePreferences::GetPrefsStrValue(PreferenceKeys::LastVersion), QStringLiteral("0.0.1"))
        << "the save stores the running version";
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::LastSKU), QStringLiteral("Cantrelo"));
}

// A window that keeps the program running when the quit asks it.
class QuitRefusingWindow : public WindowVLX
{
public:
    // While true, CancelQuit keeps the program running; cancelled counts the QuitCancelled calls
    // this window receives.
    bool refuse = true;
    int cancelled = 0;

    bool CancelQuit() override { return refuse; }
    void QuitCancelled() override { ++cancelled; }
};

class AgreeingWindow : public WindowVLX
{
public:
    int cancelled = 0;

    void QuitCancelled() override { ++cancelled; }
};

// The windows are asked from back to front: back agrees, refusing refuses, and front is never
// asked. Only the windows that agreed before the refusal are told that the quit was cancelled. The
// window list and its order are left unchanged.
TEST_F(AppTest, AQuitCancelledWhenAskedLeavesEveryWindowOpenAndTellsThoseThatAgreed)
{
    auto* back = new AgreeingWindow();
    back->Show(true);
    auto* refusing = new QuitRefusingWindow();
    refusing->Show(true);
    auto* front = new AgreeingWindow();
    front->Show(true);
    const QList<WindowVLX*> before = WindowListVLX::Windows();

    EXPECT_FALSE(App::Instance()->Quit(0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowListVLX::Windows(), before) << "nothing was closed, the order is kept";
    for (WindowVLX* window : before)
        EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(back->cancelled, 1) << "asked before the refusal";
    EXPECT_EQ(front->cancelled, 0) << "never asked";
    EXPECT_EQ(refusing->cancelled, 0);

    refusing->refuse = false;
    EXPECT_TRUE(App::Instance()->PerformAlmostQuit());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(WindowListVLX::Windows().isEmpty());
}

// A game screen asks for the New Game window when it closes alone; the quit
// sequence closing it must not bring one back.
TEST_F(AppTest, QuittingBringsBackNoNewGameWindow)
{
    auto* screen = new WindowVLX();
    // This models a game screen: its Close signal asks for the New Game window.
    QObject::connect(screen, &WindowVLX::Close, screen, [] { AppHooks::ShowNewGameWindow(); });
    screen->Show(true);
    // During the quit sequence, that request opens no game setup window; once the sequence ends,
    // asking works again.
    EXPECT_TRUE(App::Instance()->PerformAlmostQuit());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenStandInGameSetupWindows(), 0);
    EXPECT_TRUE(WindowListVLX::Windows().isEmpty());

    AppHooks::ShowNewGameWindow();
    EXPECT_EQ(OpenStandInGameSetupWindows(), 1) << "after the sequence, asking works again";
}

TEST_F(AppTest, PreferencesAreNotSavedWhenTheyWereNeverLoaded)
{
    // The preferences are reset, so they count as never loaded.
    CorePreferences::ResetForTesting();
    ASSERT_FALSE(CorePreferences::HasInitialized());
    // Quitting neither loads nor initialises them in order to save.
    EXPECT_TRUE(App::Instance()->PerformAlmostQuit());
    EXPECT_FALSE(CorePreferences::HasInitialized());
}

// Two windows share a title that contains "&". One window is left out of the menu, one is a modal
// dialog, and one is never shown. Only a and b are listed, with the front window first.
TEST_F(AppTest, WindowMenuListsVisibleDocumentWindowsFrontFirst)
{
    auto* a = new WindowVLX();
    a->setWindowTitle(QStringLiteral("Same & Title"));
    a->Show(true);
    auto* b = new WindowVLX();
    b->setWindowTitle(QStringLiteral("Same & Title"));
    b->Show(true);
    auto* unlisted = new WindowVLX();
    unlisted->IncludeInWindowMenu = false;
    unlisted->Show(true);
    auto* dialog = new WindowVLX();
    dialog->SetFrameType(WindowVLX::FrameTypeVLX::MovableModal);
    dialog->Show(true);
    auto* hidden = new WindowVLX();
    Q_UNUSED(hidden);

    // The dialog is in front: nothing is checked.
    AppMethods::CreateWindowMenuEnable();
    AppMethods::CreateWindowMenuEnable();
    QList<QAction*> entries = WindowEntries();
    ASSERT_EQ(entries.size(), 2) << "rebuilding twice leaves one entry per window";
    EXPECT_FALSE(menuMain::Get()->Item(MenuCommandVLX::WindowArray, 0)->isVisible());
    // The "&" is doubled so that Qt shows it literally and does not use it as a mnemonic.
    EXPECT_EQ(entries.at(0)->text(), QStringLiteral("Same && Title"));
    // Each entry carries its window's Handle as its data, so equal titles still pick different
    // windows.
    EXPECT_EQ(entries.at(0)->data().toInt(), b->Handle());
    EXPECT_EQ(entries.at(1)->data().toInt(), a->Handle());
    // The modal dialog is in front and is not listed, so no entry is checked.
    EXPECT_FALSE(entries.at(0)->isChecked());
    EXPECT_TRUE(menuMain::Get()->Item(MenuCommandVLX::WindowBringAlltoFront)->isEnabled());

    // With a listed window in front it is checked; choosing an entry brings
    // forward exactly the window whose handle it carries.
    a->Show(true);
    AppMethods::CreateWindowMenuEnable();
    entries = WindowEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0)->data().toInt(), a->Handle());
    EXPECT_TRUE(entries.at(0)->isChecked());
    EXPECT_FALSE(entries.at(1)->isChecked());
    // The entries are numbered from 1, so entry 2 is b, the second entry.
    EXPECT_TRUE(App::Instance()->WindowArray_Action(2));
    EXPECT_EQ(WindowListVLX::Windows().first(), b);
}

TEST_F(AppTest, WithNoListedWindowTheMenuHasOnlyItsFixedItems)
{
    // After ResetEnabling and with no windows open, a rebuild leaves only the fixed items.
    menuMain::Get()->ResetEnabling();
    AppMethods::CreateWindowMenuEnable();
    EXPECT_TRUE(WindowEntries().isEmpty());
    EXPECT_FALSE(menuMain::Get()->Item(MenuCommandVLX::WindowBringAlltoFront)->isEnabled());
    // Choosing an entry that does not exist still returns true, without any message.
    EXPECT_TRUE(App::Instance()->WindowArray_Action(5)) << "a vanished entry is handled quietly";
}

TEST_F(AppTest, OpenAndRevealMakeTheTriviaSetsFolderFirst)
{
    // The Trivia Sets folder lies in the per-user data location; it must not exist yet.
    const QString sets = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                             .filePath(QStringLiteral("app.cantrelo.Cantrelo/Trivia Sets"));
    ASSERT_FALSE(QFileInfo::exists(sets));
    int asked = 0;
    // The panel answer checks that the folder already exists when it is asked; an empty answer
    // opens nothing.
    AnswerFilePanels([&asked, &sets] {
        ++asked;
        EXPECT_TRUE(QFileInfo(sets).isDir()) << "made before the panel is shown";
        return QString();
    });
    EXPECT_TRUE(App::Instance()->GameOpenTriviaSet_Action());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(editorsMade, 0);

    // The folder is removed so that the reveal action can be seen making it again and passing its
    // path to the hook.
    QDir(sets).removeRecursively();
    QString revealed;
    services.RevealInFileManager = [&revealed](const QString& path, const std::function<void()>&) { revealed = path; };
    Composition::Install(services);
    EXPECT_TRUE(App::Instance()->GameRevealSetsonDisk_Action());
    EXPECT_EQ(revealed, sets);
    EXPECT_TRUE(QFileInfo(sets).isDir());
    EXPECT_TRUE(messages.isEmpty());

    // With no file manager to show it, the message says where the folder is.
    services.RevealInFileManager = [](const QString&, const std::function<void()>& notShown) { notShown(); };
    Composition::Install(services);
    EXPECT_TRUE(App::Instance()->GameRevealSetsonDisk_Action());
    EXPECT_EQ(messages,
        QStringList{QStringLiteral("The Trivia Sets folder could not be shown in a file manager.\n\n"
                                   "You will find your trivia sets in the folder \"%1\".")
                        .arg(sets)});
    messages.clear();

    // A chosen set opens in an editor.
    const QString set = MakeFolder(QStringLiteral("Chosen"), true, true);
    // The panel now answers with a valid set, which opens one editor.
    AnswerFilePanels([&set] { return set; });
    App::Instance()->GameOpenTriviaSet_Action();
    EXPECT_EQ(editorsMade, 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AppTest, AFolderThatCannotBeMadeIsReported)
{
    // A file where the per-user folder should be.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(data);
    // A plain file with the data folder's name stops that folder from being made.
    QFile blocker(QDir(data).filePath(QStringLiteral("app.cantrelo.Cantrelo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Any panel shown after the failure fails the test.
    AnswerFilePanels([] {
        ADD_FAILURE() << "no panel after a failure";
        return QString();
    });
    App::Instance()->GameOpenTriviaSet_Action();
    EXPECT_EQ(messages,
        QStringList{QStringLiteral("Failed to create a new trivia set as you could not create the program's data "
                                   "folder.\n\nPlease ensure you have adequate permissions and try again.")});
    // The file is removed so it does not block the folder for later tests.
    QFile::remove(blocker.fileName());
}

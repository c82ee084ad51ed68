/*
 * Implements the application object that runs start-up, opens trivia-set folders, runs the quit
 * sequence and dispatches menu commands. A single instance registers itself in a file-scope
 * pointer that Instance() returns. Documents that arrive before start-up is handled are queued in
 * Startup's halted list. EventLoadedPrefs replays that list, then shows the New Game window.
 * Quitting goes Quit, then Event_CancelClose, then Event_Close, then PerformAlmostQuit, which asks
 * every window before closing them back to front. Editors, the New Game window and the bug
 * reporter are reached through optional ShellServices hooks, each tested before it is called.
 */
#include "app/App.h"

#include "app/BundleResources.h"
#include "app/OnlineRequestURLs.h"
#include "app/ShellServices.h"
#include "app/Startup.h"
#include "app/UpdateTriggers.h"
#include "app/WindowDisplayServices.h"
#include "app/WindowMenu.h"
#include "app/menuMain.h"
#include "bugreport/BugReporterCrash.h"
#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "files/FolderEditLock.h"
#include "files/FolderItemListing.h"
#include "platform/DebugLog.h"
#include "platform/FontConfigWarmUp.h"
#include "ui/windows/FilePanels.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>

#include <unistd.h>

namespace {

// Set by the constructor and cleared by the destructor only while it still points at that object,
// so Instance() gives nullptr before construction and after destruction.
App* gInstance = nullptr;

QString Message(const QString& heading, const QString& explanation)
{
    // Heading and explanation separated by a blank line made of two end-of-line sequences.
    return heading + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine() + explanation;
}

QString CanonicalOrAbsolute(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the absolute path stands in
    // and a missing item still compares by a full path.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The folder as the file system reaches it, with its last name kept: every
// name before that is resolved (".." after a link leads where the link's
// target lies), while a link that stands for the set stays the link, so that
// deleting the set deletes the link and not what it names. Empty when the
// path's folder does not exist.
QString OpenedPath(const QString& path)
{
    // A relative path is joined to the current folder as text, so links in it stay unresolved
    // until the parent is canonicalized below.
    QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    // Trailing slashes go so the last part is a name, while a lone "/" is kept; "/sets/Quiz/"
    // becomes "/sets/Quiz".
    while (absolute.size() > 1 && absolute.endsWith(QLatin1Char('/')))
        absolute.chop(1);
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    const QString name = absolute.mid(slash + 1);
    // With no name to keep, the whole path is resolved; for "/" the name is empty and "/" is
    // returned.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QFileInfo(absolute).canonicalFilePath();
    // A slash at index 0 means the item sits under the root: "/Quiz" gives the parent "/".
    const QString parent = QFileInfo(slash <= 0 ? QStringLiteral("/") : absolute.left(slash)).canonicalFilePath();
    if (parent.isEmpty())
        return {};
    // Avoids a doubled slash under the root: "/" and "Quiz" give "/Quiz".
    return parent == QLatin1String("/") ? parent + name : parent + QLatin1Char('/') + name;
}

bool IsGameSetupWindow(const WindowVLX* window)
{
    // With the Is hook unset, no window counts as a New Game window.
    const auto& is = ShellServices::Get().GameSetup.Is;
    return is && is(window);
}

} // namespace

App::App()
{
    // A second application object fails this assertion in debug builds.
    Q_ASSERT(gInstance == nullptr);
    gInstance = this;
}

App::~App()
{
    if (gInstance == this)
        gInstance = nullptr;
}

App* App::Instance()
{
    return gInstance;
}

// Events ----------------------------------------------------------------------

void App::Event_Open()
{
    FontConfigWarmUp::Wait();
    // StandardInitialize runs only when the essentials loaded; either failure ends start-up
    // without a message of its own.
    if (!Startup::LoadEssentials() || !Startup::StandardInitialize(true, true)) {
        // The empty message skips the log and the message box, so AppInitFailed goes straight to
        // Quit(1).
        AppInitFailed({});
        return;
    }
    Startup::Finalize();
}

void App::AppInitFailed(const QString& message)
{
    if (!message.isEmpty()) {
        DebugLog::Write(message);
        GlobalMethods::MsgBoxVLX(message, false, true);
    }
    // Goes through the normal quit sequence with status 1; when a window refuses to close, Quit
    // returns false and the event loop keeps running.
    Quit(1);
}

void App::Event_OpenDocument(const QString& path)
{
    // Before start-up is handled the path is only queued; EventLoadedPrefs later calls this method
    // again with it.
    if (!Startup::ApplicationStartupHandled()) {
        Startup::HaltedDocuments().append(path);
        return;
    }

    // OpenedPath is empty when the parent folder does not exist; the given path is then tested so
    // the "missing" message is shown.
    const QString opened = OpenedPath(path);
    const QFileInfo item(opened.isEmpty() ? path : opened);
    const bool missing = !item.exists();
    // A folder needs read and execute (search) permission to be listed and entered; lacking either
    // is reported as a permission problem.
    if (missing || (item.isDir() && (!item.isReadable() || !item.isExecutable()))) {
        // The message names the absolute form of the path as given, not the resolved one.
        GlobalMethods::MsgBoxVLX(Message(QStringLiteral("The item \"") + QFileInfo(path).absoluteFilePath()
                                         + QStringLiteral("\" could not be opened."),
                                     missing ? QStringLiteral("There is no file or folder at this location.")
                                             : QStringLiteral("You do not have permission to open it.")),
            false, true);
        return;
    }
    if (!item.isDir()) {
        GlobalMethods::MsgBoxVLX(Message(QStringLiteral("The item \"") + item.fileName()
                                         + QStringLiteral("\" is not a valid trivia set and cannot be opened."),
                                     QStringLiteral("Trivia sets are folders, not files.")),
            false, true);
        return;
    }
    const QDir folder(opened);
    // A set must hold both a "media" entry and "setup.xml", checked in that order so only the
    // first one missing is reported.
    if (!QFileInfo::exists(folder.filePath(QStringLiteral("media")))) {
        GlobalMethods::MsgBoxVLX(Message(QStringLiteral("Failed to open this trivia set as there was no media folder."),
                                     QStringLiteral("Please create this folder manually and try again.")),
            false, true);
        return;
    }
    if (!QFileInfo::exists(folder.filePath(QStringLiteral("setup.xml")))) {
        GlobalMethods::MsgBoxVLX(
            Message(QStringLiteral("Failed to open this trivia set as there was no \"setup.xml\" file."),
                QStringLiteral("Please make sure the trivia set's folder holds its \"setup.xml\" file and try again.")),
            false, true);
        return;
    }

    const ShellServices::TriviaSetHooks& hooks = ShellServices::Get().TriviaSets;
    // Two paths to one folder (a link, "..") name the same set.
    const QString canonical = CanonicalOrAbsolute(folder.absolutePath());
    // Without the IsEditor hook, no open editor is looked for and the method goes on to lock and
    // create one.
    if (hooks.IsEditor) {
        const QList<WindowVLX*> windows = WindowListVLX::Windows();
        for (WindowVLX* window : windows) {
            // Editors with no file are skipped; both sides are canonicalized so a link and its
            // target match, and the matching editor is brought forward instead of a second one
            // opening.
            if (hooks.IsEditor(window) && !window->GetWindowFileVLX().isEmpty()
                && CanonicalOrAbsolute(window->GetWindowFileVLX()) == canonical) {
                window->Show(true);
                return;
            }
        }
    }

    // Another program of this user may have the set open for editing.
    FolderEditLock::Result locking = FolderEditLock::Result::Unavailable;
    std::unique_ptr<FolderEditLock> lock = FolderEditLock::Acquire(canonical, locking);
    if (locking == FolderEditLock::Result::HeldElsewhere) {
        GlobalMethods::MsgBoxVLX(Message(QStringLiteral("The trivia set \"") + item.fileName()
                                         + QStringLiteral("\" is being edited in another copy of Cantrelo."),
                                     QStringLiteral("A trivia set can be edited in one copy of Cantrelo at a time. "
                                                    "Close it there and try again.")),
            false, true);
        return;
    }

    // With no CreateEditor hook the editor is null; the unique_ptr still owns any lock and deletes
    // it when the method returns.
    WindowVLX* editor = hooks.CreateEditor ? hooks.CreateEditor(opened) : nullptr;
    if (editor != nullptr && lock) {
        // Held for as long as the editor is open.
        FolderEditLock* held = lock.release();
        held->setParent(editor);
        connect(editor, &WindowVLX::Close, held, &FolderEditLock::Release);
    }
    if (editor == nullptr) {
        GlobalMethods::MsgBoxVLX(Message(QStringLiteral("Failed to open this trivia set."),
                                     QStringLiteral("The trivia-set editor is not available in this version.")),
            false, true);
        return;
    }
    editor->Show(true);
}

bool App::Event_CancelClose()
{
    return false;
}

bool App::Event_Close()
{
    // Its result is whether every window closed.
    return PerformAlmostQuit();
}

bool App::Event_UnhandledException(const BugReporter::CrashException& exception)
{
    // HandleCrash is optional; without it only the exception's class name and message are logged.
    const auto& handleCrash = ShellServices::Get().BugReporter.HandleCrash;
    // Anything thrown while reporting is caught so the process still reaches _exit.
    try {
        if (handleCrash)
            handleCrash(exception);
        else
            DebugLog::Write(QStringLiteral("Unhandled exception: ") + exception.ClassName + QStringLiteral(": ")
                + exception.Message);
    } catch (...) {
        // A failure while the crash is reported still ends the process the same way.
        DebugLog::Write(QStringLiteral("The crash could not be reported."));
    }
    ::_exit(1);
    return true;
}

// Services --------------------------------------------------------------------

void App::EventLoadedPrefs()
{
    // Iterates over a copy, so the shared list is not walked while Event_OpenDocument may append
    // to it; empty entries are skipped.
    const QStringList documents = Startup::HaltedDocuments();
    for (const QString& document : documents) {
        if (!document.isEmpty())
            Event_OpenDocument(document);
    }
    // Shown after the queued sets have been opened.
    ShowNewGameWindow();
}

void App::ShowNewGameWindow()
{
    // A game screen closed by the quit sequence asks for nothing.
    if (mQuitting)
        return;
    // An open New Game window is reused and brought forward; a new one is made through the Create
    // hook only when none is open.
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (WindowVLX* window : windows) {
        if (IsGameSetupWindow(window)) {
            window->Show(true);
            return;
        }
    }
    const auto& create = ShellServices::Get().GameSetup.Create;
    WindowVLX* wizard = create ? create() : nullptr;
    // A missing hook or a failed creation is only logged; the user sees nothing.
    if (wizard == nullptr) {
        DebugLog::Write(QStringLiteral("The New Game window could not be made."));
        return;
    }
    wizard->Show(true);
}

void App::ReloadTriviaLists()
{
    // Without the reload hook nothing happens; otherwise each open New Game window reloads its
    // list.
    const auto& reload = ShellServices::Get().GameSetup.ReloadTriviaSetList;
    if (!reload)
        return;
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (WindowVLX* window : windows) {
        if (IsGameSetupWindow(window))
            reload(window);
    }
}

namespace {

// The open windows, back to front; each may close others (or itself be
// freed) while it is asked or closed.
QList<QPointer<WindowVLX>> OpenWindowsBackToFront()
{
    // Builds QPointers in reverse listed order; they turn null when a window is deleted, so
    // callers can skip freed windows.
    const QList<WindowVLX*> listed = WindowListVLX::Windows();
    QList<QPointer<WindowVLX>> windows;
    for (qsizetype i = listed.size() - 1; i >= 0; --i)
        windows.append(listed.at(i));
    return windows;
}

void TellQuitCancelled(const QList<QPointer<WindowVLX>>& windows)
{
    for (const QPointer<WindowVLX>& window : windows) {
        // Only windows still alive and not closed for sure are told that quitting stopped.
        if (window != nullptr && !window->bClosedForSure)
            window->QuitCancelled();
    }
}

} // namespace

bool App::PerformAlmostQuit()
{
    // mQuitting stays true for the whole sequence and is restored on every return;
    // ShowNewGameWindow tests it so a closing game screen does not reopen the New Game window.
    const QScopedValueRollback quitting(mQuitting, true);
    // Every window is asked before any closes, so that one that keeps the
    // program running finds the others as they were.
    const QList<QPointer<WindowVLX>> asked = OpenWindowsBackToFront();
    for (qsizetype i = 0; i < asked.size(); ++i) {
        WindowVLX* window = asked.at(i);
        if (window == nullptr || window->bClosedForSure)
            continue;
        // The first refusal ends the sequence; only the windows asked before it are told, so a
        // refusal at index 2 tells windows 0 and 1.
        if (window->CancelQuit()) {
            TellQuitCancelled(asked.mid(0, i));
            return false;
        }
    }
    // A window that opened meanwhile is closed too, and asks as it closes.
    const QList<QPointer<WindowVLX>> windows = OpenWindowsBackToFront();
    for (const QPointer<WindowVLX>& window : windows) {
        if (window == nullptr || window->bClosedForSure)
            continue;
        // close() may delete the window, so the QPointer is tested again before the flag is read.
        window->close();
        // Every window open now is told, since some of those listed earlier may already be closed.
        if (window != nullptr && !window->bClosedForSure) {
            // It refused (the user kept its changes): keep running.
            TellQuitCancelled(OpenWindowsBackToFront());
            return false;
        }
    }
    // Saved only after every window closed, and only when the preferences were ever loaded.
    if (CorePreferences::HasInitialized())
        CorePreferences::Save();
    return true;
}

bool App::Quit(int exitCode)
{
    // Event_CancelClose answers false, so Event_Close decides.
    if (Event_CancelClose())
        return false;
    if (!Event_Close())
        return false;
    // Only asks the event loop to stop with this status; control returns here first.
    QCoreApplication::exit(exitCode);
    return true;
}

// Menu commands ---------------------------------------------------------------

void App::AddMenuHandler(MenuCommandVLX command, MenuHandler handler)
{
    // The enum value indexes the fixed array, and at() throws std::out_of_range for a value not
    // below kMenuCommandCountVLX; new handlers go after earlier ones.
    mMenuHandlers.at(static_cast<std::size_t>(command)).append(std::move(handler));
}

bool App::HasMenuHandler(MenuCommandVLX command) const
{
    return !mMenuHandlers.at(static_cast<std::size_t>(command)).isEmpty();
}

bool App::HandleMenuCommand(MenuCommandVLX command, int index)
{
    // A copy: a handler may bind further handlers.
    const QList<MenuHandler> handlers = mMenuHandlers.at(static_cast<std::size_t>(command));
    // Runs in registration order until one returns true; empty std::function entries are skipped.
    for (const MenuHandler& handler : handlers) {
        if (handler && handler(index))
            return true;
    }
    return false;
}

void App::Event_EnableMenuItems()
{
    if (menuMain* bar = menuMain::Get()) {
        // These application-wide commands are enabled whenever menus are updated, before the
        // Window menu and global items.
        for (MenuCommandVLX command :
            {MenuCommandVLX::EditPreferences, MenuCommandVLX::FileNewGame, MenuCommandVLX::GameNewTriviaSet,
                MenuCommandVLX::GameOpenTriviaSet, MenuCommandVLX::GameRevealSetsonDisk, MenuCommandVLX::FileQuit}) {
            if (QAction* item = bar->Item(command))
                item->setEnabled(true);
        }
    }
    AppMethods::CreateWindowMenuEnable();
    AppMethods::EnableGlobalMenuItems();
}

bool App::EditPreferences_Action()
{
    AppMethods::ShowPreferencesWindow(false);
    return true;
}

bool App::EditSpecialCharactersCarbon_Action()
{
    AppMethods::ShowSpecialCharacters();
    return true;
}

bool App::HelpAbout_Action()
{
    AppMethods::ShowAboutWindow(false);
    return true;
}

bool App::HelpCheckforUpdates_Action()
{
    AppMethods::ShowCheckForUpdates(true);
    return true;
}

bool App::HelpHelp_Action()
{
    GlobalMethods::OpenURLInBrowser(OnlineRequestURLs::SupportPageURL());
    return true;
}

bool App::HelpReportaBug_Action()
{
    // The hook is optional; the command counts as handled either way.
    if (const auto& show = ShellServices::Get().BugReporter.ShowInteractiveBugReporter)
        show(true, 0, QString());
    return true;
}

bool App::WindowArray_Action(int index)
{
    menuMain* bar = menuMain::Get();
    // The element at this index holds a window handle in its data; a missing bar, missing element
    // or non-integer data does nothing but still counts as handled.
    QAction* element = bar != nullptr ? bar->Item(MenuCommandVLX::WindowArray, index) : nullptr;
    if (element == nullptr)
        return true;
    bool ok = false;
    const int handle = element->data().toInt(&ok);
    if (!ok)
        return true;
    // A handle with no listed window is ignored.
    if (WindowVLX* window = WindowListVLX::FindByHandle(handle))
        window->Show(true);
    return true;
}

bool App::WindowBringAlltoFront_Action()
{
    AppMethods::BringAllWindowsToFront();
    return true;
}

bool App::FileNewGame_Action()
{
    ShowNewGameWindow();
    return true;
}

bool App::HelpReleaseNotes_Action()
{
    AppMethods::ShowReleaseNotes();
    return true;
}

bool App::GameNewTriviaSet_Action()
{
    const auto& create = ShellServices::Get().TriviaSets.CreateNewTriviaSetWindow;
    if (WindowVLX* window = create ? create() : nullptr)
        window->Show(true);
    return true;
}

QString App::EnsureTriviaSetsFolder()
{
    const QString explanation = QStringLiteral("Please ensure you have adequate permissions and try again.");
    const QString support = BundleResources::UserDataFolder();
    // Each folder is made with mkpath, which also makes missing parents, only when it is not
    // already a directory.
    if (!QFileInfo(support).isDir() && !QDir().mkpath(support)) {
        GlobalMethods::MsgBoxVLX(Message(QStringLiteral("Failed to create a new trivia set as you could not create "
                                                        "the program's data folder."),
                                     explanation),
            false, true);
        return {};
    }
    // "Trivia Sets" lives directly in the per-user data folder.
    const QString sets = QDir(support).filePath(QStringLiteral("Trivia Sets"));
    if (!QFileInfo(sets).isDir() && !QDir().mkpath(sets)) {
        GlobalMethods::MsgBoxVLX(Message(QStringLiteral("Failed to create a new trivia set as you could not create "
                                                        "the Trivia Sets folder."),
                                     explanation),
            false, true);
        return {};
    }
    return sets;
}

bool App::GameOpenTriviaSet_Action()
{
    const QString sets = EnsureTriviaSetsFolder();
    // The failure was already shown; the command still counts as handled.
    if (sets.isEmpty())
        return true;
    // The picker starts in the Trivia Sets folder; a cancelled choice gives an empty path and
    // nothing opens.
    const QString chosen = FolderItemExtension::SelectFolderVLX(QStringLiteral("Open Trivia Set"), QString(), sets);
    if (!chosen.isEmpty())
        Event_OpenDocument(chosen);
    return true;
}

bool App::GameRevealSetsonDisk_Action()
{
    const QString sets = EnsureTriviaSetsFolder();
    if (sets.isEmpty())
        return true;
    // The lambda is the callback for a folder that cannot be shown, capturing the path by value so
    // the message can name it.
    FolderItemExtension::RevealVLX(sets, [sets] {
        GlobalMethods::MsgBoxVLX(Message(QStringLiteral("The Trivia Sets folder could not be shown in a file manager."),
                                     QStringLiteral("You will find your trivia sets in the folder \"%1\".").arg(sets)),
            false, true);
    });
    return true;
}

bool App::FileQuit_Action()
{
    // Quit's result is ignored: a refused quit leaves the program running and the command still
    // counts as handled.
    Quit(0);
    return true;
}

#pragma once

#include "ui/windows/MenuCommandVLX.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>
#include <functional>

namespace BugReporter {
struct CrashException;
}

// The program's application object. It receives the application-wide events
// (start, documents, quit, menu enabling, unhandled exceptions), answers the
// application-wide menu commands, and offers the services other parts call:
// showing the New Game window, refreshing the New Game trivia-set lists,
// opening a trivia-set folder and the quit sequence. One instance exists per
// run, made by the program entry; Instance() returns it.
class App : public QObject
{
    Q_OBJECT

public:
    App();
    ~App() override;

    // The registered application object; nullptr before one exists.
    static App* Instance();

    // Runs the start-up sequence; a failure quits with a non-zero status.
    void Event_Open();
    // Queues the item while the program starts; afterwards opens it as a
    // trivia set, or says why it is none.
    void Event_OpenDocument(const QString& path);
    // Answers false: the application never refuses to quit by itself.
    bool Event_CancelClose();
    // The quit sequence; false when a window refused to close.
    bool Event_Close();
    void Event_EnableMenuItems();
    // Hands the failure to the bug reporter and ends the process with code 1.
    bool Event_UnhandledException(const BugReporter::CrashException& exception);

    // Opens the documents that arrived during start-up, then the New Game window.
    void EventLoadedPrefs();
    void ShowNewGameWindow();
    void ReloadTriviaLists();
    // Asks every window whether the program may quit (CancelQuit), then
    // closes them from the last to the first and saves the preferences (when
    // they were loaded). A window that refuses, when asked or as it closes,
    // stops it and false is returned; when it refuses as it is asked, no
    // window has been closed.
    bool PerformAlmostQuit();

    // The normal quit path: CancelClose, then Close; when every window closed,
    // the event loop ends with the given status. False when quitting stopped.
    bool Quit(int exitCode = 0);

    // Menu commands by id; WindowArray passes the element's index. True when
    // one of the handlers bound to the command handled it.
    using MenuHandler = std::function<bool(int index)>;
    void AddMenuHandler(MenuCommandVLX command, MenuHandler handler);
    bool HandleMenuCommand(MenuCommandVLX command, int index = 0);
    bool HasMenuHandler(MenuCommandVLX command) const;

    bool EditPreferences_Action();
    bool EditSpecialCharactersCarbon_Action();
    bool HelpAbout_Action();
    bool HelpCheckforUpdates_Action();
    bool HelpHelp_Action();
    bool HelpReportaBug_Action();
    bool WindowArray_Action(int index);
    bool WindowBringAlltoFront_Action();
    bool FileNewGame_Action();
    bool HelpReleaseNotes_Action();
    bool GameNewTriviaSet_Action();
    bool GameOpenTriviaSet_Action();
    bool GameRevealSetsonDisk_Action();
    bool FileQuit_Action();

private:
    void AppInitFailed(const QString& message);
    // Makes the per-user folder and its "Trivia Sets" folder; the latter's
    // path, or empty after the failure has been shown.
    QString EnsureTriviaSetsFolder();

    std::array<QList<MenuHandler>, kMenuCommandCountVLX> mMenuHandlers;
    // True while PerformAlmostQuit closes the windows.
    bool mQuitting = false;
};

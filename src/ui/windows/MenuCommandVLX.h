#pragma once

#include <QtCore/QLatin1StringView>
#include <QtCore/QStringView>

#include <array>
#include <cstddef>
#include <optional>

// Every menu and item of the program's menu bar, in bar order. Handlers and
// enabling take these ids, so a misspelt command does not compile; the
// table below gives each id its item name, text, shortcut, kind and
// automatic enabling, and the menu bar is built from it.
enum class MenuCommandVLX {
    FileMenu,
    FileClose,
    UntitledSeparator5,
    FileSave,
    UntitledSeparator,
    FileQuit,

    EditMenu,
    EditUndo,
    UntitledMenu1,
    EditCut,
    EditCopy,
    EditPaste,
    EditClear,
    EditSelectAll,
    UntitledSeparator2,
    EditSpeech,
    SpeechStartSpeaking,
    SpeechStopSpeaking,
    UntitledMenu0,
    EditPreferences,
    EditSpecialCharactersCarbon,

    ViewMenu,
    ViewCustomizeToolbar,
    ViewHideShowToolbar,

    GameMenu,
    FileNewGame,
    UntitledSeparator3,
    GameNewTriviaSet,
    GameOpenTriviaSet,
    GameRevealSetsonDisk,

    WindowMenu,
    WindowMinimize,
    WindowZoom,
    UntitledSeparator0,
    WindowBringAlltoFront,
    UntitledSeparator1,
    WindowArray,

    HelpMenu,
    HelpHelp,
    UntitledSeparator4,
    HelpReleaseNotes,
    HelpReportaBug,
    OfficialHelpDivider,
    HelpAbout,
    HelpDivider,
    HelpCheckforUpdates,
    OfficialEndHelpDivider,
};

// Where an item shows on the Mac; here every kind shows where it is placed.
enum class MenuItemKindVLX { MenuItem, QuitMenuItem, PrefsMenuItem, AppleMenuItem };

// What a row builds: a menu of the bar, a submenu inside a menu, an item
// (a text of "-" makes it a separator), or the template of an item array
// whose further elements are added at run time (the Window menu's list).
enum class MenuRowShapeVLX { Menu, Submenu, Item, ItemArray };

struct MenuCommandRowVLX
{
    MenuCommandVLX id;
    QLatin1StringView name;
    MenuRowShapeVLX shape;
    // The menu or submenu that holds the row; a menu names itself.
    MenuCommandVLX parent;
    MenuItemKindVLX kind;
    const char* text;
    // Qt's portable text form ("Ctrl+Shift+N"); empty: none.
    const char* shortcut;
    bool autoEnable;
    // False: the item has no counterpart on this platform and is left out
    // of the bar, so the item accessor finds nothing.
    bool present;
};

namespace MenuCommandTableVLX {

using enum MenuCommandVLX;
using enum MenuRowShapeVLX;
using enum MenuItemKindVLX;

// clang-format off
inline constexpr std::array kRows = {
    MenuCommandRowVLX{FileMenu, QLatin1StringView("FileMenu"), Menu, FileMenu, MenuItem, "&File", "", true, true},
    MenuCommandRowVLX{FileClose, QLatin1StringView("FileClose"), Item, FileMenu, MenuItem, "Close", "Ctrl+W", false, true},
    MenuCommandRowVLX{UntitledSeparator5, QLatin1StringView("UntitledSeparator5"), Item, FileMenu, MenuItem, "-", "", true, true},
    MenuCommandRowVLX{FileSave, QLatin1StringView("FileSave"), Item, FileMenu, MenuItem, "Save", "Ctrl+S", false, true},
    MenuCommandRowVLX{UntitledSeparator, QLatin1StringView("UntitledSeparator"), Item, FileMenu, MenuItem, "-", "", true, true},
    MenuCommandRowVLX{FileQuit, QLatin1StringView("FileQuit"), Item, FileMenu, QuitMenuItem, "&Quit", "Ctrl+Q", true, true},

    MenuCommandRowVLX{EditMenu, QLatin1StringView("EditMenu"), Menu, EditMenu, MenuItem, "&Edit", "", true, true},
    MenuCommandRowVLX{EditUndo, QLatin1StringView("EditUndo"), Item, EditMenu, MenuItem, "&Undo", "Ctrl+Z", true, true},
    MenuCommandRowVLX{UntitledMenu1, QLatin1StringView("UntitledMenu1"), Item, EditMenu, MenuItem, "-", "", true, true},
    MenuCommandRowVLX{EditCut, QLatin1StringView("EditCut"), Item, EditMenu, MenuItem, "Cu&t", "Ctrl+X", true, true},
    MenuCommandRowVLX{EditCopy, QLatin1StringView("EditCopy"), Item, EditMenu, MenuItem, "&Copy", "Ctrl+C", true, true},
    MenuCommandRowVLX{EditPaste, QLatin1StringView("EditPaste"), Item, EditMenu, MenuItem, "&Paste", "Ctrl+V", true, true},
    MenuCommandRowVLX{EditClear, QLatin1StringView("EditClear"), Item, EditMenu, MenuItem, "&Delete", "", true, true},
    MenuCommandRowVLX{EditSelectAll, QLatin1StringView("EditSelectAll"), Item, EditMenu, MenuItem, "Select &All", "Ctrl+A", true, true},
    MenuCommandRowVLX{UntitledSeparator2, QLatin1StringView("UntitledSeparator2"), Item, EditMenu, MenuItem, "-", "", true, true},
    MenuCommandRowVLX{EditSpeech, QLatin1StringView("EditSpeech"), Submenu, EditMenu, MenuItem, "Speech", "", false, true},
    MenuCommandRowVLX{SpeechStartSpeaking, QLatin1StringView("SpeechStartSpeaking"), Item, EditSpeech, MenuItem, "Start Speaking", "", false, true},
    MenuCommandRowVLX{SpeechStopSpeaking, QLatin1StringView("SpeechStopSpeaking"), Item, EditSpeech, MenuItem, "Stop Speaking", "", false, true},
    MenuCommandRowVLX{UntitledMenu0, QLatin1StringView("UntitledMenu0"), Item, EditMenu, MenuItem, "-", "", true, true},
    MenuCommandRowVLX{EditPreferences, QLatin1StringView("EditPreferences"), Item, EditMenu, PrefsMenuItem, "Preferences...", "Ctrl+,", false, true},
    // Opens the Mac's character palette, which has no counterpart here.
    MenuCommandRowVLX{EditSpecialCharactersCarbon, QLatin1StringView("EditSpecialCharactersCarbon"), Item, EditMenu, MenuItem, "Special Characters...", "", false, true},

    MenuCommandRowVLX{ViewMenu, QLatin1StringView("ViewMenu"), Menu, ViewMenu, MenuItem, "View", "", true, true},
    MenuCommandRowVLX{ViewCustomizeToolbar, QLatin1StringView("ViewCustomizeToolbar"), Item, ViewMenu, MenuItem, "Customize Toolbar...", "", false, true},
    MenuCommandRowVLX{ViewHideShowToolbar, QLatin1StringView("ViewHideShowToolbar"), Item, ViewMenu, MenuItem, "Show Toolbar", "Ctrl+|", false, true},

    MenuCommandRowVLX{GameMenu, QLatin1StringView("GameMenu"), Menu, GameMenu, MenuItem, "Game", "", true, true},
    MenuCommandRowVLX{FileNewGame, QLatin1StringView("FileNewGame"), Item, GameMenu, MenuItem, "New Game", "Ctrl+N", false, true},
    MenuCommandRowVLX{UntitledSeparator3, QLatin1StringView("UntitledSeparator3"), Item, GameMenu, MenuItem, "-", "", true, true},
    MenuCommandRowVLX{GameNewTriviaSet, QLatin1StringView("GameNewTriviaSet"), Item, GameMenu, MenuItem, "New Trivia Set...", "Ctrl+Shift+N", false, true},
    MenuCommandRowVLX{GameOpenTriviaSet, QLatin1StringView("GameOpenTriviaSet"), Item, GameMenu, MenuItem, "Open Trivia Set...", "Ctrl+Shift+O", false, true},
    MenuCommandRowVLX{GameRevealSetsonDisk, QLatin1StringView("GameRevealSetsonDisk"), Item, GameMenu, MenuItem, "Reveal Sets on Disk", "", false, true},

    MenuCommandRowVLX{WindowMenu, QLatin1StringView("WindowMenu"), Menu, WindowMenu, MenuItem, "Window", "", true, true},
    MenuCommandRowVLX{WindowMinimize, QLatin1StringView("WindowMinimize"), Item, WindowMenu, MenuItem, "Minimize", "Ctrl+M", false, true},
    MenuCommandRowVLX{WindowZoom, QLatin1StringView("WindowZoom"), Item, WindowMenu, MenuItem, "Zoom", "", false, true},
    MenuCommandRowVLX{UntitledSeparator0, QLatin1StringView("UntitledSeparator0"), Item, WindowMenu, MenuItem, "-", "", false, true},
    MenuCommandRowVLX{WindowBringAlltoFront, QLatin1StringView("WindowBringAlltoFront"), Item, WindowMenu, MenuItem, "Bring All to Front", "", false, true},
    MenuCommandRowVLX{UntitledSeparator1, QLatin1StringView("UntitledSeparator1"), Item, WindowMenu, MenuItem, "-", "", false, true},
    MenuCommandRowVLX{WindowArray, QLatin1StringView("WindowArray"), ItemArray, WindowMenu, MenuItem, "", "", false, true},

    MenuCommandRowVLX{HelpMenu, QLatin1StringView("HelpMenu"), Menu, HelpMenu, MenuItem, "Help", "", true, true},
    MenuCommandRowVLX{HelpHelp, QLatin1StringView("HelpHelp"), Item, HelpMenu, MenuItem, "Cantrelo Help", "Ctrl+?", false, true},
    MenuCommandRowVLX{UntitledSeparator4, QLatin1StringView("UntitledSeparator4"), Item, HelpMenu, MenuItem, "-", "", true, true},
    MenuCommandRowVLX{HelpReleaseNotes, QLatin1StringView("HelpReleaseNotes"), Item, HelpMenu, MenuItem, "Release Notes", "", false, true},
    MenuCommandRowVLX{HelpReportaBug, QLatin1StringView("HelpReportaBug"), Item, HelpMenu, MenuItem, "Report a Bug...", "", false, true},
    MenuCommandRowVLX{OfficialHelpDivider, QLatin1StringView("OfficialHelpDivider"), Item, HelpMenu, MenuItem, "-", "", true, true},
    MenuCommandRowVLX{HelpAbout, QLatin1StringView("HelpAbout"), Item, HelpMenu, AppleMenuItem, "About Cantrelo", "", false, true},
    MenuCommandRowVLX{HelpDivider, QLatin1StringView("HelpDivider"), Item, HelpMenu, AppleMenuItem, "-", "", true, true},
    MenuCommandRowVLX{HelpCheckforUpdates, QLatin1StringView("HelpCheckforUpdates"), Item, HelpMenu, AppleMenuItem, "Check for Updates", "", false, true},
    MenuCommandRowVLX{OfficialEndHelpDivider, QLatin1StringView("OfficialEndHelpDivider"), Item, HelpMenu, AppleMenuItem, "-", "", false, true},
};
// clang-format on

// Row i describes id i, so every id has exactly one row and lookup is an index.
constexpr bool RowsFollowTheIds()
{
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (static_cast<std::size_t>(kRows[i].id) != i)
            return false;
    }
    return static_cast<std::size_t>(OfficialEndHelpDivider) + 1 == kRows.size();
}
static_assert(RowsFollowTheIds(), "the menu command table must list every id once, in enum order");

} // namespace MenuCommandTableVLX

inline constexpr std::size_t kMenuCommandCountVLX = MenuCommandTableVLX::kRows.size();

constexpr const MenuCommandRowVLX& MenuCommandRowOfVLX(MenuCommandVLX id)
{
    return MenuCommandTableVLX::kRows[static_cast<std::size_t>(id)];
}

// The item name of a command ("FileClose"), and back; an unknown name gives none.
constexpr QLatin1StringView MenuCommandNameVLX(MenuCommandVLX id)
{
    return MenuCommandRowOfVLX(id).name;
}
std::optional<MenuCommandVLX> MenuCommandFromNameVLX(QStringView name);

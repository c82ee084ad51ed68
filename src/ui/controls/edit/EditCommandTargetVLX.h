#pragma once

#include "ui/windows/MenuCommandVLX.h"
#include "ui/windows/UndoResettableVLX.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

class QWidget;

// The commands of the Edit menu and its Speech submenu that the editing
// controls answer, named after their menu items.
enum class EditCommandVLX {
    EditUndo,
    EditCut,
    EditCopy,
    EditPaste,
    EditClear,
    EditSelectAll,
    SpeechStartSpeaking,
    SpeechStopSpeaking,
};

// The menu item of a command, and back; an item that is no edit command
// gives none.
MenuCommandVLX MenuCommandOfEditVLX(EditCommandVLX command);
std::optional<EditCommandVLX> EditCommandOfMenuVLX(MenuCommandVLX item);

// The menu item name of a command ("EditUndo", ...), and back; an unknown
// name gives no command.
QString EditCommandNameVLX(EditCommandVLX command);
std::optional<EditCommandVLX> EditCommandFromNameVLX(QStringView itemName);

// Which commands an editing control offers in its present state. The Edit
// menu and the control's contextual menu enable their items from it.
struct EditAvailabilityVLX
{
    bool undo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool clear = false;
    bool selectAll = false;
    bool startSpeaking = false;
    bool stopSpeaking = true;
    // False leaves the Undo item out of the contextual menu altogether.
    bool offersUndo = true;

    bool Enabled(EditCommandVLX command) const;
};

// What the application's Edit menu needs of the focused editing control: the
// enabled state of each command and running a command. The menu asks the
// target of the focus widget (ForWidget) before it opens and when an item is
// chosen. Windows and panels clear the history through ResetHistory after
// they have loaded their texts (their ResetUndo).
class EditCommandTargetVLX : public UndoResettableVLX
{
public:
    virtual ~EditCommandTargetVLX();

    virtual EditAvailabilityVLX CurrentEditAvailability() const = 0;
    // Runs the command; true when the control handled it, also when the
    // command's condition was not met and nothing changed.
    virtual bool RunEditCommand(EditCommandVLX command) = 0;
    bool IsEditCommandEnabled(EditCommandVLX command) const;

    // The editing control that owns the widget (the widget itself, or the
    // nearest parent that is one, as for the line edit inside a combo box);
    // null when there is none.
    static EditCommandTargetVLX* ForWidget(QWidget* widget);
};

#pragma once

#include "ui/controls/edit/EditCommandTargetVLX.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// The contextual menu of edit commands shared by the editing controls: Undo,
// Cut, Copy, Paste, Delete, Select All and a Speech submenu, enabled from the
// control's availability. Each item carries its tag as the action's data.
namespace EditContextMenuVLX {

// Appends an item with the text, tag and enabled state; returns it.
QAction* AppendVLX(QMenu& menu, const QString& text, const QVariant& tag, bool enabled);

// Fills menu with the edit commands. With tagged True each item's tag is its
// text (the action word), otherwise an empty text.
void Populate(QMenu& menu, const EditAvailabilityVLX& available, bool tagged = true);

// The command that an action word names ("Undo", "Cut", ... "Stop Speaking").
std::optional<EditCommandVLX> CommandFromAction(const QString& action);

// Runs on target the command that an action word names; any other word does
// nothing.
void RunAction(EditCommandTargetVLX& target, const QString& action);

// Pops up owner's contextual menu at globalPos, filled by populate; the item
// chosen goes to choose. The menu deletes itself when it closes.
void PopUp(QWidget& owner, const QPoint& globalPos, const std::function<void(QMenu&)>& populate,
    const std::function<void(QAction*)>& choose);

// True when the clipboard holds text.
bool ClipboardHasText();
QString ClipboardText();
void SetClipboardText(const QString& text);

} // namespace EditContextMenuVLX

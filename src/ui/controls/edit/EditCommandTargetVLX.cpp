/*
 * Maps each edit command to its menu item and back through one shared table, so a command's name
 * is its menu item's name. EditAvailabilityVLX answers per-command enabled queries from its flags.
 * ForWidget finds the editing control that answers the Edit menu for a focused widget by walking
 * up its parents.
 */
#include "ui/controls/edit/EditCommandTargetVLX.h"

#include <QtWidgets/QWidget>

#include <array>
#include <utility>

namespace {

// This is the one table both directions search. Each of the eight commands appears once, so
// MenuCommandOfEditVLX finds every enum value, and EditCommandOfMenuVLX gives none for any other
// menu item.
constexpr std::array<std::pair<EditCommandVLX, MenuCommandVLX>, 8> kEditCommandItems{{
    {EditCommandVLX::EditUndo, MenuCommandVLX::EditUndo},
    {EditCommandVLX::EditCut, MenuCommandVLX::EditCut},
    {EditCommandVLX::EditCopy, MenuCommandVLX::EditCopy},
    {EditCommandVLX::EditPaste, MenuCommandVLX::EditPaste},
    {EditCommandVLX::EditClear, MenuCommandVLX::EditClear},
    {EditCommandVLX::EditSelectAll, MenuCommandVLX::EditSelectAll},
    {EditCommandVLX::SpeechStartSpeaking, MenuCommandVLX::SpeechStartSpeaking},
    {EditCommandVLX::SpeechStopSpeaking, MenuCommandVLX::SpeechStopSpeaking},
}};

} // namespace

MenuCommandVLX MenuCommandOfEditVLX(EditCommandVLX command)
{
    for (const auto& [edit, item] : kEditCommandItems) {
        if (edit == command)
            return item;
    }
    // Reached only for a value outside the enum's eight. The return after it still gives a defined
    // item.
    Q_UNREACHABLE();
    return MenuCommandVLX::EditUndo;
}

std::optional<EditCommandVLX> EditCommandOfMenuVLX(MenuCommandVLX item)
{
    for (const auto& [edit, menuItem] : kEditCommandItems) {
        if (menuItem == item)
            return edit;
    }
    return std::nullopt;
}

QString EditCommandNameVLX(EditCommandVLX command)
{
    return MenuCommandNameVLX(MenuCommandOfEditVLX(command));
}

std::optional<EditCommandVLX> EditCommandFromNameVLX(QStringView itemName)
{
    const std::optional<MenuCommandVLX> item = MenuCommandFromNameVLX(itemName);
    // A name goes through the menu names first: "EditUndo" becomes MenuCommandVLX::EditUndo and
    // then EditCommandVLX::EditUndo. A menu name that is no edit command gives none.
    return item ? EditCommandOfMenuVLX(*item) : std::nullopt;
}

bool EditAvailabilityVLX::Enabled(EditCommandVLX command) const
{
    switch (command) {
    case EditCommandVLX::EditUndo:
        return undo;
    case EditCommandVLX::EditCut:
        return cut;
    case EditCommandVLX::EditCopy:
        return copy;
    case EditCommandVLX::EditPaste:
        return paste;
    case EditCommandVLX::EditClear:
        return clear;
    case EditCommandVLX::EditSelectAll:
        return selectAll;
    case EditCommandVLX::SpeechStartSpeaking:
        return startSpeaking;
    case EditCommandVLX::SpeechStopSpeaking:
        return stopSpeaking;
    }
    // Only a value outside the enum's eight gets here, and it counts as disabled.
    return false;
}

EditCommandTargetVLX::~EditCommandTargetVLX() = default;

bool EditCommandTargetVLX::IsEditCommandEnabled(EditCommandVLX command) const
{
    return CurrentEditAvailability().Enabled(command);
}

EditCommandTargetVLX* EditCommandTargetVLX::ForWidget(QWidget* widget)
{
    // The walk stops at the widget's own window, so a control in another window is never the
    // target. A line edit inside a combo box resolves to the combo box when that is the target.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* target = dynamic_cast<EditCommandTargetVLX*>(w))
            return target;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

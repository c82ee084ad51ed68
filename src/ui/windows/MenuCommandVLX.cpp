/*
 * Finds the command whose item name matches, by scanning the command table.
 */
#include "ui/windows/MenuCommandVLX.h"

std::optional<MenuCommandVLX> MenuCommandFromNameVLX(QStringView name)
{
    for (const MenuCommandRowVLX& row : MenuCommandTableVLX::kRows) {
        if (name == row.name)
            return row.id;
    }
    return std::nullopt;
}

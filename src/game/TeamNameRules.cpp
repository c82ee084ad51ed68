/*
 * Checks team names in a fixed order. A name that is empty once trimmed fails first, then a name
 * that matches an earlier one regardless of case. CheckNames applies these checks to each name
 * against the names already accepted.
 */
#include "game/TeamNameRules.h"

namespace TeamNameRules {

std::optional<GameSetupMessages::Message> CheckNewName(const QString& name, const QStringList& existing)
{
    if (name.trimmed().isEmpty())
        return GameSetupMessages::Message::TeamNameMissing;
    // The untrimmed name is compared here, so "Reds" and "Reds " count as different names.
    if (existing.contains(name, Qt::CaseInsensitive))
        return GameSetupMessages::Message::TeamNamesNotUnique;
    return std::nullopt;
}

std::optional<GameSetupMessages::Message> CheckNames(const QStringList& names)
{
    QStringList accepted;
    for (const QString& name : names) {
        if (const auto fault = CheckNewName(name, accepted))
            return fault;
        // The first fault returns at once, so the names after it are never checked.
        accepted.append(name);
    }
    return std::nullopt;
}

} // namespace TeamNameRules

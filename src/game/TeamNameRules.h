#pragma once

#include "game/GameSetupMessages.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The rules that team names obey: every team has a name (blanks alone are
// none: they would show as ": 0" in the ticker), and no two teams
// have names that differ only in letter case (the engine finds a team by its
// name, so a second team of the same name could never be credited).
namespace TeamNameRules {

// The fault of the first name that breaks a rule, in order; none when all
// pass.
std::optional<GameSetupMessages::Message> CheckNames(const QStringList& names);

// The fault of a name that is to join the existing teams.
std::optional<GameSetupMessages::Message> CheckNewName(const QString& name, const QStringList& existing);

} // namespace TeamNameRules

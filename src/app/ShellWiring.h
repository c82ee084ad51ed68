#pragma once

// Installs the subsystems that the shell reaches through ShellServices. Each
// subsystem, once it is part of the program, adds its hooks here.
namespace ShellWiring {

void Install();

} // namespace ShellWiring

#include "app/ShellWiring.h"

#include "app/ShellServices.h"

namespace ShellWiring {

void Install()
{
    // No other subsystem is wired in yet: the shell's defaults apply (a
    // stand-in New Game window, the first-run step counted as completed).
    [[maybe_unused]] ShellServices::Hooks& hooks = ShellServices::Get();
}

} // namespace ShellWiring

/*
 * Keeps a single Hooks record for the process, made on first use.
 */
#include "app/ShellServices.h"

namespace ShellServices {

Hooks& Get()
{
    static Hooks hooks;
    return hooks;
}

} // namespace ShellServices

/*
 * Reads the kernel's interface lists through the POSIX calls, freeing each list before returning.
 * A failed listing gives 0 or false.
 */
#include "platform/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace NetworkInterfaces {

int Count()
{
    struct if_nameindex* const interfaces = ::if_nameindex();
    if (!interfaces)
        return 0;
    int count = 0;
    // The array ends with an entry whose index is 0.
    while (interfaces[count].if_index != 0)
        ++count;
    ::if_freenameindex(interfaces);
    return count;
}

// getifaddrs gives one entry for every interface and address, each with its
// interface's flags.
bool AnyUpAndRunning()
{
    struct ifaddrs* entries = nullptr;
    if (::getifaddrs(&entries) != 0)
        return false;
    bool found = false;
    // The scan stops at the first non-loopback entry that is both up and running.
    for (const struct ifaddrs* entry = entries; entry && !found; entry = entry->ifa_next) {
        const unsigned int flags = entry->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(entries);
    return found;
}

} // namespace NetworkInterfaces

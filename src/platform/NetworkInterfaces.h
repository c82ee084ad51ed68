#pragma once

// The machine's network interfaces as the kernel lists them, read without Qt
// Network.
namespace NetworkInterfaces {

// How many interfaces there are, loopback included; 0 when they cannot be
// listed.
int Count();

// Whether an interface other than loopback is up and running.
bool AnyUpAndRunning();

} // namespace NetworkInterfaces

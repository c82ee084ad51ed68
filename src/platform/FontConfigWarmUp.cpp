/*
 * Runs FcInit on a thread kept in a function-local static; Start launches it only when none is
 * joinable, and Wait joins it.
 */
#include "platform/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace FontConfigWarmUp {

namespace {

std::thread& Worker()
{
    static std::thread worker;
    return worker;
}

} // namespace

void Start()
{
    if (!Worker().joinable())
        Worker() = std::thread([] { FcInit(); });
}

void Wait()
{
    if (Worker().joinable())
        Worker().join();
}

} // namespace FontConfigWarmUp

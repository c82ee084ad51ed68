/*
 * Prepares every started-shell test by installing the program's services, running start-up, and
 * then forgetting its messages.
 */
#include "StartedShellFixture.h"

#include "app/Startup.h"

void StartedShellFixture::SetUp()
{
    ShellFixture::SetUp();
    InstallProgramServices();
    ASSERT_TRUE(Startup::LoadEssentials());
    ASSERT_TRUE(Startup::StandardInitialize(true, true));
    messages.clear();
}

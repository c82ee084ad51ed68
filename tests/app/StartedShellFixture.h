#pragma once

#include "ShellFixture.h"

// The shell fixture with the program's own services installed and the start
// routine run (essentials loaded, standard start-up done, the New Game window
// shown), the messages it recorded on the way forgotten.
class StartedShellFixture : public ShellFixture
{
protected:
    void SetUp() override;
};

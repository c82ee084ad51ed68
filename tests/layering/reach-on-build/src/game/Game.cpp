/*
 * Returns twice gameValue, taken from the header under the game include root.
 */
#include "game/Game.h"

int gameTwice()
{
    return 2 * gameValue();
}

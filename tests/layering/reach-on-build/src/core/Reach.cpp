/*
 * Adds QWidget's size to gameValue, reaching the game header by relative path.
 */
#include "../game/Game.h"
#include <QtWidgets/QWidget>

int reachedValue()
{
    return gameValue() + static_cast<int>(sizeof(QWidget));
}

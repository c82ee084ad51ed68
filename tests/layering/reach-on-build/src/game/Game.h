/*
 * Defines gameValue inline in the header, so it returns 2 without a source.
 */
#pragma once

inline int gameValue()
{
    return 2;
}

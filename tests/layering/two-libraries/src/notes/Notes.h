#pragma once

// A folder of headers alone: a library made of it has nothing to build.
inline int noteValue()
{
    return 3;
}

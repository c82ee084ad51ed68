#pragma once

#include <cstdint>

// The bounds of a window or control: left, top, width and height.
struct AKRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    friend bool operator==(const AKRect&, const AKRect&) = default;
};

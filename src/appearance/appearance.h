// The look of the menu: colours, fonts, centring, offset and rainbow switch.
#pragma once

#include <cstdint>

struct Appearance {
    std::uint8_t rainbowOn;  // rainbow mode
};

extern Appearance appearance;

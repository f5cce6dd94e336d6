#pragma once
// The thirteen colours of the resistor colour code, on their own: the main
// window, the marking tools and the reading log all name a band by them. A
// header without the standard library's larger headers, so that Qt's
// meta-object compiler reads the windows' headers that include it.

#include <cstdint>

namespace quorbel::marking {

// Black..White carry their digit; Black..Gold are also the main window's
// swatch order in rows 1 to 4. Pink is the code's 10^-3, which the main
// window lacks.
enum class BandColour : std::uint8_t {
    Black,
    Brown,
    Red,
    Orange,
    Yellow,
    Green,
    Blue,
    Violet,
    Grey,
    White,
    Silver,
    Gold,
    Pink,
};
inline constexpr int kBandColourCount = 13;

} // namespace quorbel::marking

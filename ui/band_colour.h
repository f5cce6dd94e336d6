#pragma once
// The marking code's colour, declared for the windows' headers: Qt's meta-object
// compiler cannot read the standard headers that the marking core includes.

#include <cstdint>

namespace quorbel::marking {
enum class BandColour : std::uint8_t;
} // namespace quorbel::marking

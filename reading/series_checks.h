#pragma once
// The preferred-series checks as the reading flow calls them. A check writes
// its verdict into the warning line of the view it was made with.

#include <cstdint>

namespace quorbel::reading {

class SeriesChecks {
public:
    virtual ~SeriesChecks() = default;

    virtual void CheckE12(std::uint8_t digit1, std::uint8_t digit2) = 0;
    virtual void CheckE24(std::uint8_t digit1, std::uint8_t digit2) = 0;
    virtual void CheckE48(std::uint8_t digit1, std::uint8_t digit2, std::uint8_t digit3) = 0;
    // The E48 check was asked for on a reading with two significant digits.
    virtual void E48NeedsThreeDigits() = 0;
};

} // namespace quorbel::reading

/*
 * Works on decimal figures and a power of ten, with no floating point: the figures are padded with
 * zeros, the unit letter goes before, among or after them, and the tolerance letter comes last.
 */
#include "marking/rkm.h"

#include "marking/colour_code.h"

#include <algorithm>
#include <array>

namespace quorbel::marking {

std::string rkmText(Ohms value, int figures, std::optional<Tolerance> tolerance)
{
    if (value.micro <= 0) {
        return {};
    }
    const Significand s = significand(value);
    std::string digits = std::to_string(s.digits);
    const int needed = static_cast<int>(digits.size());
    const int count = std::max({figures, 2, needed});
    digits.append(static_cast<std::size_t>(count - needed), '0');
    // Padding lowers the exponent by as much as it lengthens the figures, so the magnitude does
    // not depend on count: 4,7 кОм gives 3 with two figures or with four.
    const int magnitude = s.exponent - (count - needed) + count - 1; // power of ten of the first figure

    static constexpr std::array<char, 5> kLetters{'R', 'K', 'M', 'G', 'T'};
    const int unit = std::clamp(magnitude < 0 ? 0 : magnitude / 3, 0, 4);
    // 47 кОм has magnitude 4, unit 1 and whole 2: "47K". 0,047 Ом has magnitude -2 and whole -1,
    // so one zero follows the letter: "R047".
    const int whole = magnitude - (3 * unit) + 1; // figures before the letter
    std::string text;
    if (whole <= 0) {
        text = std::string(1, kLetters[0]) + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    } else if (whole >= count) {
        text = digits + std::string(static_cast<std::size_t>(whole - count), '0') +
               kLetters[static_cast<std::size_t>(unit)];
    } else {
        text = digits.substr(0, static_cast<std::size_t>(whole)) + kLetters[static_cast<std::size_t>(unit)] +
               digits.substr(static_cast<std::size_t>(whole));
    }
    if (tolerance) {
        if (const std::optional<char> letter = toleranceLetter(*tolerance)) {
            text += *letter;
        }
    }
    return text;
}

} // namespace quorbel::marking

#pragma once
// The resistor colour code of IEC 60062:2016 as the marking tools read and
// write it: for each of the thirteen colours its digit, multiplier, tolerance
// and temperature coefficient. Where the main window's own tables and the
// standard differ, a colour means what it means in the main window (the two
// overrides below). The main window's palette takes its meanings from here.
//
// Colour names: read in Russian or English, any case, ё or е; written in
// lower case ("черный", "серебряный", "розовый" for pink), which the main
// window's tooltips write with a capital.

#include "marking/band_colour.h"
#include "marking/ohms.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel::marking {

// Where the program reads a colour otherwise than IEC 60062:2016: as the main
// window does, so that a reading is the same in every window. Grey as a
// tolerance is ±0,05 % (the standard: ±0,01 %, kGreyToleranceIec); white as a
// temperature coefficient is 1 ppm/K like grey (the standard gives white none).
inline constexpr Tolerance kGreyTolerance{5};
inline constexpr int kWhiteTcrPpm = 1;

struct ColourCode {
    BandColour colour;
    std::string_view name;       // lower case, as written out
    std::optional<int> digit;    // 0..9
    std::optional<int> exponent; // power of ten of the multiplier, -3..9
    std::optional<Tolerance> tolerance;
    std::optional<int> tcrPpm; // temperature coefficient, ppm/K
};

inline constexpr std::array<ColourCode, kBandColourCount> kColourCode{{
    {BandColour::Black, "черный", 0, 0, std::nullopt, 250},
    {BandColour::Brown, "коричневый", 1, 1, Tolerance{100}, 100},
    {BandColour::Red, "красный", 2, 2, Tolerance{200}, 50},
    {BandColour::Orange, "оранжевый", 3, 3, Tolerance{5}, 15},
    {BandColour::Yellow, "желтый", 4, 4, Tolerance{2}, 25},
    {BandColour::Green, "зеленый", 5, 5, Tolerance{50}, 20},
    {BandColour::Blue, "синий", 6, 6, Tolerance{25}, 10},
    {BandColour::Violet, "фиолетовый", 7, 7, Tolerance{10}, 5},
    {BandColour::Grey, "серый", 8, 8, kGreyTolerance, 1},
    {BandColour::White, "белый", 9, 9, std::nullopt, kWhiteTcrPpm},
    {BandColour::Silver, "серебряный", std::nullopt, -2, Tolerance{1000}, std::nullopt},
    {BandColour::Gold, "золотой", std::nullopt, -1, Tolerance{500}, std::nullopt},
    {BandColour::Pink, "розовый", std::nullopt, -3, std::nullopt, std::nullopt},
}};

// The tolerance of a reading without a tolerance band (three bands).
inline constexpr Tolerance kNoBandTolerance{2000};
// Grey as a tolerance in IEC 60062:2016, where the main window says ±0,05 %.
inline constexpr Tolerance kGreyToleranceIec{1};

[[nodiscard]] constexpr const ColourCode& code(BandColour colour)
{
    return kColourCode[static_cast<std::size_t>(colour)];
}
[[nodiscard]] constexpr std::string_view colourName(BandColour colour)
{
    return code(colour).name;
}

// "коричневый", "Brown", "ЧЁРНЫЙ", "серебристый", "gray", "purple"...; none
// for a word that names no colour.
[[nodiscard]] std::optional<BandColour> parseColourName(std::string_view word);

// The colour whose tolerance band means tolerance; none where no colour does
// (±20 % is the absence of a band).
[[nodiscard]] std::optional<BandColour> toleranceColour(Tolerance tolerance);
// The colour whose TCR band means ppm; white and grey both mean 1: grey is given.
[[nodiscard]] std::optional<BandColour> tcrColour(int ppm);
// The main window's TCR text: "TKC = 50 ppm/C" (Latin T, K, C).
[[nodiscard]] std::string tcrText(int ppm);
// IEC 60062 letter of a tolerance for RKM codes (F ±1 %, J ±5 %...); none
// where the code has no letter.
[[nodiscard]] std::optional<char> toleranceLetter(Tolerance tolerance);

} // namespace quorbel::marking

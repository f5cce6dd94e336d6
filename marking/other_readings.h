#pragma once
// The other readings of a band sequence, against the classic misreadings: the
// resistor read from the wrong end, or one colour taken for a neighbour
// (orange/yellow, brown/red, red/orange, blue/violet, grey/silver, grey/white,
// gold/yellow, black/brown). For each: value, tolerance, the series it belongs
// to and whether it is a preferred value of the series its tolerance calls for.
//
// Order: the reading as entered first, then the readings that land on a
// preferred value, then the rest; within each group, the reversed reading
// before the swaps, swaps by band from the left and then by the order of the
// pairs above. A sequence reached two ways is listed once.

#include "marking/bands.h"
#include "marking/colour_code.h"
#include "marking/outcome.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quorbel::marking {

// The colours easily taken for one another, both ways.
inline constexpr std::array<std::pair<BandColour, BandColour>, 8> kLookAlikes{{
    {BandColour::Orange, BandColour::Yellow},
    {BandColour::Brown, BandColour::Red},
    {BandColour::Red, BandColour::Orange},
    {BandColour::Blue, BandColour::Violet},
    {BandColour::Grey, BandColour::Silver},
    {BandColour::Grey, BandColour::White},
    {BandColour::Gold, BandColour::Yellow},
    {BandColour::Black, BandColour::Brown},
}};

enum class ReadingKind : std::uint8_t { AsEntered, Reversed, Swapped, ReversedSwapped };

struct OtherReading {
    BandReading reading;
    ReadingKind kind = ReadingKind::AsEntered;
    int swappedBand = 0;                        // 1-based band of the swap, in the order of `reading.bands`; 0: none
    BandColour swappedFrom = BandColour::Black; // the colour as entered (or reversed) at that band
    unsigned seriesMask = 0;                    // as marking/series.h seriesMask
    bool preferred = false;                     // a preferred value of the series its tolerance calls for
};

// Refused as decodeBands refuses: the entered reading must be a reading.
[[nodiscard]] Outcome<std::vector<OtherReading>> otherReadings(std::span<const BandColour> bands);

// "как введено", "с другого конца", "полоса 2: красный вместо коричневого",
// "с другого конца, полоса 1: ...".
[[nodiscard]] std::string readingKindText(const OtherReading& reading);
// One line of the list: bands, value and tolerance, series, verdict, how it
// was reached.
[[nodiscard]] std::string otherReadingLine(const OtherReading& reading, std::string_view decimalSeparator);

} // namespace quorbel::marking

#pragma once
// The other readings of a band sequence, against the classic misreadings: the
// resistor read from the wrong end, or one colour taken for a neighbour
// (orange/yellow, brown/red, red/orange, blue/violet, grey/silver, grey/white,
// gold/yellow, black/brown). For each: value, tolerance, the series it belongs
// to and whether it is a preferred value of the series its tolerance calls for.
//
// Which end: a verdict from the code alone. A reading is possible when its
// bands are a code (a digit colour first and not black, a tolerance colour in
// the tolerance place, a TCR colour in the TCR place); a possible reading is
// doubtful when its value is no value of the series its tolerance calls for,
// when it lies above 1 ГОм (no colour-coded part is made that large), or when
// its TCR band is white (which IEC 60062 gives no TCR). Of the two ends, the
// one possible reading, or the one possible reading within the values made
// with bands (not above 1 ГОм), or the one possible reading without doubts,
// is the likely one; when both ends are possible, both within or both above
// 1 ГОм, and equally free of doubts, or both doubtful, the colours cannot tell.
//
// Order of the list: the likely reading first (when the colours cannot tell,
// both ends, as entered first), then those within the values made before
// those above them, then by fewest doubts, a reading of either end
// before a swap, the likely end's swaps before the other's; ties keep the
// reading as entered, the reversed one, then swaps by band from the left and
// by the order of the pairs above. A sequence reached two ways is listed once.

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
    unsigned doubts = 0;                        // Doubt bits
};

enum class Doubt : unsigned {
    NotInSeries = 1U << 0, // not a value of the series its tolerance calls for
    AboveRange = 1U << 1,  // above kLargestColourCoded
    WhiteTcr = 1U << 2,    // a white TCR band
};
// The largest value made with colour bands.
inline constexpr Ohms kLargestColourCoded = Ohms::fromMicro(1'000'000'000'000'000);

enum class Verdict : std::uint8_t {
    Likely,      // list.front() is the likely reading, the bands as entered
    TurnedRound, // list.front() is the likely reading, from the other end
    CannotTell,  // list[0] as entered and list[1] from the other end are alike
};

struct Readings {
    Verdict verdict = Verdict::Likely;
    std::vector<OtherReading> list;
    std::string otherEndRefused; // why the end not taken is no reading; empty when it is one
};

// Refused when neither end is a reading, with the message for the bands as entered.
[[nodiscard]] Outcome<Readings> readingsOf(std::span<const BandColour> bands);
// readingsOf's list.
[[nodiscard]] Outcome<std::vector<OtherReading>> otherReadings(std::span<const BandColour> bands);

// "Скорее всего: <bands> = <answer> (<why>)" or "По цветам не различить:
// <answer> или <answer> (<why>). <what to look at on the part>".
[[nodiscard]] std::string verdictLine(const Readings& readings, std::string_view decimalSeparator);
// "маловероятно: 1,15 ГОм больше 1 ГОм ..."; empty for a reading without doubts.
[[nodiscard]] std::string doubtText(const OtherReading& reading, std::string_view decimalSeparator);
// The verdict, one line per reading, and the grey tolerance note where it applies.
[[nodiscard]] std::vector<std::string> readingsLines(const Readings& readings, std::string_view decimalSeparator);

// "как введено", "с другого конца", "полоса 2: красный вместо коричневого",
// "с другого конца, полоса 1: ...".
[[nodiscard]] std::string readingKindText(const OtherReading& reading);
// One line of the list: bands, value and tolerance, series, verdict, how it
// was reached.
[[nodiscard]] std::string otherReadingLine(const OtherReading& reading, std::string_view decimalSeparator);

} // namespace quorbel::marking

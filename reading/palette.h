#pragma once
// The main window's view of the colour code: how its twelve colours look
// (swatch colour, caption ink, tooltip), the five swatch rows that offer them,
// what an index means in each row (digit, power of ten, tolerance, temperature
// coefficient, taken from the colour code of marking/colour_code.h), the two
// layouts of row 5 and the resistor mock-up's layout for each band count.
//
// Constant data and pure lookups only; the band-selection flow consults it on
// every click, the answer on every result, the window when it lays out.

#include "marking/band_colour.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorbel::reading {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // The 32-bit 0x00BBGGRR form in which colours are stored.
    [[nodiscard]] constexpr std::uint32_t stored() const
    {
        return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8U) |
               (static_cast<std::uint32_t>(b) << 16U);
    }
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlankSlot{219, 219, 219};
inline constexpr Rgb kStartSlot{224, 220, 224};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// Text colour of a swatch's caption; Default is the label's ordinary text colour.
enum class CaptionInk : std::uint8_t { Cyan, Black, Default };

struct Colour {
    marking::BandColour id;
    Rgb background;
    CaptionInk ink;
    int column; // 0..11, the same in every row
};

inline constexpr std::array<Colour, 12> kColours{{
    {marking::BandColour::Black, {0, 0, 0}, CaptionInk::Cyan, 0},
    {marking::BandColour::Brown, {128, 0, 0}, CaptionInk::Cyan, 1},
    {marking::BandColour::Red, {255, 0, 0}, CaptionInk::Cyan, 2},
    {marking::BandColour::Orange, {255, 128, 0}, CaptionInk::Black, 3},
    {marking::BandColour::Yellow, {255, 255, 0}, CaptionInk::Black, 4},
    {marking::BandColour::Green, {0, 192, 0}, CaptionInk::Black, 5},
    {marking::BandColour::Blue, {0, 0, 192}, CaptionInk::Cyan, 6},
    {marking::BandColour::Violet, {255, 0, 255}, CaptionInk::Cyan, 7},
    {marking::BandColour::Grey, {149, 149, 149}, CaptionInk::Cyan, 8},
    {marking::BandColour::White, {255, 255, 255}, CaptionInk::Black, 9},
    {marking::BandColour::Silver, {192, 192, 192}, CaptionInk::Black, 10},
    {marking::BandColour::Gold, {255, 255, 192}, CaptionInk::Black, 11},
}};

// One of the twelve colours above; pink is none of the main window's.
[[nodiscard]] constexpr const Colour& colour(marking::BandColour id)
{
    return kColours.at(static_cast<std::size_t>(id));
}
// The swatch's tooltip: the colour's name with a capital, "Черный".
[[nodiscard]] std::string swatchName(marking::BandColour id);

inline constexpr int kRowCount = 5;
inline constexpr int kMaxIndex = 11; // row 4 has twelve swatches, 0..11

struct RowInfo {
    int firstIndex;
    int lastIndex;
    std::string_view heading;
};

inline constexpr std::array<RowInfo, kRowCount> kRows{{
    {1, 9, "Выберите цвет первой полосы"},
    {0, 9, "Выберите цвет второй полосы"},
    {0, 9, "Выберите цвет третьей полосы"},
    {0, 11, "Выберите цвет четвертой полосы"},
    {0, 10, "Выберите цвет пятой полосы"},
}};

inline constexpr std::string_view kRow5TcrHeading = "Выберите цвет шестой полосы";

// Row 5 lists its colours in an order of its own.
inline constexpr std::array<marking::BandColour, 11> kRow5Colours{
    marking::BandColour::Brown,  marking::BandColour::Red,    marking::BandColour::Green,  marking::BandColour::Blue,
    marking::BandColour::Violet, marking::BandColour::Grey,   marking::BandColour::Silver, marking::BandColour::Gold,
    marking::BandColour::Orange, marking::BandColour::Yellow, marking::BandColour::White,
};

[[nodiscard]] bool rowHasIndex(int row, int index);
// The colour of swatch (row, index); none where the row lacks the index.
[[nodiscard]] std::optional<marking::BandColour> colourAt(int row, int index);
// Caption ink of swatch (row, index): some swatches fall back to the default.
[[nodiscard]] CaptionInk captionInk(int row, int index);

// Multiplier row: the signed power of ten of each index, -2..9.
[[nodiscard]] std::optional<std::int8_t> exponentOf(int index);

inline constexpr std::string_view kThreeBandTolerance = "±20%";
// Tolerance text of a row-5 index in the tolerance layout; none for 8, 9, 10.
[[nodiscard]] std::optional<std::string> toleranceText(int index);
// TCR text of a row-5 index in the TCR layout; none for indices hidden there.
[[nodiscard]] std::optional<std::string> tcrText(int index);

enum class Row5Layout : std::uint8_t { Tolerance, Tcr };
[[nodiscard]] bool row5Visible(Row5Layout layout, int index);
// Shown when row 5 switches to the TCR layout, and hidden when it switches back.
inline constexpr std::array<int, 3> kTcrOnlyIndices{8, 9, 10};
inline constexpr std::array<int, 3> kToleranceOnlyIndices{2, 6, 7};

enum class Pick : std::uint8_t { Digit1, Digit2, Digit3, Multiplier, Tolerance, Tcr };

struct BandLayout {
    std::string_view count;     // the band count as Combo1 shows it
    int slotsInUse;             // col1..colN show "?", the rest are blank
    bool strikeRow3;            // pol1
    bool strikeRow5;            // pol2
    bool presetTolerance;       // three bands carry no tolerance band: "±20%"
    std::array<int, 6> slotFor; // by Pick: the slot 1..6 a pick paints, 0 = pick not made
};

inline constexpr std::array<BandLayout, 4> kBandLayouts{{
    {"3", 3, true, true, true, {1, 2, 0, 3, 0, 0}},
    {"4", 4, true, false, false, {1, 2, 0, 3, 4, 0}},
    {"5", 5, false, false, false, {1, 2, 3, 4, 5, 0}},
    {"6", 6, false, false, false, {1, 2, 3, 4, 5, 6}},
}};

// The layout for a band count text; none for any text but "3".."6".
[[nodiscard]] const BandLayout* bandLayout(std::string_view count);
// The slot (1..6) that a pick paints for a band count; 0 where that count has no such pick.
[[nodiscard]] int slotForPick(std::string_view count, Pick pick);

} // namespace quorbel::reading

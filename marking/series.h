#pragma once
// The preferred-number series E3, E6, E12, E24, E48, E96 and E192 of IEC 60063,
// compiled in, with the questions the marking tools ask of them: does a value
// belong to a series (in any decade), which values of a series lie nearest to
// it, and which series a tolerance calls for. The main window's E12/E24/E48
// checks keep reading their data files; these tables serve the tools only.

#include "marking/ohms.h"
#include "marking/outcome.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::marking {

enum class Series : std::uint8_t { E3, E6, E12, E24, E48, E96, E192 };
inline constexpr std::array<Series, 7> kAllSeries{Series::E3,  Series::E6,  Series::E12, Series::E24,
                                                  Series::E48, Series::E96, Series::E192};

// "E24", with a Latin E.
[[nodiscard]] std::string_view seriesName(Series series);
// "E24", "e24", "Е24" (Cyrillic Е); none for anything else.
[[nodiscard]] std::optional<Series> parseSeriesName(std::string_view text);

// The values of one decade, ascending, as whole numbers: E3..E24 two figures
// (10, 22, 47), E48..E192 three (100, 102, ... 988).
[[nodiscard]] std::span<const int> seriesValues(Series series);
// 2 for E3..E24, 3 for E48..E192.
[[nodiscard]] int seriesFigures(Series series);

// The value's significant figures are a value of the series, in any decade.
[[nodiscard]] bool inSeries(Series series, Ohms value);
// Bit (1 << Series) set for every series the value belongs to.
[[nodiscard]] unsigned seriesMask(Ohms value);

// A preferred value near another, with the deviation of that value from the
// one asked about: (near - asked) / asked, in hundredths of a per cent,
// rounded half away from zero (-208 is -2,08 %).
struct NearValue {
    Ohms value;
    std::int64_t deviationHundredths = 0;
};
struct Nearest {
    bool exact = false;             // the value is itself in the series
    std::optional<NearValue> below; // none when exact, or nothing below can be held
    std::optional<NearValue> above; // none when exact, or nothing above can be held
};
// Refused for zero, and where a neighbour lies outside the values held.
[[nodiscard]] Outcome<Nearest> nearest(Series series, Ohms value, std::string_view decimalSeparator = ",");
// "-2,08%", "+6,25%", "0%": signed, two decimals where there are any, the
// locale's decimal separator.
[[nodiscard]] std::string deviationText(std::int64_t hundredths, std::string_view decimalSeparator);
// (near - asked) / asked the same way, except that a deviation too small for
// two decimals keeps its sign and two significant figures ("+0,0028%"): "0%"
// is only ever the value itself.
[[nodiscard]] std::string deviationText(Ohms asked, Ohms near, std::string_view decimalSeparator);
// The answer to "nearest values": the value itself with "0%", or the values
// below and above, each with its deviation; refused as nearest refuses.
[[nodiscard]] Outcome<std::vector<std::string>> nearestLines(Series series, Ohms value,
                                                             std::string_view decimalSeparator);

// The series whose values a part of this tolerance is made in: ±20 % E6,
// ±10 % E12, ±5 % E24, ±2 % E48, ±1 % E96 (and E24, as 1 % parts are also sold
// in E24 values), ±0,5 % and tighter E192. Bits as in seriesMask.
[[nodiscard]] unsigned seriesForTolerance(Tolerance tolerance);
// The value belongs to a series that its tolerance calls for.
[[nodiscard]] bool isPreferred(Ohms value, Tolerance tolerance);

} // namespace quorbel::marking

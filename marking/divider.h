#pragma once
// Pairs of resistors from one series that set a voltage: a voltage divider,
// whose output UIN x R2 / (R1 + R2) is taken from the upper resistor R1 and
// the lower R2, and a regulator's feedback pair, whose output is
// VREF x (1 + R1 / R2) with R1 from the output to the feedback pin and R2
// from the pin to the common wire. For the output asked, the pair whose
// output lies nearest it, then the next best pairs, with R1 + R2 (or the
// current through the pair) within a range; and for each the output's worst
// case when every part lies anywhere within its limits. A ratio is asked as
// a divider with an input of 1 V. The pairs are the true best: every
// comparison the doubles cannot settle is decided in exact integers.
//
// The command line's --divider and --feedback and the value-finding window
// show the pairs with pairLine.

#include "marking/network.h"
#include "marking/ohms.h"
#include "marking/outcome.h"
#include "marking/part_limits.h"
#include "marking/series.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::marking {

// R1 + R2 from 1 кОм to 1 МОм.
inline constexpr ValueRange kDefaultDividerTotal{Ohms::fromMicro(1'000'000'000), Ohms::fromMicro(1'000'000'000'000)};
inline constexpr int kDividerPairs = 5;
// Voltages up to 1 МВ, to a microvolt.
inline constexpr std::int64_t kMaxMicrovolts = 1'000'000'000'000;
// Currents up to 1 кА, to a nanoampere.
inline constexpr std::int64_t kMaxNanoamps = 1'000'000'000'000;

// "12", "3.3", "3,3 В", "3.3V", "500 мВ", "500mV", "3.3e0": a voltage in
// microvolts, rounded to the microvolt. Refused for no number, and for a
// negative or zero voltage, more than 1 МВ or less than a microvolt.
[[nodiscard]] Outcome<std::int64_t> parseVoltage(std::string_view text, std::string_view decimalSeparator = ",");

// Both ends included, in nanoamperes.
struct CurrentRange {
    std::int64_t low = 0;
    std::int64_t high = 0;
};
// "0,1..1", "100 мкА..1 мА", "10uA..2mA": two currents joined by "..",
// milliamperes where no unit is written (мкА, мА, А; uA, µA, mA, A). Refused
// for no current, zero, more than 1 кА, finer than a nanoampere, or the low
// end above the high one.
[[nodiscard]] Outcome<CurrentRange> parseCurrentRange(std::string_view text, std::string_view decimalSeparator = ",");

enum class PairKind : std::uint8_t { Divider, Feedback };
// Best by the deviation of the nominal output, or by the larger deviation of
// the ends of its worst case.
enum class PairRank : std::uint8_t { Nominal, WorstCase };

struct PairRequest {
    PairKind kind = PairKind::Divider;
    std::int64_t sourceMicrovolts = 0; // the divider's input, or the regulator's reference
    std::int64_t outputMicrovolts = 0; // the output asked for
    Series series = Series::E24;
    ValueRange total = kDefaultDividerTotal; // R1 + R2
    // Instead of the total: the current through the pair at its nominal
    // values, UIN / (R1 + R2) for a divider and VREF / R2 for a feedback pair.
    std::optional<CurrentRange> current;
    PartLimits limits;         // each resistor's
    Tolerance sourceTolerance; // the reference's, for a feedback pair
    PairRank rank = PairRank::Nominal;
    int count = kDividerPairs;
};

struct DividerPair {
    Ohms upper;                           // R1: from the input (or the output) to the output (or the pin)
    Ohms lower;                           // R2: to the common wire
    std::int64_t outputMicrovolts = 0;    // rounded half up
    double deviation = 0;                 // (output - asked) / asked
    std::int64_t deviationHundredths = 0; // half away from zero, for deviationText
    bool exact = false;
    double currentMilliamps = 0;
    // The output's worst case, each end to the microvolt (half up), in volts
    // for five significant figures, and its deviation from the output asked
    // as above.
    std::int64_t lowMicrovolts = 0;
    std::int64_t highMicrovolts = 0;
    double lowVolts = 0;
    double highVolts = 0;
    std::int64_t lowHundredths = 0;
    std::int64_t highHundredths = 0;
    double lowDeviation = 0;
    double highDeviation = 0;
};

// The `count` best pairs, best first: by the deviation's size (of the
// nominal output, or the larger of its worst case's ends), then by the lower
// current, then the lower output. A pair whose ratio a better pair already
// has (the same pair in another decade) is left out. Refused for a zero
// voltage, a divider's output at or above its input, a feedback pair's
// output at or below its reference, limits that could take a part to zero,
// and a total or current that no two members of the series can meet.
[[nodiscard]] Outcome<std::vector<DividerPair>> bestPairs(const PairRequest& request,
                                                          std::string_view decimalSeparator = ",");

// "R1 = 10 кОм, R2 = 3,3 кОм: Uвых = 2,9774 В -0,75%, ток 902,26 мкА": the
// voltage and the current to five significant figures, the current in the
// unit quantityLine gives it.
[[nodiscard]] std::string dividerLine(const DividerPair& pair, std::string_view decimalSeparator);
// The line above, then "; при допуске ±5%: 3,0652 В … 3,5438 В (-7,12% … +7,39%)".
[[nodiscard]] std::string pairLine(const DividerPair& pair, const PairRequest& request,
                                   std::string_view decimalSeparator);

} // namespace quorbel::marking

#pragma once
// A voltage divider from one series: for an input and an output voltage, the
// upper resistor R1 and the lower R2, both members of the series, with
// R1 + R2 within a range, whose output UIN x R2 / (R1 + R2) lies nearest the
// output asked for; then the next best pairs. A ratio is asked as an input
// of 1 V. The pairs are the true best: every comparison the doubles cannot
// settle is decided in exact integers.
//
// The command line's --divider and the value-finding window show the pairs
// with dividerLine.

#include "marking/network.h"
#include "marking/ohms.h"
#include "marking/outcome.h"
#include "marking/series.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::marking {

// R1 + R2 from 1 кОм to 1 МОм.
inline constexpr ValueRange kDefaultDividerTotal{Ohms::fromMicro(1'000'000'000), Ohms::fromMicro(1'000'000'000'000)};
inline constexpr int kDividerPairs = 5;
// Voltages up to 1 МВ, to a microvolt.
inline constexpr std::int64_t kMaxMicrovolts = 1'000'000'000'000;

// "12", "3.3", "3,3 В", "3.3V", "500 мВ", "500mV", "3.3e0": a voltage in
// microvolts, rounded to the microvolt. Refused for no number, and for a
// negative or zero voltage, more than 1 МВ or less than a microvolt.
[[nodiscard]] Outcome<std::int64_t> parseVoltage(std::string_view text, std::string_view decimalSeparator = ",");

struct DividerPair {
    Ohms upper;                           // R1, from the input to the output
    Ohms lower;                           // R2, from the output to the common wire
    std::int64_t outputMicrovolts = 0;    // rounded half up
    double deviation = 0;                 // (output - asked) / asked
    std::int64_t deviationHundredths = 0; // half away from zero, for deviationText
    bool exact = false;
    double currentMilliamps = 0; // UIN / (R1 + R2)
};

// The `count` best pairs, best first: by the deviation's size, then by the
// lower current (the larger R1 + R2), then the lower output. A pair whose
// ratio a better pair already has (the same pair in another decade) is
// left out. Refused for an output at or above the input, a zero voltage, and
// a range that no two members of the series can sum into.
[[nodiscard]] Outcome<std::vector<DividerPair>> bestDividers(std::int64_t inputMicrovolts,
                                                             std::int64_t outputMicrovolts, Series series,
                                                             ValueRange total, int count = kDividerPairs,
                                                             std::string_view decimalSeparator = ",");

// "R1 = 10 кОм, R2 = 3,3 кОм: Uвых = 2,9774 В -0,75%, ток 902,26 мкА": the
// voltage and the current to five significant figures, the current in the
// unit quantityLine gives it.
[[nodiscard]] std::string dividerLine(const DividerPair& pair, std::string_view decimalSeparator);

} // namespace quorbel::marking

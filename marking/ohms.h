#pragma once
// Exact resistances: a whole number of micro-ohms, so that every value a colour
// or SMD code can carry (0,01 Ом .. 999 ГОм), every value of a preferred series
// from 0,001 Ом to 1 ТОм and every value text worth typing is held without
// rounding. Tolerances are whole hundredths of a per cent.
//
// Written two ways, both with the locale's decimal separator and the exact
// decimal: as the main window's answer line writes a value (up to 1000 Ом in
// ohms, then кОм, МОм, ГОм), and as every other text of the program writes an
// amount, a resistance or a current, in the unit that gives it one to three
// figures before the separator (1 кОм, 1 ТОм, 36,254 мкА). The second is the
// one place where that choice is made.
//
// The marking tools and the command line show and compare these; nothing in
// them passes through floating point, except amounts that are measured rather
// than counted (a current, a network's value), which are rounded to a number
// of significant figures first. The numbers themselves are written by
// marking/decimal.h.

#include "marking/decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel::marking {

struct Ohms {
    std::int64_t micro = 0;

    constexpr Ohms() = default;
    [[nodiscard]] static constexpr Ohms fromMicro(std::int64_t micro)
    {
        Ohms value;
        value.micro = micro;
        return value;
    }

    friend constexpr bool operator==(Ohms, Ohms) = default;
    friend constexpr bool operator<(Ohms a, Ohms b) { return a.micro < b.micro; }
    friend constexpr bool operator>(Ohms a, Ohms b) { return b < a; }
    friend constexpr bool operator<=(Ohms a, Ohms b) { return !(b < a); }
    friend constexpr bool operator>=(Ohms a, Ohms b) { return !(a < b); }
};

[[nodiscard]] constexpr Ohms milliohms(std::int64_t milli)
{
    return Ohms::fromMicro(milli * 1000);
}

// Largest value held: 1 ТОм, the first value of every series above anything
// colour or SMD codes carry, and well within 64 bits.
inline constexpr std::int64_t kMaxMicroohms = 1'000'000'000'000'000'000;

// The digits as significand and power of ten: 4,7 кОм is 47 x 10^2.
// Zero gives {0, 0}; the significand has no trailing zeros.
struct Significand {
    std::int64_t digits = 0;
    int exponent = 0;
};
[[nodiscard]] Significand significand(Ohms value);
// digits x 10^exponent; none when it is not a whole number of micro-ohms or too large.
[[nodiscard]] std::optional<Ohms> fromDigits(std::int64_t digits, int exponent);

// A tolerance in hundredths of a per cent: 500 is ±5 %, 5 is ±0,05 %.
struct Tolerance {
    int hundredths = 0;

    friend constexpr bool operator==(Tolerance, Tolerance) = default;
    friend constexpr bool operator<(Tolerance a, Tolerance b) { return a.hundredths < b.hundredths; }
    friend constexpr bool operator>(Tolerance a, Tolerance b) { return b < a; }
    friend constexpr bool operator<=(Tolerance a, Tolerance b) { return !(b < a); }
    friend constexpr bool operator>=(Tolerance a, Tolerance b) { return !(a < b); }
};

// "±5%", "±0,25%": as the main window writes a tolerance, always with a
// decimal comma, whatever the locale.
[[nodiscard]] std::string toleranceText(Tolerance tolerance);
// The same with the decimal separator of the value beside it: "±0.5%".
[[nodiscard]] std::string toleranceText(Tolerance tolerance, std::string_view decimalSeparator);
// The same appended to out, for lines built in one buffer.
void appendToleranceText(std::string& out, Tolerance tolerance, std::string_view decimalSeparator);

// The number and unit of a value as the main window's answer writes them:
// up to 1000 Ом in ohms, then кОм, МОм, ГОм (a value on a threshold keeps the
// lower unit, so 1 kΩ is "1000 Ом"); the exact decimal, trailing zeros dropped.
struct ValueText {
    std::string number;
    std::string_view unit;
};
[[nodiscard]] ValueText valueText(Ohms value, std::string_view decimalSeparator);
// The number, a blank and the unit of figures x 10^exponent ohms appended to
// out: "4,7 кОм" for 47 x 10^2, as valueText writes them; a reading's own
// figures and power spare a long list the micro-ohms' many zeros.
void appendValueText(std::string& out, std::int64_t figures, int exponent, std::string_view decimalSeparator);

// An amount of ohms that may carry a fraction of a micro-ohm, as the ends of
// a tolerance range do.
using ExactOhms = Decimal;

// What an amount measures, for the units it is written in.
enum class Quantity : std::uint8_t {
    Resistance, // Ом .. ТОм; below 1 Ом still ohms, as parts are marked (0,47 Ом)
    Current,    // нА .. А
    Voltage,    // always В
};

// The amount in the unit that gives it one to three figures before the
// decimal separator (1000 Ом is "1 кОм", 1 ТОм "1 ТОм", 0,036 мА "36 мкА"),
// or the smallest or largest unit the quantity has; zero in the unit of 1.
// The exact decimal, trailing zeros dropped, a blank, the unit.
[[nodiscard]] std::string quantityLine(const Decimal& amount, Quantity quantity, std::string_view decimalSeparator);
// A measured amount rounded to `figures` significant figures (roundedDecimal),
// then written as above; zero or less as zero.
[[nodiscard]] std::string quantityLine(double amount, int figures, Quantity quantity,
                                       std::string_view decimalSeparator);

// A value in ohms as quantityLine writes it: "4,7 кОм", "1 кОм", "0,47 Ом".
[[nodiscard]] std::string valueLine(Ohms value, std::string_view decimalSeparator);
// Written like valueLine, the exact decimal however many places it has.
[[nodiscard]] std::string exactLine(const ExactOhms& value, std::string_view decimalSeparator);

// Plain decimals with a point, for tables that programs read (the command
// line's, the log's CSV): ohms "4700", "0.47"; a tolerance in per cent "5",
// "0.05". No unit, no exponent, whatever the locale.
[[nodiscard]] std::string plainOhms(Ohms value);
[[nodiscard]] std::string plainPercent(Tolerance tolerance);

struct ToleranceRange {
    ExactOhms minimum;
    ExactOhms maximum;
};
// value x (1 - tolerance) .. value x (1 + tolerance), exact; a tolerance above
// 100 % counts as 100 %, so the minimum is never below zero.
[[nodiscard]] ToleranceRange toleranceRange(Ohms value, Tolerance tolerance);

} // namespace quorbel::marking

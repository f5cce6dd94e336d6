#pragma once
// Exact resistances: a whole number of micro-ohms, so that every value a colour
// or SMD code can carry (0,01 Ом .. 999 ГОм), every value of a preferred series
// from 0,001 Ом to 1 ТОм and every value text worth typing is held without
// rounding. Written as the main window's answer writes it: the
// value scaled to Ом, кОм, МОм or ГОм, the exact decimal, the locale's decimal
// separator. Tolerances are whole hundredths of a per cent.
//
// The marking tools and the command line show and compare these; nothing in
// them passes through floating point.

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

// The number and unit of a value as the main window's answer writes them:
// up to 1000 Ом in ohms, then кОм, МОм, ГОм (a value on a threshold keeps the
// lower unit, so 1 kΩ is "1000 Ом"); the exact decimal, trailing zeros dropped.
struct ValueText {
    std::string number;
    std::string_view unit;
};
[[nodiscard]] ValueText valueText(Ohms value, std::string_view decimalSeparator);
// The number, a blank and the unit: "4,7 кОм".
[[nodiscard]] std::string valueLine(Ohms value, std::string_view decimalSeparator);

// An exact amount of ohms that may carry a fraction of a micro-ohm, as the ends
// of a tolerance range do: the decimal digits (no sign) x 10^exponent ohms.
struct ExactOhms {
    std::string digits = "0";
    int exponent = 0;
};
// Written like valueLine: the unit chosen as for a value, the exact decimal.
[[nodiscard]] std::string exactLine(ExactOhms value, std::string_view decimalSeparator);

struct ToleranceRange {
    ExactOhms minimum;
    ExactOhms maximum;
};
// value x (1 - tolerance) .. value x (1 + tolerance), exact; a tolerance above
// 100 % counts as 100 %, so the minimum is never below zero.
[[nodiscard]] ToleranceRange toleranceRange(Ohms value, Tolerance tolerance);

} // namespace quorbel::marking

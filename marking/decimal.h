#pragma once
// Numbers written as text: the one writer of exact decimals and the one of
// doubles, which every number the program writes goes through (the answer
// line, values, tolerances, deviations, voltages and currents, the command
// line's tables, the log's CSV). An exact decimal is written as the decimal
// it is, however many places it has, trailing zeros dropped; a double is
// first rounded to a number of significant figures, as printf rounds its
// exact value, then written the same way. Never an exponent, and no
// grouping of thousands: values are read on one line, tables by programs.
//
// The units a value is written in are chosen by marking/ohms.h, which
// writes its number here.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorbel::marking {

// An exact decimal amount, no sign: digits x 10^exponent of its unit.
struct Decimal {
    std::string digits = "0";
    int exponent = 0;
};

// How a number is written: the separator before its fraction, and whether a
// positive number carries a plus, as a deviation does ("+0,21%"). A negative
// number always carries its minus; zero carries no sign.
struct NumberStyle {
    std::string_view separator = ".";
    bool plus = false;
};

// digits x 10^exponent, with a minus when negative is set: "4700", "0,47",
// "-0,0035". The digits are decimal figures; leading and trailing zeros
// change nothing.
[[nodiscard]] std::string decimalText(const Decimal& amount, const NumberStyle& style = {}, bool negative = false);
// value x 10^exponent: (4700000, -3) is "4700", (-208, -2) "-2.08".
[[nodiscard]] std::string decimalText(std::int64_t value, int exponent, const NumberStyle& style = {});
// The same appended to out, for digits already normalised (below), as the
// writers of values have them once they have chosen a unit: the line is
// sized once and filled in place, as answers to long lists are written a
// line at a time.
void appendDecimal(std::string& out, std::string_view digits, int exponent, const NumberStyle& style,
                   bool negative = false);

// The amount rounded to `figures` significant figures (1..30), to the
// nearest, as printf rounds the double's exact value; the magnitude of a
// negative amount; zero for zero and for what is not finite.
[[nodiscard]] Decimal roundedDecimal(double amount, int figures);
// The same written out, with its sign: (-0.0208333333, 6) is "-0.0208333".
[[nodiscard]] std::string doubleText(double amount, int figures, const NumberStyle& style = {});

// Digits without leading or trailing zeros (but "0", whose exponent is 0),
// the trailing zeros moved into the exponent.
void normalise(std::string_view& digits, int& exponent);
void normalise(std::string& digits, int& exponent);

// The figures of a whole number, in a buffer of the caller's: 24 places hold
// every 64-bit number.
using FigureBuffer = std::array<char, 24>;
[[nodiscard]] std::string_view figuresOf(std::uint64_t n, FigureBuffer& buffer);

} // namespace quorbel::marking

#pragma once
// Reading a resistance typed by the user: "4,7к", "4.7k", "4k7", "4К7", "4700",
// "4,7 кОм", "4.7M", "0R47", "R47", "1G0". The letters R K M G T (Latin, and
// the Cyrillic к, К, М, Г, Т) stand for the unit after the number or for the
// decimal mark inside it; the Russian unit words Ом, кОм, МОм, ГОм, ТОм (and
// ом, ohm) follow the number; blanks are allowed between number and unit;
// either a point or a comma marks decimals; a plain number may carry an
// exponent (4.7e3).
//
// Anything else is refused with a Russian message that quotes the text and
// says what is expected. One pass over the text, whatever it holds.

#include "marking/ohms.h"
#include "marking/outcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel::marking {

// Texts longer than this are refused unread.
inline constexpr std::size_t kMaxValueTextBytes = 64;
// The smallest value read, beside zero: every preferred value near it is held.
inline constexpr Ohms kSmallestValue = milliohms(1);

// The text between « and » as a message can quote it: bytes that are no UTF-8
// shown as '?', a long text cut with "…".
[[nodiscard]] std::string quotedText(std::string_view text);

// The value in ohms, 0,001 Ом to 1 ТОм; zero is accepted (a zero-ohm link), a
// negative sign never. Any number of figures is read; a value finer than a
// micro-ohm is rounded to the micro-ohm, half up. A plain number may carry an
// exponent as scripts write one ("4.7e3", "3.0862e+06", "1E-1"). The
// refusals write their numbers with the decimal separator given.
[[nodiscard]] Outcome<Ohms> parseValue(std::string_view text, std::string_view decimalSeparator = ",");

// Beyond this an exponent is as large as it gets: far past anything held.
inline constexpr int kExponentBound = 9999;
// "e3", "E+06", "e-1" at the start of text: the power of ten and the bytes it
// takes; none when no exponent starts there.
struct Exponent {
    int value = 0;
    std::size_t length = 0;
};
[[nodiscard]] std::optional<Exponent> exponentAt(std::string_view text);
// figures (decimal digits, no sign) x 10^power as a whole number of units of
// 10^unitPower, rounded half up; none above limit.
[[nodiscard]] std::optional<std::int64_t> wholeUnits(std::string_view figures, int power, int unitPower,
                                                     std::int64_t limit);

} // namespace quorbel::marking

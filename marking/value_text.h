#pragma once
// Reading a resistance typed by the user: "4,7к", "4.7k", "4k7", "4К7", "4700",
// "4,7 кОм", "4.7M", "0R47", "R47", "1G0". The letters R K M G T (Latin, and
// the Cyrillic к, К, М, Г, Т) stand for the unit after the number or for the
// decimal mark inside it; the Russian unit words Ом, кОм, МОм, ГОм, ТОм (and
// ом, ohm) follow the number; blanks are allowed between number and unit;
// either a point or a comma marks decimals.
//
// Anything else is refused with a Russian message that quotes the text and
// says what is expected. One pass over the text, whatever it holds.

#include "marking/ohms.h"
#include "marking/outcome.h"

#include <string>
#include <string_view>

namespace quorbel::marking {

// Texts longer than this are refused unread.
inline constexpr std::size_t kMaxValueTextBytes = 64;
// More significant figures than this are no resistor's value.
inline constexpr int kMaxSignificantFigures = 12;
// The smallest value read, beside zero: every preferred value near it is held.
inline constexpr Ohms kSmallestValue = milliohms(1);

// The text between « and » as a message can quote it: bytes that are no UTF-8
// shown as '?', a long text cut with "…".
[[nodiscard]] std::string quotedText(std::string_view text);

// The value in ohms, 0,001 Ом to 1 ТОм to the micro-ohm; zero is accepted (a
// zero-ohm link), a negative sign never. The refusals write their numbers
// with the decimal separator given.
[[nodiscard]] Outcome<Ohms> parseValue(std::string_view text, std::string_view decimalSeparator = ",");

} // namespace quorbel::marking

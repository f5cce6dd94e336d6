#pragma once
// The nominal value of a reading as the user reads it: the significant digits
// times the multiplier, scaled to ohms, kilo-, mega- or gigaohms, written as
// the exact decimal it is (never a float's rounding artefact) with the
// decimal separator of the user's locale. The marking core's value writer
// (marking/ohms.h) writes it, so a value reads the same in every window.

#include "marking/ohms.h"

#include <string>
#include <string_view>

namespace quorbel::reading {

// number: "4,7", "1000", "0,1"; unit: "Ом", "кОм", "МОм" or "ГОм".
using NominalText = marking::ValueText;

// digits: 10..999, exponent: -2..9. A value exactly on a unit threshold keeps
// the lower unit and shows as 1000 of it.
[[nodiscard]] NominalText nominalText(int digits, int exponent, std::string_view decimalSeparator);

// A tolerance text ("±0,1%", written with a comma) with the value's decimal
// separator, so that one answer line never mixes two: "8.9 МОм ±0.1%" where
// the locale writes a point; unchanged where it writes a comma.
[[nodiscard]] std::string answerTolerance(std::string_view toleranceText, std::string_view decimalSeparator);

} // namespace quorbel::reading

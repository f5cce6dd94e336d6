#pragma once
// The codes printed on surface-mount resistors, in and out:
//  - three digits: two figures and a power of ten ("472" 4,7 кОм), or two
//    figures around R as the decimal mark ("4R7", "R47");
//  - four digits: three figures and a power of ten ("4702" 47 кОм), or three
//    figures around R ("10R0");
//  - EIA-96: two digits for the index 01..96 of the E96 value and a letter
//    for the multiplier: Z x0,001, Y or R x0,01, X or S x0,1, A x1, B or H x10,
//    C x100, D x1000, E x10^4, F x10^5 ("01C" 10 кОм);
//  - "0", "00", "000", "0000", and any code of zeros ("0R0", "R00", "001"):
//    a zero-ohm link.
// Two digits and R are both a three-digit code ("10R" 10 Ом) and an EIA-96
// code (124 x 0,01): such a code gives both readings.

#include "marking/ohms.h"
#include "marking/outcome.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::marking {

enum class SmdKind : std::uint8_t { ThreeDigit, FourDigit, Eia96, ZeroOhm };

// "3 цифры", "4 цифры", "EIA-96", "перемычка 0 Ом": the kind in brackets after a reading.
[[nodiscard]] std::string_view smdKindName(SmdKind kind);

struct SmdReading {
    Ohms value;
    SmdKind kind;
};

// Every reading of a code, three-digit before EIA-96; letters in either case,
// blanks around the code ignored. Refused with a Russian message quoting the
// code: not a code of any kind, or an EIA-96 index outside 01..96.
[[nodiscard]] Outcome<std::vector<SmdReading>> readSmd(std::string_view code);

struct SmdCode {
    std::string code;
    SmdKind kind;
};
// The codes that carry the value exactly, three-digit, four-digit, EIA-96 (the
// letters Z Y X A B C D E F); none of a kind that cannot carry it. Zero gives "0".
[[nodiscard]] std::vector<SmdCode> smdCodes(Ohms value);
// The EIA-96 code of a value; refused for a value outside E96 or its multipliers.
[[nodiscard]] Outcome<std::string> eia96Code(Ohms value, std::string_view decimalSeparator = ",");

} // namespace quorbel::marking

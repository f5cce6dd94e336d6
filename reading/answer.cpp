#include "reading/answer.h"

#include <array>
#include <cstdint>

namespace quorbel {

namespace {

constexpr std::int64_t pow10(int n)
{
    std::int64_t value = 1;
    for (int i = 0; i < n; ++i) {
        value *= 10;
    }
    return value;
}

} // namespace

NominalText nominalText(int digits, int exponent, std::string_view decimalSeparator)
{
    // Work in hundredths of an ohm: the smallest multiplier is 0.01, so every
    // value is a whole number of them and fits 64 bits (at most 999e11).
    const std::int64_t hundredths = digits * pow10(exponent + 2);

    static constexpr std::array<std::string_view, 4> kUnits{"Ом", "кОм", "МОм", "ГОм"};
    int unit = 0;
    if (hundredths <= pow10(5)) {
        unit = 0;
    } else if (hundredths > pow10(11)) {
        unit = 3;
    } else if (hundredths > pow10(8)) {
        unit = 2;
    } else {
        unit = 1;
    }

    const std::size_t places = 2 + (3 * static_cast<std::size_t>(unit));
    std::string text = std::to_string(hundredths);
    if (text.size() <= places) {
        text.insert(0, places + 1 - text.size(), '0');
    }
    std::string whole = text.substr(0, text.size() - places);
    std::string fraction = text.substr(text.size() - places);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    NominalText result{std::move(whole), kUnits[static_cast<std::size_t>(unit)]};
    if (!fraction.empty()) {
        result.number.append(decimalSeparator);
        result.number.append(fraction);
    }
    return result;
}

} // namespace quorbel

#include "marking/ohms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace quorbel::marking {

namespace {

__extension__ using Wide = __int128;

std::string wideDigits(Wide n)
{
    if (n == 0) {
        return "0";
    }
    std::string text;
    while (n > 0) {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    }
    return text;
}

// Digits without trailing zeros, the zeros moved into the exponent.
void normalise(std::string& digits, int& exponent)
{
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (digits == "0") {
        exponent = 0;
    }
}

// value > 10^power, for normalised digits x 10^exponent.
bool above(const std::string& digits, int exponent, int power)
{
    if (digits == "0") {
        return false;
    }
    const int magnitude = static_cast<int>(digits.size()) - 1 + exponent;
    if (magnitude != power) {
        return magnitude > power;
    }
    return digits != "1";
}

// digits x 10^shift as a decimal, trailing fraction zeros dropped.
std::string decimalText(const std::string& digits, int shift, std::string_view separator)
{
    if (shift >= 0) {
        return digits == "0" ? digits : digits + std::string(static_cast<std::size_t>(shift), '0');
    }
    const auto places = static_cast<std::size_t>(-shift);
    std::string padded = digits;
    if (padded.size() <= places) {
        padded.insert(0, places + 1 - padded.size(), '0');
    }
    std::string whole = padded.substr(0, padded.size() - places);
    std::string fraction = padded.substr(padded.size() - places);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        whole.append(separator);
        whole.append(fraction);
    }
    return whole;
}

ValueText scaled(std::string digits, int exponent, std::string_view separator)
{
    normalise(digits, exponent);
    static constexpr std::array<std::string_view, 4> kUnits{"Ом", "кОм", "МОм", "ГОм"};
    int unit = 0;
    if (!above(digits, exponent, 3)) {
        unit = 0;
    } else if (above(digits, exponent, 9)) {
        unit = 3;
    } else if (above(digits, exponent, 6)) {
        unit = 2;
    } else {
        unit = 1;
    }
    return {decimalText(digits, exponent - (3 * unit), separator), kUnits[static_cast<std::size_t>(unit)]};
}

// A quantity's units, smallest first, each a thousand times the one before.
struct Units {
    std::span<const std::string_view> names;
    int lowestPower; // the power of ten of names.front()
};

constexpr std::array<std::string_view, 5> kResistanceUnits{"Ом", "кОм", "МОм", "ГОм", "ТОм"};
constexpr std::array<std::string_view, 4> kCurrentUnits{"нА", "мкА", "мА", "А"};
constexpr std::array<std::string_view, 1> kVoltageUnits{"В"};

Units unitsOf(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Resistance: return {kResistanceUnits, 0};
    case Quantity::Current: return {kCurrentUnits, -9};
    case Quantity::Voltage: break;
    }
    return {kVoltageUnits, 0};
}

int floorDiv3(int n)
{
    return n >= 0 ? n / 3 : -((2 - n) / 3);
}

} // namespace

std::string quantityLine(Decimal amount, Quantity quantity, std::string_view decimalSeparator)
{
    normalise(amount.digits, amount.exponent);
    const Units units = unitsOf(quantity);
    const int last = static_cast<int>(units.names.size()) - 1;
    // The power of ten of the first figure decides; zero takes the unit of 1.
    const int first = amount.digits == "0" ? 0 : static_cast<int>(amount.digits.size()) - 1 + amount.exponent;
    const int step = std::clamp(floorDiv3(first - units.lowestPower), 0, last);
    return decimalText(amount.digits, amount.exponent - units.lowestPower - (3 * step), decimalSeparator) + " " +
           std::string(units.names[static_cast<std::size_t>(step)]);
}

Decimal roundedDecimal(double amount, int figures)
{
    figures = std::clamp(figures, 1, 30);
    const double size = std::fabs(amount);
    if (!std::isfinite(size) || size == 0) {
        return {};
    }
    // printf rounds the double's exact value: "4.7000e+03".
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*e", figures - 1, size);
    const std::string_view text(buffer.data());
    const std::size_t e = text.find('e');
    Decimal result{std::string(text.substr(0, 1)), 0};
    if (e > 2) {
        result.digits.append(text.substr(2, e - 2));
    }
    result.exponent = std::atoi(buffer.data() + e + 1) - (figures - 1);
    normalise(result.digits, result.exponent);
    return result;
}

std::string quantityLine(double amount, int figures, Quantity quantity, std::string_view decimalSeparator)
{
    return quantityLine(amount > 0 ? roundedDecimal(amount, figures) : Decimal{}, quantity, decimalSeparator);
}

std::string decimalNumber(const Decimal& amount, std::string_view decimalSeparator, bool negative)
{
    std::string digits = amount.digits;
    int exponent = amount.exponent;
    normalise(digits, exponent);
    const std::string text = decimalText(digits, exponent, decimalSeparator);
    return negative && text != "0" ? "-" + text : text;
}

Significand significand(Ohms value)
{
    if (value.micro == 0) {
        return {};
    }
    Significand result{value.micro, -6};
    while (result.digits % 10 == 0) {
        result.digits /= 10;
        ++result.exponent;
    }
    return result;
}

std::optional<Ohms> fromDigits(std::int64_t digits, int exponent)
{
    if (digits < 0) {
        return std::nullopt;
    }
    int power = exponent + 6; // to micro-ohms
    Wide micro = digits;
    for (; power < 0; ++power) {
        if (micro % 10 != 0) {
            return std::nullopt;
        }
        micro /= 10;
    }
    for (; power > 0 && micro != 0; --power) {
        micro *= 10;
        if (micro > kMaxMicroohms) {
            return std::nullopt;
        }
    }
    if (micro > kMaxMicroohms) {
        return std::nullopt;
    }
    return Ohms::fromMicro(static_cast<std::int64_t>(micro));
}

std::string toleranceText(Tolerance tolerance)
{
    return toleranceText(tolerance, ",");
}

std::string toleranceText(Tolerance tolerance, std::string_view decimalSeparator)
{
    return "±" + decimalText(std::to_string(tolerance.hundredths), -2, decimalSeparator) + "%";
}

ValueText valueText(Ohms value, std::string_view decimalSeparator)
{
    return scaled(std::to_string(value.micro), -6, decimalSeparator);
}

std::string valueLine(Ohms value, std::string_view decimalSeparator)
{
    return quantityLine(Decimal{std::to_string(value.micro), -6}, Quantity::Resistance, decimalSeparator);
}

std::string exactLine(ExactOhms value, std::string_view decimalSeparator)
{
    return quantityLine(std::move(value), Quantity::Resistance, decimalSeparator);
}

ToleranceRange toleranceRange(Ohms value, Tolerance tolerance)
{
    const Wide share = std::min(std::max(tolerance.hundredths, 0), 10000);
    // In units of 10^-10 ohm: micro-ohms times ten thousandths of the value.
    const Wide base = static_cast<Wide>(value.micro) * 10000;
    const Wide delta = static_cast<Wide>(value.micro) * share;
    ToleranceRange range{{wideDigits(base - delta), -10}, {wideDigits(base + delta), -10}};
    normalise(range.minimum.digits, range.minimum.exponent);
    normalise(range.maximum.digits, range.maximum.exponent);
    return range;
}

} // namespace quorbel::marking

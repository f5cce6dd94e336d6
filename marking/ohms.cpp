#include "marking/ohms.h"

#include <algorithm>
#include <array>
#include <charconv>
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

// Digits without leading or trailing zeros (but "0"), the trailing zeros
// moved into the exponent.
void normalise(std::string_view& digits, int& exponent)
{
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent;
    }
    if (digits == "0") {
        exponent = 0;
    }
}

void normalise(std::string& digits, int& exponent)
{
    std::string_view view = digits;
    normalise(view, exponent);
    digits = std::string(view);
}

// value > 10^power, for normalised digits x 10^exponent.
bool above(std::string_view digits, int exponent, int power)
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

// Normalised digits x 10^shift as a decimal, appended: no trailing fraction
// zeros, since the digits have none. The text is sized once and filled in
// place, as answers to long lists are written here a line at a time.
void appendDecimal(std::string& out, std::string_view digits, int shift, std::string_view separator)
{
    const std::size_t at = out.size();
    if (shift >= 0) {
        const std::size_t zeros = digits == "0" ? 0 : static_cast<std::size_t>(shift);
        out.resize(at + digits.size() + zeros);
        char* p = std::copy(digits.begin(), digits.end(), out.data() + at);
        std::fill_n(p, zeros, '0');
        return;
    }
    const auto places = static_cast<std::size_t>(-shift);
    // Figures before the separator, at least a 0; zeros after it before the figures.
    const std::size_t whole = digits.size() > places ? digits.size() - places : 0;
    const std::size_t zeros = places - (digits.size() - whole);
    out.resize(at + std::max<std::size_t>(whole, 1) + separator.size() + zeros + digits.size() - whole);
    char* p = out.data() + at;
    p = whole == 0 ? std::fill_n(p, 1, '0') : std::copy_n(digits.begin(), whole, p);
    p = std::copy(separator.begin(), separator.end(), p);
    p = std::fill_n(p, zeros, '0');
    std::copy(digits.begin() + static_cast<std::ptrdiff_t>(whole), digits.end(), p);
}

std::string decimalText(std::string_view digits, int shift, std::string_view separator)
{
    normalise(digits, shift);
    std::string text;
    appendDecimal(text, digits, shift, separator);
    return text;
}

// The figures of a whole number, in a buffer of the caller's.
std::string_view figuresOf(std::int64_t n, std::array<char, 24>& buffer)
{
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
    (void)error; // 24 places hold every 64-bit number
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

// The main window's unit for normalised digits x 10^exponent ohms.
int answerUnit(std::string_view digits, int exponent)
{
    if (!above(digits, exponent, 3)) {
        return 0;
    }
    if (above(digits, exponent, 9)) {
        return 3;
    }
    return above(digits, exponent, 6) ? 2 : 1;
}

constexpr std::array<std::string_view, 4> kAnswerUnits{"Ом", "кОм", "МОм", "ГОм"};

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

void appendQuantity(std::string& out, std::string_view digits, int exponent, Quantity quantity,
                    std::string_view separator)
{
    normalise(digits, exponent);
    const Units units = unitsOf(quantity);
    const int last = static_cast<int>(units.names.size()) - 1;
    // The power of ten of the first figure decides; zero takes the unit of 1.
    const int first = digits == "0" ? 0 : static_cast<int>(digits.size()) - 1 + exponent;
    const int step = std::clamp(floorDiv3(first - units.lowestPower), 0, last);
    appendDecimal(out, digits, exponent - units.lowestPower - (3 * step), separator);
    out += ' ';
    out.append(units.names[static_cast<std::size_t>(step)]);
}

} // namespace

std::string quantityLine(const Decimal& amount, Quantity quantity, std::string_view decimalSeparator)
{
    std::string line;
    appendQuantity(line, amount.digits, amount.exponent, quantity, decimalSeparator);
    return line;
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
    const std::string text = decimalText(amount.digits, amount.exponent, decimalSeparator);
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
    std::string text;
    appendToleranceText(text, tolerance, decimalSeparator);
    return text;
}

void appendToleranceText(std::string& out, Tolerance tolerance, std::string_view decimalSeparator)
{
    std::array<char, 24> buffer{};
    std::string_view digits = figuresOf(tolerance.hundredths, buffer);
    int shift = -2;
    normalise(digits, shift);
    out += "±";
    appendDecimal(out, digits, shift, decimalSeparator);
    out += '%';
}

namespace {

// The main window's number of figures x 10^exponent ohms appended to out; its unit.
std::string_view appendAnswerNumber(std::string& out, std::int64_t figures, int exponent,
                                    std::string_view decimalSeparator)
{
    std::array<char, 24> buffer{};
    std::string_view digits = figuresOf(figures, buffer);
    normalise(digits, exponent);
    const int unit = answerUnit(digits, exponent);
    appendDecimal(out, digits, exponent - (3 * unit), decimalSeparator);
    return kAnswerUnits[static_cast<std::size_t>(unit)];
}

} // namespace

ValueText valueText(Ohms value, std::string_view decimalSeparator)
{
    ValueText text;
    text.unit = appendAnswerNumber(text.number, value.micro, -6, decimalSeparator);
    return text;
}

void appendValueText(std::string& out, std::int64_t figures, int exponent, std::string_view decimalSeparator)
{
    const std::string_view unit = appendAnswerNumber(out, figures, exponent, decimalSeparator);
    out += ' ';
    out.append(unit);
}

std::string valueLine(Ohms value, std::string_view decimalSeparator)
{
    std::array<char, 24> buffer{};
    std::string line;
    appendQuantity(line, figuresOf(value.micro, buffer), -6, Quantity::Resistance, decimalSeparator);
    return line;
}

std::string exactLine(const ExactOhms& value, std::string_view decimalSeparator)
{
    return quantityLine(value, Quantity::Resistance, decimalSeparator);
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

/*
 * Converts resistances, tolerances and measured amounts to text and back, and computes the exact
 * ends of a tolerance range. An amount travels as decimal digits with a power of ten: it is
 * normalised, a unit is chosen from the place of its first figure, and the exponent is lowered by
 * that unit's power before appendDecimal writes it, so choosing a unit never rounds. Two choices
 * of unit exist side by side: answerUnit keeps a threshold value in the lower unit, while
 * appendQuantity moves it to the higher one. The functions share nothing but constant tables and
 * can be called in any order.
 */
#include "marking/ohms.h"

#include <algorithm>
#include <array>
#include <span>

namespace quorbel::marking {

namespace {

// 64 bits are too few here: the largest value, 10^18 micro-ohms, times 10000 in toleranceRange is
// 10^22.
__extension__ using Wide = __int128;

// Takes n of zero or more; a negative one would skip the loop and give an empty text. The
// remainders come lowest figure first, so each goes in at the front.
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

// value > 10^power, for normalised digits x 10^exponent.
bool above(std::string_view digits, int exponent, int power)
{
    if (digits == "0") {
        return false;
    }
    // The power of ten of the first figure: "47" x 10^2 gives 2 - 1 + 2 = 3, as 4700 lies in the
    // thousands.
    const int magnitude = static_cast<int>(digits.size()) - 1 + exponent;
    if (magnitude != power) {
        return magnitude > power;
    }
    // With equal magnitudes, normalised digits "1" are exactly 10^power and anything else is more:
    // 1000 Ом is not above 10^3, 1001 Ом is.
    return digits != "1";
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
    // Voltage leaves the switch and lands here, so every path returns a table with at least one
    // unit.
    return {kVoltageUnits, 0};
}

// Rounds down where C++ division rounds towards zero: -1 gives -1, not 0, and -4 gives -2.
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
    // For 36 x 10^-6 А the first figure is at -5, four above нА, so step is 1 and the exponent
    // becomes -6 + 9 - 3 = 0: "36 мкА". The clamp keeps 0,47 Ом, whose step would be -1, in ohms.
    const int step = std::clamp(floorDiv3(first - units.lowestPower), 0, last);
    appendDecimal(out, digits, exponent - units.lowestPower - (3 * step), {separator});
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

std::string quantityLine(double amount, int figures, Quantity quantity, std::string_view decimalSeparator)
{
    return quantityLine(amount > 0 ? roundedDecimal(amount, figures) : Decimal{}, quantity, decimalSeparator);
}

Significand significand(Ohms value)
{
    // Zero has to leave here: it is divisible by ten forever, and the loop below would not end.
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
    // Dividing is allowed only while nothing is lost: 50 x 10^-7 becomes 5 micro-ohms, 5 x 10^-7
    // is refused.
    for (; power < 0; ++power) {
        if (micro % 10 != 0) {
            return std::nullopt;
        }
        micro /= 10;
    }
    // The limit is checked after each step, so micro stays far inside Wide however large the
    // exponent; zero stops at once.
    for (; power > 0 && micro != 0; --power) {
        micro *= 10;
        if (micro > kMaxMicroohms) {
            return std::nullopt;
        }
    }
    // Still needed for digits that were never multiplied, since a 64-bit count can itself exceed
    // the limit.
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
    FigureBuffer buffer{};
    std::string_view digits = figuresOf(static_cast<std::uint64_t>(tolerance.hundredths), buffer);
    int exponent = -2;
    normalise(digits, exponent);
    out += "±";
    appendDecimal(out, digits, exponent, {decimalSeparator});
    out += '%';
}

namespace {

// The main window's number of figures x 10^exponent ohms appended to out; its unit.
std::string_view appendAnswerNumber(std::string& out, std::int64_t figures, int exponent,
                                    std::string_view decimalSeparator)
{
    FigureBuffer buffer{};
    std::string_view digits = figuresOf(static_cast<std::uint64_t>(figures), buffer);
    normalise(digits, exponent);
    const int unit = answerUnit(digits, exponent);
    // 47 x 10^2 has unit 1, so it is written with exponent 2 - 3 = -1, "4,7" beside кОм.
    appendDecimal(out, digits, exponent - (3 * unit), {decimalSeparator});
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
    FigureBuffer buffer{};
    std::string line;
    appendQuantity(line, figuresOf(static_cast<std::uint64_t>(value.micro), buffer), -6, Quantity::Resistance,
                   decimalSeparator);
    return line;
}

std::string exactLine(const ExactOhms& value, std::string_view decimalSeparator)
{
    return quantityLine(value, Quantity::Resistance, decimalSeparator);
}

std::string plainOhms(Ohms value)
{
    return decimalText(value.micro, -6);
}

std::string plainPercent(Tolerance tolerance)
{
    return decimalText(tolerance.hundredths, -2);
}

ToleranceRange toleranceRange(Ohms value, Tolerance tolerance)
{
    // Held to 0..10000, so delta never exceeds base and wideDigits gets no negative number.
    const Wide share = std::min(std::max(tolerance.hundredths, 0), 10000);
    // In units of 10^-10 ohm: micro-ohms times ten thousandths of the value.
    const Wide base = static_cast<Wide>(value.micro) * 10000;
    // For 4,7 кОм ±5%, base is 47 x 10^12 and delta 2,35 x 10^12, giving 4465 and 4935 Ом.
    const Wide delta = static_cast<Wide>(value.micro) * share;
    ToleranceRange range{{wideDigits(base - delta), -10}, {wideDigits(base + delta), -10}};
    normalise(range.minimum.digits, range.minimum.exponent);
    normalise(range.maximum.digits, range.maximum.exponent);
    return range;
}

} // namespace quorbel::marking

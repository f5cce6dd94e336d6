/*
 * Writes numbers as plain decimal text from a string of figures and a power of ten. Both
 * decimalText overloads strip outer zeros with normalise, then let appendDecimal place the
 * separator and padding. A double first passes through roundedDecimal, which takes its figures
 * from snprintf's scientific form. The sign travels apart from the figures, as a flag.
 * appendDecimal does not normalise, so its callers must do so first.
 */
#include "marking/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quorbel::marking {

void normalise(std::string_view& digits, int& exponent)
{
    // One figure is kept, so "000" ends as "0" rather than empty.
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent;
    }
    // Without this, zero with exponent -3 would be written "0.000".
    if (digits == "0") {
        exponent = 0;
    }
}

void normalise(std::string& digits, int& exponent)
{
    std::string_view view = digits;
    normalise(view, exponent);
    // The view points into digits, so a separate string is built before digits is replaced.
    digits = std::string(view);
}

std::string_view figuresOf(std::uint64_t n, FigureBuffer& buffer)
{
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
    (void)error; // the buffer holds every 64-bit number
    // to_chars adds no terminator; the view lasts only as long as the caller's buffer.
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

void appendDecimal(std::string& out, std::string_view digits, int exponent, const NumberStyle& style, bool negative)
{
    // Zero is recognised only as "0"; "00" would get a sign.
    if (digits != "0" && (negative || style.plus)) {
        out += negative ? '-' : '+';
    }
    const std::size_t at = out.size();
    if (exponent >= 0) {
        out.resize(at + digits.size() + static_cast<std::size_t>(exponent));
        char* p = std::copy(digits.begin(), digits.end(), out.data() + at);
        std::fill_n(p, exponent, '0');
        return;
    }
    const std::string_view separator = style.separator;
    const auto places = static_cast<std::size_t>(-exponent);
    // Figures before the separator, at least a 0; zeros after it before the figures.
    const std::size_t whole = digits.size() > places ? digits.size() - places : 0;
    // "47" with exponent -1 has whole 1 and zeros 0, "4.7"; "35" with -4 has whole 0 and zeros 2,
    // "0.0035".
    const std::size_t zeros = places - (digits.size() - whole);
    out.resize(at + std::max<std::size_t>(whole, 1) + separator.size() + zeros + digits.size() - whole);
    char* p = out.data() + at;
    p = whole == 0 ? std::fill_n(p, 1, '0') : std::copy_n(digits.begin(), whole, p);
    p = std::copy(separator.begin(), separator.end(), p);
    p = std::fill_n(p, zeros, '0');
    std::copy(digits.begin() + static_cast<std::ptrdiff_t>(whole), digits.end(), p);
}

std::string decimalText(const Decimal& amount, const NumberStyle& style, bool negative)
{
    std::string_view digits = amount.digits;
    int exponent = amount.exponent;
    normalise(digits, exponent);
    std::string text;
    appendDecimal(text, digits, exponent, style, negative);
    return text;
}

std::string decimalText(std::int64_t value, int exponent, const NumberStyle& style)
{
    // Unsigned, so that the smallest 64-bit value has a magnitude too.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    FigureBuffer buffer{};
    std::string_view digits = figuresOf(magnitude, buffer);
    normalise(digits, exponent);
    std::string text;
    appendDecimal(text, digits, exponent, style, value < 0);
    return text;
}

Decimal roundedDecimal(double amount, int figures)
{
    // At 30 figures the longest output, with a three-digit exponent, still fits the 64 bytes
    // below.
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
    // A single figure is printed without a point, "5e+03", so e is 1 and nothing follows to
    // append.
    if (e > 2) {
        result.digits.append(text.substr(2, e - 2));
    }
    // The figures now read as a whole number: "4.7000e+03" becomes 47000 x 10^-1, then 47 x 10^2.
    result.exponent = std::atoi(buffer.data() + e + 1) - (figures - 1);
    normalise(result.digits, result.exponent);
    return result;
}

std::string doubleText(double amount, int figures, const NumberStyle& style)
{
    return decimalText(roundedDecimal(amount, figures), style, amount < 0);
}

} // namespace quorbel::marking

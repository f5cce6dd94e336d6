/*
 * Translates between the short codes printed on resistors and resistance values, in both
 * directions. Reading normalises the text, settles the zero-ohm forms, then tries the digit code
 * and the EIA-96 code in turn and collects what they yield, so one text can give two readings.
 * Writing first brings a value's significant figures to the fixed width a code needs and gives
 * nothing when they do not fit; no step here rounds a value to force it into a code. Both
 * directions share one letter table and the E96 list.
 */
#include "marking/smd.h"

#include "marking/series.h"
#include "marking/value_text.h"

#include <algorithm>
#include <array>

namespace quorbel::marking {

namespace {

struct Eia96Letter {
    char letter;
    int exponent;
    bool written; // the letter written out; the others are only read
};

// The exponent applies to the three-figure E96 number, so C turns 100 into 100 x 10^2 = 10 000 Ом.
// Exactly one row per exponent is marked as written; eia96Code takes the first such row, so a
// second one for the same exponent would go unused.
constexpr std::array<Eia96Letter, 12> kEia96Letters{{
    {'Z', -3, true},
    {'Y', -2, true},
    {'R', -2, false},
    {'X', -1, true},
    {'S', -1, false},
    {'A', 0, true},
    {'B', 1, true},
    {'H', 1, false},
    {'C', 2, true},
    {'D', 3, true},
    {'E', 4, true},
    {'F', 5, true},
}};

// Counted on the raw text, blanks included, before any of it is copied.
constexpr std::size_t kMaxCodeBytes = 16;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits with one R as the decimal mark, or digits and a power of ten.
std::optional<Ohms> digitCode(std::string_view code)
{
    // The caller passes three or four characters with at most one R, so std::stoll gets at least
    // two digits and cannot overflow.
    const std::size_t mark = code.find('R');
    if (mark == std::string_view::npos) {
        if (!std::ranges::all_of(code, isDigit)) {
            return std::nullopt;
        }
        // The last digit is the power of ten: "472" splits into 47 and 2, giving 47 x 10^2 = 4700
        // Ом.
        const std::string figures(code.substr(0, code.size() - 1));
        return fromDigits(std::stoll(figures), code.back() - '0');
    }
    std::string figures(code.substr(0, mark));
    const std::string_view fraction = code.substr(mark + 1);
    figures.append(fraction);
    if (figures.empty() || !std::ranges::all_of(figures, isDigit)) {
        return std::nullopt;
    }
    // Each figure after R lowers the power by one: "4R7" is 47 x 10^-1, "R47" is 47 x 10^-2.
    return fromDigits(std::stoll(figures), -static_cast<int>(fraction.size()));
}

std::string refusal(std::string_view code)
{
    return "Код " + quotedText(code) +
           " не прочитан: ожидается код SMD из 3 цифр (472, 4R7), из 4 цифр (4702, 10R0), "
           "EIA-96 — две цифры и буква (01C) — или 0, 00, 000, 0000 для перемычки.";
}

// The figures of a value scaled to `figures` digits and the power of ten
// that goes with them; none when the value needs more figures.
std::optional<std::pair<std::int64_t, int>> scaledTo(Ohms value, int figures)
{
    const Significand s = significand(value);
    std::int64_t limit = 1;
    for (int i = 0; i < figures; ++i) {
        limit *= 10;
    }
    // Zero is turned away here too: the padding loop below would never end on it.
    if (s.digits <= 0 || s.digits >= limit) {
        return std::nullopt;
    }
    std::pair<std::int64_t, int> result{s.digits, s.exponent};
    // Pads with zeros without changing the value: 47 x 10^2 becomes 470 x 10^1 for three figures.
    while (result.first * 10 < limit) {
        result.first *= 10;
        --result.second;
    }
    return result;
}

// A code of `figures` figures: figures and a power of ten 0..9, or below
// 10^(figures-1) ohms the figures around R, within the code's length; below
// 0,1 Ом that is R and the figures with zeros before them (R011 for 0,011 Ом).
std::optional<std::string> digitCodeFor(Ohms value, int figures)
{
    const auto scaled = scaledTo(value, figures);
    if (!scaled) {
        return std::nullopt;
    }
    const auto [digits, exponent] = *scaled;
    const std::string text = std::to_string(digits);
    // 47 with exponent 2 gives "472"; the power must fit in a single digit.
    if (exponent >= 0 && exponent <= 9) {
        return text + static_cast<char>('0' + exponent);
    }
    // R goes in so that -exponent figures follow it: 47 with exponent -1 gives "4R7", with -2
    // "R47".
    if (exponent < 0 && -exponent <= figures) {
        const auto whole = static_cast<std::size_t>(figures) - static_cast<std::size_t>(-exponent);
        return text.substr(0, whole) + 'R' + text.substr(whole);
    }
    // digits x 10^exponent = N x 10^-figures for a whole N of at most `figures` figures.
    const auto zeros = static_cast<std::size_t>(-exponent - figures);
    // The leading zeros take the room of trailing ones, which must therefore be zeros. For 0,011
    // Ом and three figures, 110 x 10^-4 gives zeros = 1, and "110" loses its last 0 to make
    // "R011". An exponent above 9 also arrives here; its negative count wraps to a huge unsigned
    // number, fails the first test and ends in no code. That test must stay first, as it keeps
    // text.size() - zeros from wrapping.
    if (zeros < static_cast<std::size_t>(figures) && text.find_last_not_of('0') < text.size() - zeros) {
        return "R" + std::string(zeros, '0') + text.substr(0, text.size() - zeros);
    }
    return std::nullopt;
}

} // namespace

std::string_view smdKindName(SmdKind kind)
{
    switch (kind) {
    case SmdKind::ThreeDigit: return "3 цифры";
    case SmdKind::FourDigit: return "4 цифры";
    case SmdKind::Eia96: return "EIA-96";
    case SmdKind::ZeroOhm: return "перемычка";
    }
    return {};
}

Outcome<std::vector<SmdReading>> readSmd(std::string_view original)
{
    using Result = Outcome<std::vector<SmdReading>>;
    if (original.size() > kMaxCodeBytes) {
        return Result::refused(refusal(original));
    }
    std::string code;
    for (const char c : original) {
        // Blanks are dropped wherever they stand, so "4 72" reads as 472.
        if (c == ' ' || c == '\t') {
            continue;
        }
        code += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // "0" and "00" have to be caught here, as the length test below would turn them away.
    if (code == "0" || code == "00" || code == "000" || code == "0000") {
        return Result::ok({{Ohms{}, SmdKind::ZeroOhm}});
    }
    std::vector<SmdReading> readings;
    if (code.size() == 3 || code.size() == 4) {
        if (std::ranges::count(code, 'R') <= 1) {
            if (const std::optional<Ohms> value = digitCode(code)) {
                // 0R0, R00, 001: no figure but zeros, a zero-ohm link like 000.
                if (value->micro == 0) {
                    return Result::ok({{Ohms{}, SmdKind::ZeroOhm}});
                }
                readings.push_back({*value, code.size() == 3 ? SmdKind::ThreeDigit : SmdKind::FourDigit});
            }
        }
    }
    // Not an else branch: "10R" has already been read as 10 Ом and here also gives index 10, 124 x
    // 10^-2 = 1,24 Ом.
    if (code.size() == 3 && isDigit(code[0]) && isDigit(code[1])) {
        const auto* letter = std::ranges::find(kEia96Letters, code[2], &Eia96Letter::letter);
        if (letter != kEia96Letters.end()) {
            const int index = (10 * (code[0] - '0')) + (code[1] - '0');
            const std::span<const int> e96 = seriesValues(Series::E96);
            if (index < 1 || index > static_cast<int>(e96.size())) {
                // A bad index is an error only when the digit code gave nothing: "97R" stays a
                // plain 97 Ом, while "97C" is refused.
                if (readings.empty()) {
                    return Result::refused("Код " + quotedText(original) + " не подходит: номер EIA-96 " +
                                           code.substr(0, 2) + " вне ряда, ожидается от 01 до 96.");
                }
            } else {
                // The index counts from 1, the list from 0. The result is dereferenced unchecked,
                // so a letter added to the table must keep its products within what fromDigits can
                // hold; the present ones run from 100 x 10^-3 to 976 x 10^5.
                readings.push_back(
                    {*fromDigits(e96[static_cast<std::size_t>(index - 1)], letter->exponent), SmdKind::Eia96});
            }
        }
    }
    if (readings.empty()) {
        return Result::refused(refusal(original));
    }
    return Result::ok(std::move(readings));
}

Outcome<std::string> eia96Code(Ohms value, std::string_view decimalSeparator)
{
    const auto scaled = scaledTo(value, 3);
    const std::span<const int> e96 = seriesValues(Series::E96);
    // A value that needs more than three figures counts as not found, so past the next check
    // scaled holds a value.
    const auto found = scaled ? std::ranges::find(e96, static_cast<int>(scaled->first)) : e96.end();
    if (found == e96.end()) {
        return Outcome<std::string>::refused("Номинал " + valueLine(value, decimalSeparator) +
                                             " не входит в ряд E96: кода EIA-96 у него нет.");
    }
    // The scaled exponent picks the letter: 10 кОм is 100 x 10^2, hence C, and with index 1 the
    // code is "01C".
    const auto* letter = std::ranges::find_if(
        kEia96Letters, [&](const Eia96Letter& l) { return l.written && l.exponent == scaled->second; });
    if (letter == kEia96Letters.end()) {
        return Outcome<std::string>::refused("Номинал " + valueLine(value, decimalSeparator) +
                                             " вне множителей EIA-96: коды EIA-96 — от " +
                                             valueLine(milliohms(100), decimalSeparator) + " до " +
                                             valueLine(milliohms(97'600'000'000), decimalSeparator) + ".");
    }
    const auto index = static_cast<int>(found - e96.begin()) + 1;
    std::string code = std::to_string(index);
    if (index < 10) {
        code.insert(0, 1, '0');
    }
    return Outcome<std::string>::ok(code + letter->letter);
}

std::vector<SmdCode> smdCodes(Ohms value)
{
    // Zero has no significant figures to scale, so the encoders below would give no code for it.
    if (value.micro == 0) {
        return {{"0", SmdKind::ZeroOhm}};
    }
    std::vector<SmdCode> codes;
    if (auto code = digitCodeFor(value, 2)) {
        codes.push_back({std::move(*code), SmdKind::ThreeDigit});
    }
    if (auto code = digitCodeFor(value, 3)) {
        codes.push_back({std::move(*code), SmdKind::FourDigit});
    }
    // A refusal only means there is no such code, and its message is dropped. 10 кОм gives "103",
    // "1002" and "01C"; 4,7 кОм gives "472" and "4701" only, as 470 is not in E96.
    if (auto code = eia96Code(value)) {
        codes.push_back({*code.value, SmdKind::Eia96});
    }
    return codes;
}

} // namespace quorbel::marking

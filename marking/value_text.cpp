/*
 * Turns typed resistance text into a whole number of micro-ohms, or into a refusal that quotes the
 * text. The parser trims blanks, scans figures, decimal mark and unit letter in one loop, then
 * looks for an exponent and a unit word, and refuses if anything is left over. It gathers the
 * figures as a string and keeps the power of ten apart, so the conversion at the end is pure
 * integer arithmetic with a single rounding. The quoting, exponent and conversion helpers are also
 * open to other callers.
 */
#include "marking/value_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace quorbel::marking {

namespace {

// The letter is held as text because the Cyrillic ones and Ω take two bytes in UTF-8; callers step
// forward by text.size(), not by one.
struct Letter {
    std::string_view text;
    int exponent;
};

// The RKM letters, Latin and Cyrillic. Lower-case m and м are left out: in
// "мОм" they mean milli, not mega.
constexpr std::array<Letter, 17> kLetters{{
    {"R", 0},
    {"r", 0},
    {"K", 3},
    {"k", 3},
    {"к", 3},
    {"К", 3},
    {"M", 6},
    {"М", 6},
    {"G", 9},
    {"g", 9},
    {"Г", 9},
    {"г", 9},
    {"T", 12},
    {"t", 12},
    {"Т", 12},
    {"т", 12},
    {"Ω", 0},
}};

// The unit words that may follow the number or its unit letter.
constexpr std::array<std::string_view, 7> kOhmWords{"Ом", "ом", "ОМ", "Ohm", "ohm", "OHM", "Ω"};

std::optional<Letter> letterAt(std::string_view text)
{
    // No entry is the beginning of another, so the order of the table does not affect the match.
    for (const Letter& letter : kLetters) {
        if (text.starts_with(letter.text)) {
            return letter;
        }
    }
    return std::nullopt;
}

// Sets length only when a word matches; otherwise the caller's value stays as it was.
bool startsWithOhmWord(std::string_view text, std::size_t& length)
{
    for (const std::string_view word : kOhmWords) {
        if (text.starts_with(word)) {
            length = word.size();
            return true;
        }
    }
    return false;
}

// Gives the byte length of the one blank at the start, 0 when there is none. In UTF-8, U+00A0
// takes two bytes and U+202F three.
std::size_t blankAt(std::string_view text)
{
    if (text.starts_with(' ') || text.starts_with('\t')) {
        return 1;
    }
    if (text.starts_with("\u00A0") || text.starts_with("\u202F")) { // no-break blanks
        return text.starts_with("\u00A0") ? 2 : 3;
    }
    return 0;
}

std::string_view trimmed(std::string_view text)
{
    for (std::size_t n = blankAt(text); n != 0; n = blankAt(text)) {
        text.remove_prefix(n);
    }
    // The no-break blanks are matched as whole sequences, since their last byte alone could be the
    // end of some other character.
    while (!text.empty()) {
        if (text.back() == ' ' || text.back() == '\t') {
            text.remove_suffix(1);
        } else if (text.ends_with("\u00A0")) {
            text.remove_suffix(2);
        } else if (text.ends_with("\u202F")) {
            text.remove_suffix(3);
        } else {
            break;
        }
    }
    return text;
}

} // namespace

std::string quotedText(std::string_view text)
{
    constexpr std::size_t kQuoteBytes = 40;
    std::string out = "«";
    std::size_t i = 0;
    while (i < text.size()) {
        // The limit is tested between characters, so a multi-byte character that starts before
        // byte 40 is still copied whole.
        if (i >= kQuoteBytes) {
            out += "…";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // A length of 0 marks a byte that cannot start a printable character: control codes, DEL,
        // stray continuation bytes, and the lead bytes C0, C1 and F5 upwards.
        std::size_t length = 0;
        if (c < 0x80) {
            length = (c < 0x20 || c == 0x7F) ? 0 : 1;
        } else if ((c & 0xE0U) == 0xC0U && c >= 0xC2) {
            length = 2;
        } else if ((c & 0xF0U) == 0xE0U) {
            length = 3;
        } else if ((c & 0xF8U) == 0xF0U && c <= 0xF4) {
            length = 4;
        }
        // The sequence must fit in the text before its continuation bytes are looked at, so a
        // character cut off at the end is not read past it.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0U) == 0x80U;
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += '?';
            // Only one byte is skipped, so a good character right after a broken lead byte is
            // still shown.
            ++i;
        }
    }
    return out + "»";
}

namespace {

std::string quoted(std::string_view text)
{
    return quotedText(text);
}

// "4,7к" with the separator given: the example a refusal gives.
std::string example(std::string_view separator, std::string_view unit)
{
    return "4" + std::string(separator) + "7" + std::string(unit);
}

Outcome<Ohms> notAValue(std::string_view text, std::string_view separator)
{
    return Outcome<Ohms>::refused("Номинал " + quoted(text) +
                                  " не прочитан: ожидается число, за ним единица (Ом, кОм, МОм, ГОм) "
                                  "или буква R, K, M, G, T, которая может стоять и вместо запятой, "
                                  "например " +
                                  example(separator, "к") + ", 4k7, 4700, " + example(separator, " кОм") +
                                  ", 0R47, 1G0.");
}

} // namespace

Outcome<Ohms> parseValue(std::string_view original, std::string_view decimalSeparator)
{
    // Measured before trimming, so surrounding blanks count towards the limit.
    if (original.size() > kMaxValueTextBytes) {
        return Outcome<Ohms>::refused("Номинал " + quoted(original) + " слишком длинный: ожидается не больше " +
                                      std::to_string(kMaxValueTextBytes) + " знаков, например " +
                                      example(decimalSeparator, "к") + ".");
    }
    const std::string_view text = trimmed(original);
    if (text.empty()) {
        return Outcome<Ohms>::refused("Номинал не задан: ожидается число, например " + example(decimalSeparator, "к") +
                                      ", 4k7 или 4700.");
    }

    // The value is digits x 10^(exponent - fraction): "4k7" collects "47" with fraction 1 and
    // exponent 3, which is 47 x 10^2 = 4700 Ом.
    std::string digits; // all figures, whole part then fraction
    std::size_t fraction = 0;
    bool wholeDigits = false;
    bool fractionDigits = false;
    bool marked = false;  // a decimal mark or an RKM letter inside the number
    bool rkmMark = false; // the mark is a letter
    bool unitLetter = false;
    int exponent = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            digits += c;
            (marked ? fractionDigits : wholeDigits) = true;
            fraction += marked ? 1 : 0;
            ++pos;
            continue;
        }
        if (c == '.' || c == ',') {
            // A second mark is refused whether the first was a point, a comma or a letter, so
            // "1.000.5" and "4k7,5" both fail.
            if (marked) {
                return notAValue(original, decimalSeparator);
            }
            marked = true;
            ++pos;
            continue;
        }
        const std::optional<Letter> letter = letterAt(text.substr(pos));
        if (!letter) {
            break;
        }
        if (rkmMark) {
            return notAValue(original, decimalSeparator); // "4k7k": one letter only
        }
        pos += letter->text.size();
        exponent = letter->exponent;
        const bool digitFollows = pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
        // A letter is the decimal mark only when a digit follows at once and no mark came before:
        // "4k7" and "R47" qualify, while in "47k" and "4.7k" it is the unit. Ω is never a mark.
        if (!marked && digitFollows && letter->text != "Ω") {
            marked = true;
            rkmMark = true;
            continue;
        }
        unitLetter = true;
        break;
    }
    // Also catches a leading minus sign, which stops the scan before any digit, and a letter
    // standing alone.
    if (!wholeDigits && !fractionDigits) {
        return notAValue(original, decimalSeparator);
    }
    // A point or comma needs figures on both sides, so ".5" and "5." are refused; a letter mark
    // may come first, as in "R47".
    if (marked && !rkmMark && (!wholeDigits || !fractionDigits)) {
        return notAValue(original, decimalSeparator);
    }
    // "4.7e3", "3.0862e+06": the exponent printf and awk write, on a plain number.
    bool scientific = false;
    // The letter e is not in the unit table, so the scan stopped on it. For "4.7e3" the exponent
    // becomes 3, and the one fraction figure makes it 47 x 10^2.
    if (!rkmMark && !unitLetter) {
        if (const std::optional<Exponent> e = exponentAt(text.substr(pos))) {
            exponent = e->value;
            pos += e->length;
            scientific = true;
        }
    }

    // What may follow: blanks, then a unit letter (unless the number has one
    // or an exponent), then the word Ом (not after an RKM letter inside the number).
    std::string_view rest = text.substr(pos);
    // The text was trimmed at the start, so the difference counts only the blanks between the
    // number and what follows.
    const std::size_t blanks = rest.size() - trimmed(rest).size();
    rest = trimmed(rest);
    if (!rest.empty() && !rkmMark) {
        // Handles "4,7 кОм": к sets the exponent to 3 and is removed, leaving "Ом" for the word
        // check. In "4,7кОм" the loop above has already taken the к.
        if (!unitLetter && !scientific && blanks > 0) {
            if (const std::optional<Letter> letter = letterAt(rest)) {
                exponent = letter->exponent;
                rest.remove_prefix(letter->text.size());
                unitLetter = true;
            }
        }
        std::size_t length = 0;
        if (startsWithOhmWord(rest, length)) {
            rest.remove_prefix(length);
        }
    }
    if (!rest.empty()) {
        return notAValue(original, decimalSeparator);
    }

    // Zero must leave before the range check, which would refuse it as below the smallest value;
    // its unit or exponent makes no difference.
    if (digits.find_first_not_of('0') == std::string::npos) {
        return Outcome<Ohms>::ok(Ohms{});
    }
    // Finer than a micro-ohm is rounded to it: no answer needs more.
    const std::optional<std::int64_t> micro =
        wholeUnits(digits, exponent - static_cast<int>(fraction), -6, kMaxMicroohms);
    const std::string range =
        "номиналы — от " + valueLine(kSmallestValue, decimalSeparator) + " до 1 ТОм (и 0 Ом у перемычки).";
    if (!micro) {
        return Outcome<Ohms>::refused("Номинал " + quoted(original) + " не подходит: он больше 1 ТОм, а " + range);
    }
    // The limit applies after rounding: 0,0009995 Ом is 999,5 micro-ohms, becomes 1000 and is
    // accepted.
    if (*micro < kSmallestValue.micro) {
        return Outcome<Ohms>::refused("Номинал " + quoted(original) + " не подходит: он меньше " +
                                      valueLine(kSmallestValue, decimalSeparator) + ", а " + range);
    }
    return Outcome<Ohms>::ok(Ohms::fromMicro(*micro));
}

std::optional<Exponent> exponentAt(std::string_view text)
{
    if (text.empty() || (text[0] != 'e' && text[0] != 'E')) {
        return std::nullopt;
    }
    std::size_t at = 1;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    const std::size_t first = at;
    int value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Capping at every step keeps the int from overflowing however many digits follow, and the
        // digits are still consumed.
        value = std::min((10 * value) + (text[at] - '0'), kExponentBound);
    }
    // "e" or "e+" without digits is no exponent; parseValue then finds the letter left over and
    // refuses the text.
    if (at == first) {
        return std::nullopt;
    }
    return Exponent{negative ? -value : value, at};
}

std::optional<std::int64_t> wholeUnits(std::string_view figures, int power, int unitPower, std::int64_t limit)
{
    // Leading zeros go first, so that the number of figures left tells the magnitude in the check
    // below.
    const std::size_t first = figures.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return 0;
    }
    figures.remove_prefix(first);
    // figures x 10^shift units, for a shift bounded by the exponent's bound.
    const int shift = power - unitPower;
    const auto size = static_cast<int>(figures.size());
    // size + shift is the number of digits before the point, and 19 of them still fit in an
    // unsigned 64-bit integer. The check must precede the multiplications, which do not test for
    // overflow.
    if (size + shift > 19) { // beyond any 64-bit limit
        return std::nullopt;
    }
    // A shift of zero or more keeps all the figures; a negative one leaves off that many at the
    // end: "12345" with shift -2 keeps 123, and the 4 decides the rounding.
    const int kept = std::max(size + std::min(shift, 0), 0); // figures before the point
    std::uint64_t whole = 0;
    for (int i = 0; i < kept; ++i) {
        whole = (10 * whole) + static_cast<std::uint64_t>(figures[static_cast<std::size_t>(i)] - '0');
    }
    for (int i = 0; i < shift; ++i) {
        whole *= 10;
    }
    // Half up, on the first figure dropped.
    if (kept < size && figures[static_cast<std::size_t>(kept)] >= '5') {
        ++whole;
    }
    // Compared after rounding, so a value rounded up past the limit is refused too. The limit must
    // not be negative, or the cast would make it huge.
    if (whole > static_cast<std::uint64_t>(limit)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(whole);
}

} // namespace quorbel::marking

#include "marking/value_text.h"

#include <array>
#include <string>

namespace quorbel::marking {

namespace {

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
    for (const Letter& letter : kLetters) {
        if (text.starts_with(letter.text)) {
            return letter;
        }
    }
    return std::nullopt;
}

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
        if (i >= kQuoteBytes) {
            out += "…";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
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
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0U) == 0x80U;
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += '?';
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
        if (!marked && digitFollows && letter->text != "Ω") {
            marked = true;
            rkmMark = true;
            continue;
        }
        unitLetter = true;
        break;
    }
    if (!wholeDigits && !fractionDigits) {
        return notAValue(original, decimalSeparator);
    }
    if (marked && !rkmMark && (!wholeDigits || !fractionDigits)) {
        return notAValue(original, decimalSeparator);
    }

    // What may follow: blanks, then a unit letter (unless the number has one),
    // then the word Ом (not after an RKM letter inside the number).
    std::string_view rest = text.substr(pos);
    const std::size_t blanks = rest.size() - trimmed(rest).size();
    rest = trimmed(rest);
    if (!rest.empty() && !rkmMark) {
        if (!unitLetter && blanks > 0) {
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

    // Significant figures: leading zeros dropped, trailing zeros into the power.
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return Outcome<Ohms>::ok(Ohms{});
    }
    digits.erase(0, first);
    int power = exponent - static_cast<int>(fraction);
    while (digits.back() == '0') {
        digits.pop_back();
        ++power;
    }
    if (digits.size() > static_cast<std::size_t>(kMaxSignificantFigures)) {
        return Outcome<Ohms>::refused(
            "Номинал " + quoted(original) + " не прочитан: в нём больше " + std::to_string(kMaxSignificantFigures) +
            " значащих цифр, а ожидается номинал резистора, например " + example(decimalSeparator, "к") + ".");
    }
    const std::optional<Ohms> value = fromDigits(std::stoll(digits), power);
    const std::string sep(decimalSeparator);
    if (!value && power >= 0) {
        return Outcome<Ohms>::refused("Номинал " + quoted(original) +
                                      " не прочитан: ожидается номинал не больше 1 ТОм.");
    }
    if (!value || *value < kSmallestValue) {
        const std::string range = "от 0" + sep + "001 Ом до 1 ТОм";
        return Outcome<Ohms>::refused("Номинал " + quoted(original) + " не прочитан: ожидается номинал " + range +
                                      (value ? "." : " с точностью до 0" + sep + "000001 Ом."));
    }
    return Outcome<Ohms>::ok(*value);
}

} // namespace quorbel::marking

/*
 * Finds the colour for a typed word, a tolerance or a TCR, and the letter for a tolerance. Words
 * are folded to one spelling and compared exactly with an alias table; tolerances and coefficients
 * are searched in kColourCode, the same table that decoding reads. A search without a match
 * returns an empty optional.
 */
#include "marking/colour_code.h"

#include <string>
#include <utility>

namespace quorbel::marking {

namespace {

// Lower case for Latin and Cyrillic letters, ё written as е: the forms the
// names are looked up in.
std::string folded(std::string_view word)
{
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
            continue;
        }
        // These two lead bytes cover U+0400 to U+047F, which holds the Russian letters. A lead
        // byte at the very end has no partner and is copied unchanged below.
        if ((c == 0xD0 || c == 0xD1) && i + 1 < word.size()) {
            const auto n = static_cast<unsigned char>(word[i + 1]);
            unsigned code = ((c & 0x1FU) << 6U) | (n & 0x3FU);
            if (code >= 0x410 && code <= 0x42F) {
                code += 0x20; // А..Я to а..я
            }
            if (code == 0x401 || code == 0x451) {
                code = 0x435; // Ё, ё to е
            }
            // Both bytes are rebuilt because lower case can change the lead byte: Ч is D0 A7
            // (U+0427), ч is D1 87 (U+0447).
            out += static_cast<char>(0xC0U | (code >> 6U));
            out += static_cast<char>(0x80U | (code & 0x3FU));
            ++i;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

struct Alias {
    std::string_view word;
    BandColour colour;
};

// Words must stand here in folded form, lower case and with е for ё, or they never match. Keep the
// size equal to the number of entries: a spare one would be an empty word meaning black.
constexpr std::array<Alias, 31> kAliases{{
    {"черный", BandColour::Black},       {"black", BandColour::Black},   {"коричневый", BandColour::Brown},
    {"brown", BandColour::Brown},        {"красный", BandColour::Red},   {"red", BandColour::Red},
    {"оранжевый", BandColour::Orange},   {"orange", BandColour::Orange}, {"желтый", BandColour::Yellow},
    {"yellow", BandColour::Yellow},      {"зеленый", BandColour::Green}, {"green", BandColour::Green},
    {"синий", BandColour::Blue},         {"голубой", BandColour::Blue},  {"blue", BandColour::Blue},
    {"фиолетовый", BandColour::Violet},  {"violet", BandColour::Violet}, {"purple", BandColour::Violet},
    {"серый", BandColour::Grey},         {"grey", BandColour::Grey},     {"gray", BandColour::Grey},
    {"белый", BandColour::White},        {"white", BandColour::White},   {"серебряный", BandColour::Silver},
    {"серебристый", BandColour::Silver}, {"silver", BandColour::Silver}, {"золотой", BandColour::Gold},
    {"золотистый", BandColour::Gold},    {"gold", BandColour::Gold},     {"розовый", BandColour::Pink},
    {"pink", BandColour::Pink},
}};

} // namespace

std::optional<BandColour> parseColourName(std::string_view word)
{
    const std::string key = folded(word);
    for (const Alias& alias : kAliases) {
        if (alias.word == key) {
            return alias.colour;
        }
    }
    return std::nullopt;
}

std::optional<BandColour> toleranceColour(Tolerance tolerance)
{
    // ±0,05 % is orange: grey means it in the main window but ±0,01 % in the
    // standard, orange means it in both.
    if (tolerance == Tolerance{5}) {
        return BandColour::Orange;
    }
    // Entries without a tolerance never compare equal, so ±20% and ±0,01% both end with no colour.
    for (const ColourCode& entry : kColourCode) {
        if (entry.tolerance == tolerance) {
            return entry.colour;
        }
    }
    return std::nullopt;
}

std::optional<BandColour> tcrColour(int ppm)
{
    for (const ColourCode& entry : kColourCode) {
        if (entry.tcrPpm == ppm) {
            // Grey comes before white in the table and is found first; the mapping keeps the
            // answer grey whatever their order.
            return entry.colour == BandColour::White ? BandColour::Grey : entry.colour;
        }
    }
    return std::nullopt;
}

std::string tcrText(int ppm)
{
    return "TKC = " + std::to_string(ppm) + " ppm/C";
}

std::optional<char> toleranceLetter(Tolerance tolerance)
{
    // The keys are hundredths of a percent, matched exactly. Not every letter has a band: ±20% is
    // M and ±0,01% is L, yet toleranceColour finds no colour for either.
    static constexpr std::array<std::pair<int, char>, 11> kLetters{{
        {2000, 'M'},
        {1000, 'K'},
        {500, 'J'},
        {200, 'G'},
        {100, 'F'},
        {50, 'D'},
        {25, 'C'},
        {10, 'B'},
        {5, 'W'},
        {2, 'P'},
        {1, 'L'},
    }};
    for (const auto& [hundredths, letter] : kLetters) {
        if (hundredths == tolerance.hundredths) {
            return letter;
        }
    }
    return std::nullopt;
}

} // namespace quorbel::marking

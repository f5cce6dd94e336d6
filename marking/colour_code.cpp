#include "marking/colour_code.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace quorbel::marking {

namespace {

// The longest name, "серебристый", takes 22 bytes; a longer word names no colour.
constexpr std::size_t kLongestName = 24;

// Lower case for Latin and Cyrillic letters, ё written as е: the forms the
// names are looked up in. Folding keeps every letter's length, so the word
// fits the buffer it is folded into; empty when it is too long to be a name.
std::string_view folded(std::string_view word, std::array<char, kLongestName>& buffer)
{
    if (word.size() > buffer.size()) {
        return {};
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 'A' && c <= 'Z') {
            buffer[i] = static_cast<char>(c - 'A' + 'a');
            continue;
        }
        if ((c == 0xD0 || c == 0xD1) && i + 1 < word.size()) {
            const auto n = static_cast<unsigned char>(word[i + 1]);
            unsigned code = ((c & 0x1FU) << 6U) | (n & 0x3FU);
            if (code >= 0x410 && code <= 0x42F) {
                code += 0x20; // А..Я to а..я
            }
            if (code == 0x401 || code == 0x451) {
                code = 0x435; // Ё, ё to е
            }
            buffer[i] = static_cast<char>(0xC0U | (code >> 6U));
            buffer[i + 1] = static_cast<char>(0x80U | (code & 0x3FU));
            ++i;
            continue;
        }
        buffer[i] = static_cast<char>(c);
    }
    return {buffer.data(), word.size()};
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

// Eight bytes of a word from `at`, as one number to compare at once; the
// bytes past its end are zero.
constexpr std::uint64_t eightAt(std::string_view word, std::size_t at)
{
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < 8 && at + i < word.size(); ++i) {
        bytes |= std::uint64_t{static_cast<unsigned char>(word[at + i])} << (8 * i);
    }
    return bytes;
}

std::uint64_t loadEightAt(std::string_view word, std::size_t at)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (at + 8 <= word.size()) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, word.data() + at, 8);
            return bytes;
        }
    }
    return eightAt(word, at);
}

// A word of up to 24 bytes as three numbers: its first, middle and last eight
// bytes (overlapping for shorter words), which are equal only for equal words
// of one length.
struct Key {
    std::uint64_t first = 0;
    std::uint64_t middle = 0;
    std::uint64_t last = 0;
    friend constexpr bool operator==(const Key&, const Key&) = default;
};

constexpr Key keyOf(std::string_view word, std::uint64_t (*eight)(std::string_view, std::size_t))
{
    const std::size_t size = word.size();
    return {eight(word, 0), size > 16 ? eight(word, 8) : 0, size > 8 ? eight(word, size - 8) : 0};
}

// The aliases in a hash table of their keys and lengths, open addressing:
// a name is found at its slot or a few after it, before the next empty one.
struct Slot {
    Key key;
    std::size_t size = 0; // 0: empty
    BandColour colour = BandColour::Black;
};
constexpr std::size_t kSlots = 64; // a power of two, twice the aliases

constexpr std::size_t slotOf(const Key& key, std::size_t size)
{
    const std::uint64_t mixed = (key.first ^ (key.middle * 7) ^ (key.last * 31) ^ size) * 0x9E3779B97F4A7C15U;
    return static_cast<std::size_t>(mixed >> 58U); // the top six bits: 0..63
}

constexpr std::array<Slot, kSlots> kTable = [] {
    static_assert(kAliases.size() < kSlots);
    std::array<Slot, kSlots> table{};
    for (const Alias& alias : kAliases) {
        const Key key = keyOf(alias.word, eightAt);
        std::size_t at = slotOf(key, alias.word.size());
        while (table[at].size != 0) {
            at = (at + 1) % kSlots;
        }
        table[at] = {key, alias.word.size(), alias.colour};
    }
    return table;
}();

// The alias a word is, or none.
std::optional<BandColour> aliasOf(std::string_view word)
{
    if (word.empty() || word.size() > kLongestName) {
        return std::nullopt;
    }
    const Key key = keyOf(word, loadEightAt);
    for (std::size_t at = slotOf(key, word.size()); kTable[at].size != 0; at = (at + 1) % kSlots) {
        if (kTable[at].size == word.size() && kTable[at].key == key) {
            return kTable[at].colour;
        }
    }
    return std::nullopt;
}

} // namespace

// Lists of thousands of names are read a line each: a name as the program
// writes it is found as it is, and only another is folded first.
std::optional<BandColour> parseColourName(std::string_view word)
{
    if (const std::optional<BandColour> colour = aliasOf(word)) {
        return colour;
    }
    std::array<char, kLongestName> buffer{};
    const std::string_view key = folded(word, buffer);
    return key.empty() ? std::nullopt : aliasOf(key);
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

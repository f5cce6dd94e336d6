#include "reading/main_window_picks.h"

#include "marking/colour_code.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace quorbel::reading {

namespace {

// The index of `id` in row 5, when the row shows it in `layout`.
std::optional<int> row5Index(marking::BandColour id, Row5Layout layout)
{
    const auto* it = std::ranges::find(kRow5Colours, id);
    if (it == kRow5Colours.end()) {
        return std::nullopt;
    }
    const int index = static_cast<int>(it - kRow5Colours.begin());
    if (!row5Visible(layout, index)) {
        return std::nullopt;
    }
    return index;
}

// The picks, or the 1-based band whose colour its row lacks (0: a band count
// the rows do not take).
struct Picks {
    std::optional<MainWindowReading> reading;
    std::size_t missing = 0;
};

Picks picksOf(const std::vector<marking::BandColour>& bands)
{
    const std::size_t count = bands.size();
    if (count < 3 || count > 6) {
        return {};
    }
    MainWindowReading reading{std::to_string(count), {}};
    const std::size_t digits = count >= 5 ? 3 : 2;
    for (std::size_t i = 0; i < digits; ++i) {
        const int row = static_cast<int>(i) + 1;
        const int index = static_cast<int>(bands[i]);
        // Rows 1 to 3 list the digit colours at their digit.
        if (bands[i] > marking::BandColour::White || !rowHasIndex(row, index)) {
            return {std::nullopt, i + 1};
        }
        reading.picks.push_back({row, index});
    }
    // Row 4 lists all twelve colours, each at its own place; pink is none of them.
    const int multiplier = static_cast<int>(bands[digits]);
    if (!rowHasIndex(4, multiplier)) {
        return {std::nullopt, digits + 1};
    }
    reading.picks.push_back({4, multiplier});
    if (count >= 4) {
        const auto tolerance = row5Index(bands[digits + 1], Row5Layout::Tolerance);
        if (!tolerance) {
            return {std::nullopt, digits + 2};
        }
        reading.picks.push_back({5, *tolerance});
    }
    if (count == 6) {
        const auto tcr = row5Index(bands[5], Row5Layout::Tcr);
        if (!tcr) {
            return {std::nullopt, 6};
        }
        reading.picks.push_back({5, *tcr});
    }
    return {std::move(reading), 0};
}

// "черный" → "черного", "синий" → "синего": the colour names are masculine adjectives.
std::string genitive(std::string_view name)
{
    std::string text(name);
    for (const auto& [nominative, ending] : {std::pair{"ый", "ого"}, std::pair{"ой", "ого"}, std::pair{"ий", "его"}}) {
        if (text.ends_with(nominative)) {
            text.resize(text.size() - std::string_view(nominative).size());
            return text + ending;
        }
    }
    return text;
}

} // namespace

std::optional<MainWindowReading> mainWindowPicks(const std::vector<marking::BandColour>& bands)
{
    return picksOf(bands).reading;
}

std::string missingPickText(const std::vector<marking::BandColour>& bands)
{
    const Picks picks = picksOf(bands);
    if (picks.reading) {
        return {};
    }
    if (picks.missing == 0) {
        return "в главном окне от 3 до 6 полос";
    }
    return "в строке " + std::to_string(picks.missing) + "-й полосы нет " +
           genitive(marking::colourName(bands[picks.missing - 1]));
}

} // namespace quorbel::reading

#include "reading/palette.h"

#include <algorithm>

namespace quorbel {

bool rowHasIndex(int row, int index)
{
    if (row < 1 || row > kRowCount) {
        return false;
    }
    const RowInfo& info = kRows[static_cast<std::size_t>(row - 1)];
    return index >= info.firstIndex && index <= info.lastIndex;
}

std::optional<ColourId> colourAt(int row, int index)
{
    if (!rowHasIndex(row, index)) {
        return std::nullopt;
    }
    if (row == 5) {
        return kRow5Colours[static_cast<std::size_t>(index)];
    }
    return static_cast<ColourId>(index);
}

CaptionInk captionInk(int row, int index)
{
    const std::optional<ColourId> id = colourAt(row, index);
    if (!id) {
        return CaptionInk::Default;
    }
    using enum ColourId;
    auto in = [&](std::initializer_list<ColourId> ids) { return std::ranges::find(ids, *id) != ids.end(); };
    const bool ownInkMissing = (row == 3 && in({White})) ||
                               (row == 4 && in({Orange, Yellow, Green, White, Silver, Gold})) ||
                               (row == 5 && in({Green, White, Silver, Gold}));
    return ownInkMissing ? CaptionInk::Default : colour(*id).ink;
}

std::optional<std::int8_t> exponentOf(int index)
{
    if (!rowHasIndex(4, index)) {
        return std::nullopt;
    }
    return kExponents[static_cast<std::size_t>(index)];
}

std::optional<std::string_view> toleranceText(int index)
{
    static constexpr std::array<std::string_view, 8> kTexts{"±1%",   "±2%",    "±0,5%", "±0,25%",
                                                            "±0,1%", "±0,05%", "±10%",  "±5%"};
    if (index < 0 || index >= static_cast<int>(kTexts.size())) {
        return std::nullopt;
    }
    return kTexts[static_cast<std::size_t>(index)];
}

std::optional<std::string_view> tcrText(int index)
{
    // Grey is 1 ppm/K in the colour code, like white; without a text of its
    // own a grey pick would show whatever an earlier reading left behind.
    switch (index) {
    case 0: return "TKC = 100 ppm/C";
    case 1: return "TKC = 50 ppm/C";
    case 3: return "TKC = 10 ppm/C";
    case 4: return "TKC = 5 ppm/C";
    case 5: return "TKC = 1 ppm/C";
    case 8: return "TKC = 15 ppm/C";
    case 9: return "TKC = 25 ppm/C";
    case 10: return "TKC = 1 ppm/C";
    default: return std::nullopt;
    }
}

bool row5Visible(Row5Layout layout, int index)
{
    if (!rowHasIndex(5, index)) {
        return false;
    }
    const auto& hidden = layout == Row5Layout::Tolerance ? kTcrOnlyIndices : kToleranceOnlyIndices;
    return std::ranges::find(hidden, index) == hidden.end();
}

const BandLayout* bandLayout(std::string_view count)
{
    const auto* it = std::ranges::find(kBandLayouts, count, &BandLayout::count);
    return it == kBandLayouts.end() ? nullptr : it;
}

int slotForPick(std::string_view count, Pick pick)
{
    const BandLayout* layout = bandLayout(count);
    return layout == nullptr ? 0 : layout->slotFor[static_cast<std::size_t>(pick)];
}

} // namespace quorbel

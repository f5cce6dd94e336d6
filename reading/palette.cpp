/*
 * Answers questions about the swatch rows and band slots from fixed tables: which colour a swatch
 * holds, its caption ink, its multiplier, tolerance or TCR text. Lookups check the row and index
 * first and only then touch a table. Row 5 serves two layouts from one colour list, so its texts
 * also depend on which swatches the layout shows.
 */
#include "reading/palette.h"

#include "marking/colour_code.h"

#include <algorithm>

namespace quorbel::reading {

bool rowHasIndex(int row, int index)
{
    if (row < 1 || row > kRowCount) {
        return false;
    }
    // Rows count from 1, the table from 0.
    const RowInfo& info = kRows[static_cast<std::size_t>(row - 1)];
    return index >= info.firstIndex && index <= info.lastIndex;
}

std::string swatchName(marking::BandColour id)
{
    std::string name(marking::colourName(id));
    // The names begin with a Cyrillic letter, two bytes in UTF-8: а..п are
    // D0 B0..BF, р..я D1 80..8F; their capitals D0 90..AF.
    if (name.size() >= 2) {
        const auto lead = static_cast<unsigned char>(name[0]);
        const auto next = static_cast<unsigned char>(name[1]);
        // Capitals of the first range differ in the second byte only: "к" D0 BA becomes D0 9A. In
        // the second range the lead byte changes too: "ч" D1 87 becomes D0 A7.
        if (lead == 0xD0 && next >= 0xB0 && next <= 0xBF) {
            name[1] = static_cast<char>(next - 0x20);
        } else if (lead == 0xD1 && next >= 0x80 && next <= 0x8F) {
            name[0] = static_cast<char>(0xD0);
            name[1] = static_cast<char>(next + 0x20);
        }
    }
    return name;
}

std::optional<marking::BandColour> colourAt(int row, int index)
{
    if (!rowHasIndex(row, index)) {
        return std::nullopt;
    }
    // Row 5 has an order of its own, so its index is not the colour's number.
    if (row == 5) {
        return kRow5Colours[static_cast<std::size_t>(index)];
    }
    return static_cast<marking::BandColour>(index); // rows 1 to 4 hold the colours in their order
}

CaptionInk captionInk(int row, int index)
{
    const std::optional<marking::BandColour> id = colourAt(row, index);
    if (!id) {
        return CaptionInk::Default;
    }
    using enum marking::BandColour;
    auto in = [&](std::initializer_list<marking::BandColour> ids) { return std::ranges::find(ids, *id) != ids.end(); };
    // The exceptions go by row as well as colour: Green gets the default ink in rows 4 and 5, but
    // the colour table's ink in row 3.
    const bool ownInkMissing = (row == 3 && in({White})) ||
                               (row == 4 && in({Orange, Yellow, Green, White, Silver, Gold})) ||
                               (row == 5 && in({Green, White, Silver, Gold}));
    return ownInkMissing ? CaptionInk::Default : colour(*id).ink;
}

std::optional<std::int8_t> exponentOf(int index)
{
    const std::optional<marking::BandColour> id = colourAt(4, index);
    if (!id) {
        return std::nullopt;
    }
    return static_cast<std::int8_t>(marking::code(*id).exponent.value_or(0)); // every colour of row 4 has one
}

std::optional<std::string> toleranceText(int index)
{
    // Tested first, so that at() gets an index the row has and a swatch hidden in this layout
    // yields no text.
    if (!row5Visible(Row5Layout::Tolerance, index)) {
        return std::nullopt;
    }
    const std::optional<marking::Tolerance> tolerance =
        marking::code(kRow5Colours.at(static_cast<std::size_t>(index))).tolerance;
    return tolerance ? std::optional(marking::toleranceText(*tolerance)) : std::nullopt;
}

std::optional<std::string> tcrText(int index)
{
    // Grey, like white, has a text of its own: without one a grey pick would
    // show whatever an earlier reading left behind.
    if (!row5Visible(Row5Layout::Tcr, index)) {
        return std::nullopt;
    }
    const std::optional<int> ppm = marking::code(kRow5Colours.at(static_cast<std::size_t>(index))).tcrPpm;
    return ppm ? std::optional(marking::tcrText(*ppm)) : std::nullopt;
}

bool row5Visible(Row5Layout layout, int index)
{
    if (!rowHasIndex(5, index)) {
        return false;
    }
    // Each layout hides the indices that belong only to the other; an index in neither list shows
    // in both.
    const auto& hidden = layout == Row5Layout::Tolerance ? kTcrOnlyIndices : kToleranceOnlyIndices;
    return std::ranges::find(hidden, index) == hidden.end();
}

const BandLayout* bandLayout(std::string_view count)
{
    // The pointer leads into the table itself, so the caller has nothing to free; null means a
    // count the table lacks.
    const auto* it = std::ranges::find(kBandLayouts, count, &BandLayout::count);
    return it == kBandLayouts.end() ? nullptr : it;
}

int slotForPick(std::string_view count, Pick pick)
{
    const BandLayout* layout = bandLayout(count);
    // The pick's enum value is the index into slotFor, so the order of the two must agree. An
    // unknown count gives slot 0.
    return layout == nullptr ? 0 : layout->slotFor[static_cast<std::size_t>(pick)];
}

} // namespace quorbel::reading

/*
 * The constructor fills the swatch table once, and the setters then change entries without adding
 * or removing any, so the set of row and index pairs stays fixed. The queries build on one
 * another: openRows asks clickableIndices about each row, which asks clickable about each index.
 * Rows count from 1 while the heading arrays count from 0, hence the row - 1.
 */
#include "support/recording_view.h"

namespace quorbel::test {

RecordingView::RecordingView()
{
    for (int row = 1; row <= reading::kRowCount; ++row) {
        for (int index = 0; index <= reading::kMaxIndex; ++index) {
            if (reading::rowHasIndex(row, index)) {
                SwatchState state;
                // Row 5 swatches outside the tolerance layout are stored hidden rather than left
                // out, so that setSwatchVisible can still find and show them later.
                state.visible = row != 5 || reading::row5Visible(reading::Row5Layout::Tolerance, index);
                swatches[{row, index}] = state;
            }
        }
        headingCaption.at(row - 1) = reading::kRows.at(row - 1).heading;
    }
}

bool RecordingView::setSwatchEnabled(int row, int index, bool enabled)
{
    // Unlike operator[], find adds no entry, so a pair without a swatch gives false and stays
    // absent.
    const auto it = swatches.find({row, index});
    if (it == swatches.end()) {
        return false;
    }
    it->second.enabled = enabled;
    return true;
}

bool RecordingView::setSwatchVisible(int row, int index, bool visible)
{
    const auto it = swatches.find({row, index});
    if (it == swatches.end()) {
        return false;
    }
    it->second.visible = visible;
    return true;
}

bool RecordingView::setSwatchCaption(int row, int index, std::string_view caption)
{
    const auto it = swatches.find({row, index});
    if (it == swatches.end()) {
        return false;
    }
    it->second.caption = caption;
    return true;
}

std::optional<reading::Rgb> RecordingView::swatchBackColor(int row, int index) const
{
    // The colour comes from the reading tables, not from recorded state, so no setter changes the
    // answer.
    const auto id = reading::colourAt(row, index);
    if (!id) {
        return std::nullopt;
    }
    return reading::colour(*id).background;
}

bool RecordingView::clickable(int row, int index) const
{
    const auto it = swatches.find({row, index});
    return it != swatches.end() && it->second.enabled && it->second.visible;
}

std::vector<int> RecordingView::clickableIndices(int row) const
{
    std::vector<int> result;
    for (int index = 0; index <= reading::kMaxIndex; ++index) {
        if (clickable(row, index)) {
            result.push_back(index);
        }
    }
    return result;
}

std::vector<int> RecordingView::openRows() const
{
    std::vector<int> result;
    for (int row = 1; row <= reading::kRowCount; ++row) {
        if (!clickableIndices(row).empty()) {
            result.push_back(row);
        }
    }
    return result;
}

std::vector<int> RecordingView::boldRows() const
{
    std::vector<int> result;
    for (int row = 1; row <= reading::kRowCount; ++row) {
        if (headingBold.at(row - 1)) {
            result.push_back(row);
        }
    }
    return result;
}

} // namespace quorbel::test

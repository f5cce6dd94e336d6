/*
 * Fills the grid of swatches with its start state, applies changes to it, and answers questions
 * about it by scanning. The constructor decides which row and index pairs exist, and the setters
 * never add one. The row queries build on each other: openRows asks clickableIndices, which asks
 * clickable.
 */
#include "support/recording_view.h"

namespace quorbel::test {

RecordingView::RecordingView()
{
    for (int row = 1; row <= kRowCount; ++row) {
        for (int index = 0; index <= kMaxIndex; ++index) {
            if (rowHasIndex(row, index)) {
                SwatchState state;
                // Row 5 starts with only the swatches of its tolerance layout visible. Since
                // enabled stays false, no swatch is clickable until the code under test enables
                // it.
                state.visible = row != 5 || row5Visible(Row5Layout::Tolerance, index);
                swatches[{row, index}] = state;
            }
        }
        headingCaption.at(row - 1) = kRows.at(row - 1).heading;
    }
}

// Returns false for a pair outside the grid. The lookup uses find because operator[] would quietly
// create the missing swatch.
bool RecordingView::setSwatchEnabled(int row, int index, bool enabled)
{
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

// Taken from the program's colour tables, not from recorded state, so no setter here changes it.
std::optional<Rgb> RecordingView::swatchBackColor(int row, int index) const
{
    const auto id = colourAt(row, index);
    if (!id) {
        return std::nullopt;
    }
    return colour(*id).background;
}

bool RecordingView::clickable(int row, int index) const
{
    const auto it = swatches.find({row, index});
    return it != swatches.end() && it->second.enabled && it->second.visible;
}

std::vector<int> RecordingView::clickableIndices(int row) const
{
    std::vector<int> result;
    for (int index = 0; index <= kMaxIndex; ++index) {
        if (clickable(row, index)) {
            result.push_back(index);
        }
    }
    return result;
}

// A row counts as open only if one swatch is both enabled and visible; enabled but hidden swatches
// do not open it.
std::vector<int> RecordingView::openRows() const
{
    std::vector<int> result;
    for (int row = 1; row <= kRowCount; ++row) {
        if (!clickableIndices(row).empty()) {
            result.push_back(row);
        }
    }
    return result;
}

std::vector<int> RecordingView::boldRows() const
{
    std::vector<int> result;
    for (int row = 1; row <= kRowCount; ++row) {
        if (headingBold.at(row - 1)) {
            result.push_back(row);
        }
    }
    return result;
}

} // namespace quorbel::test

#pragma once
// Where a tool window opens beside the main window it serves, in the window
// system's logical pixels, frames included: never over another open tool
// window when the screen has room for that, then covering none of the main
// window, or as little of it as the screen allows, and always wholly on the
// screen. The Qt side (ui/tool_placement.h) measures the frames and the
// screens and moves the window; the choice is made here.

#include "placement/screen_fit.h"

#include <cstdint>
#include <vector>

namespace quorbel::placement {

// Space left between a tool window and the main window where the screen has
// room for it.
inline constexpr int kGap = 8;

// Where a tool window opens, and its frame's size, shrunk to the screen where
// larger. Of the places wholly on `screen` it takes the one that covers least
// of the `others` (the open tool windows, area summed), then least of `main`;
// among equals, in this order: right of the main window and left of it,
// aligned to its top, then below and above it, aligned to its left, each
// `kGap` away and moved onto the screen; else the place nearest the main
// window, the topmost, then the leftmost.
[[nodiscard]] Rect placeBeside(const Rect& screen, const Rect& main, const std::vector<Rect>& others, Size size);

// What placeBeside weighs a place by: the area it covers of the other tool
// windows, then of the main window.
struct Cover {
    std::int64_t others = 0;
    std::int64_t main = 0;

    friend constexpr bool operator==(const Cover&, const Cover&) = default;
    friend constexpr bool operator<(const Cover& a, const Cover& b)
    {
        return a.others != b.others ? a.others < b.others : a.main < b.main;
    }
};
[[nodiscard]] Cover coverOf(const Rect& frame, const Rect& main, const std::vector<Rect>& others);

} // namespace quorbel::placement

#pragma once
// Where a window goes on the screen, in the window system's logical pixels,
// frames included. A tool window opens beside the main window it serves:
// never over another open tool window when the screen has room for that, then
// covering none of the main window, or as little of it as the screen allows,
// and always wholly on the screen. A window put back where the user left it,
// and the main window at start, are moved just enough to be wholly on a
// screen. The Qt side measures the frames and the screens and moves the
// windows; the choice is made here.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorbel::placement {

// A rectangle: its top-left corner and its size; right() and bottom() lie one
// past its last pixel.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr int right() const { return x + width; }
    [[nodiscard]] constexpr int bottom() const { return y + height; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// Space left between a tool window and the main window where the screen has
// room for it.
inline constexpr int kGap = 8;

// The area two rectangles share; 0 when they do not meet.
[[nodiscard]] std::int64_t overlapArea(const Rect& a, const Rect& b);

// `frame` moved the least that puts it wholly on `screen`. A frame larger than
// the screen keeps its size, its top-left corner at the screen's, so that its
// title bar stays within reach.
[[nodiscard]] Rect clampOnto(const Rect& frame, const Rect& screen);

// `frame` shrunk to the screen's size where it is larger, then clamped onto it.
[[nodiscard]] Rect fitOnto(const Rect& frame, const Rect& screen);

// Which of `screens` a frame belongs to: the one it covers most, else the one
// whose centre lies nearest its own; the first among equals. `screens` is not
// empty.
[[nodiscard]] std::size_t screenOf(const Rect& frame, const std::vector<Rect>& screens);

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

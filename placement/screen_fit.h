#pragma once
// Rectangles on the screen, in the window system's logical pixels, frames
// included: how much two of them share, a window moved or shrunk just enough
// to lie wholly on a screen, and which screen a window belongs to. The main
// window at start and a tool window put back where the user left it are
// moved with these (ui/on_screen.h); the tool windows' placement weighs
// places with them (placement/window_placement.h).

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

// The area two rectangles share; 0 when they do not meet.
[[nodiscard]] std::int64_t overlapArea(const Rect& a, const Rect& b);

// Four times the squared distance between the two rectangles' centres, so
// that it is a whole number.
[[nodiscard]] std::int64_t centreDistance(const Rect& a, const Rect& b);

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

} // namespace quorbel::placement

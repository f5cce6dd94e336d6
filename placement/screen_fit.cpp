#include "placement/screen_fit.h"

#include <algorithm>
#include <tuple>

namespace quorbel::placement {

namespace {

// One coordinate moved the least that puts [start, start + length) within
// [low, high); pinned to `low` when it cannot fit.
int clampSpan(int start, int length, int low, int high)
{
    return length >= high - low ? low : std::clamp(start, low, high - length);
}

} // namespace

std::int64_t centreDistance(const Rect& a, const Rect& b)
{
    // Doubled centres keep the arithmetic whole.
    const std::int64_t dx = std::int64_t{a.x} * 2 + a.width - (std::int64_t{b.x} * 2 + b.width);
    const std::int64_t dy = std::int64_t{a.y} * 2 + a.height - (std::int64_t{b.y} * 2 + b.height);
    return dx * dx + dy * dy;
}

std::int64_t overlapArea(const Rect& a, const Rect& b)
{
    const std::int64_t w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const std::int64_t h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

Rect clampOnto(const Rect& frame, const Rect& screen)
{
    return {clampSpan(frame.x, frame.width, screen.x, screen.right()),
            clampSpan(frame.y, frame.height, screen.y, screen.bottom()), frame.width, frame.height};
}

Rect fitOnto(const Rect& frame, const Rect& screen)
{
    return clampOnto({frame.x, frame.y, std::min(frame.width, screen.width), std::min(frame.height, screen.height)},
                     screen);
}

std::size_t screenOf(const Rect& frame, const std::vector<Rect>& screens)
{
    std::size_t best = 0;
    // Most area covered first, then the nearest centre.
    auto bestKey = std::make_tuple(-overlapArea(frame, screens[0]), centreDistance(frame, screens[0]));
    for (std::size_t i = 1; i < screens.size(); ++i) {
        const auto key = std::make_tuple(-overlapArea(frame, screens[i]), centreDistance(frame, screens[i]));
        if (key < bestKey) {
            best = i;
            bestKey = key;
        }
    }
    return best;
}

} // namespace quorbel::placement

#include "placement/window_placement.h"

#include <algorithm>
#include <tuple>

namespace quorbel::placement {

namespace {

// The places along one axis where the area covered can be least: the covered
// area changes slope only where an edge of the window meets an edge of a
// window it may cover, so its least value over a span lies at one of them or
// at the span's ends. The kGap steps away from each edge are added so that
// the window can keep its distance where there is room.
std::vector<int> stops(int low, int high, int length, const std::vector<std::pair<int, int>>& spans)
{
    std::vector<int> at{low, high - length};
    for (const auto& [start, end] : spans) {
        at.insert(at.end(), {start - length, start, end - length, end, start - kGap - length, end + kGap});
    }
    std::erase_if(at, [&](int v) { return v < low || v > high - length; });
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
}

} // namespace

Cover coverOf(const Rect& frame, const Rect& main, const std::vector<Rect>& others)
{
    Cover cover{0, overlapArea(frame, main)};
    for (const Rect& other : others) {
        cover.others += overlapArea(frame, other);
    }
    return cover;
}

Rect placeBeside(const Rect& screen, const Rect& main, const std::vector<Rect>& others, Size size)
{
    const int w = std::min(size.width, screen.width);
    const int h = std::min(size.height, screen.height);

    constexpr int kPreferred = 4;
    // What a place is weighed by: the area covered, then its rank in the
    // preferred order, then its distance from the main window, its top, its left.
    using Key = std::tuple<Cover, int, std::int64_t, int, int>;
    Rect best;
    Key bestKey;
    bool found = false;
    const auto consider = [&](const Rect& place, int rank) {
        const Key key{coverOf(place, main, others), rank, rank < kPreferred ? 0 : centreDistance(place, main), place.y,
                      place.x};
        if (!found || key < bestKey) {
            best = place;
            bestKey = key;
            found = true;
        }
    };

    const Rect preferred[kPreferred] = {{main.right() + kGap, main.y, w, h},
                                        {main.x - kGap - w, main.y, w, h},
                                        {main.x, main.bottom() + kGap, w, h},
                                        {main.x, main.y - kGap - h, w, h}};
    // Ranked before every other place, and among themselves by their order.
    int rank = 0;
    for (const Rect& place : preferred) {
        consider(clampOnto(place, screen), rank++);
    }

    std::vector<std::pair<int, int>> columns{{main.x, main.right()}};
    std::vector<std::pair<int, int>> rows{{main.y, main.bottom()}};
    for (const Rect& other : others) {
        columns.emplace_back(other.x, other.right());
        rows.emplace_back(other.y, other.bottom());
    }
    const std::vector<int> xs = stops(screen.x, screen.right(), w, columns);
    const std::vector<int> ys = stops(screen.y, screen.bottom(), h, rows);
    for (const int y : ys) {
        for (const int x : xs) {
            consider({x, y, w, h}, kPreferred);
        }
    }
    return best;
}

} // namespace quorbel::placement

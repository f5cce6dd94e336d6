// Arbitrary bytes as the file the tool windows keep their places in. Whatever
// it holds, a place read from it lies within the bounds the screens set, a
// save of a place reads back as that place and gives the same text when
// saved again, and a save never writes much more than it read: a blank line
// between groups, and the window's own group.
#include "placement/places_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace quorbel::placement;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "places file: %s\n", what);
        std::abort();
    }
}

const std::vector<std::vector<Rect>> kScreens{
    {{0, 0, 1024, 768}},
    {{0, 0, 1366, 768}, {1366, -200, 1920, 1080}},
    {{-1280, 0, 1280, 720}, {0, 0, 2560, 1440}},
};

void checkBounded(const std::optional<Rect>& place, const std::vector<Rect>& screens)
{
    if (!place) {
        return;
    }
    int widest = 0;
    int tallest = 0;
    long long left = screens.front().x;
    long long top = screens.front().y;
    long long right = screens.front().right();
    long long bottom = screens.front().bottom();
    for (const Rect& screen : screens) {
        widest = std::max(widest, screen.width);
        tallest = std::max(tallest, screen.height);
        left = std::min<long long>(left, screen.x);
        top = std::min<long long>(top, screen.y);
        right = std::max<long long>(right, screen.right());
        bottom = std::max<long long>(bottom, screen.bottom());
    }
    require(place->width > 0 && place->width <= widest, "a width beyond the screens");
    require(place->height > 0 && place->height <= tallest, "a height beyond the screens");
    require(place->x >= left - place->width && place->x <= right, "a corner far off the screens, across");
    require(place->y >= top - place->height && place->y <= bottom, "a corner far off the screens, down");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* window : {"DetailsWindow", "LogWindow"}) {
        for (const std::vector<Rect>& screens : kScreens) {
            checkBounded(storedPlace(text, window, screens), screens);
        }
    }
    const Rect place{-20, 700, 480, 460};
    const std::string saved = withPlace(text, "DetailsWindow", place);
    const std::size_t read = size > kPlacesFileMax ? 0 : size;
    require(saved.size() <= read + read / 4 + 64, "a save grew the file");
    const auto back = storedPlace(saved, "DetailsWindow", kScreens[0]);
    require(back && *back == place, "a saved place does not read back");
    require(withPlace(saved, "DetailsWindow", place) == saved, "a second save changes the file");
    return 0;
}

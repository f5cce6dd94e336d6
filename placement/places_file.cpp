/*
 * Turns the text of the places file into groups of key and value lines, and back. Reading a place
 * and writing one both start from the same parse, so a line it skips is neither used nor written
 * again. Reading takes two numbers from each of the group's "pos" and "size" values and bounds
 * them by the screens. Writing replaces those two values and prints the groups afresh. Nothing is
 * kept between calls.
 */
#include "placement/places_file.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace quorbel::placement {

namespace {

// Longer lines are none the program wrote.
constexpr std::size_t kLineMax = 1024;

struct Group {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
};

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // For an empty text or blanks only both searches find nothing, and substr would throw on such
    // a start.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Group and key names as the file writes them: a window's object name; keys
// of other versions may use the INI form's escapes.
bool isName(std::string_view text)
{
    // all_of accepts an empty text, hence the separate test. Brackets, '=', ';' and '#' are not in
    // the set, so a name that passes reads back the same once written.
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == '%' || c == '\\';
    });
}

// Printable ASCII only: the INI form escapes everything else.
bool isValue(std::string_view text)
{
    // An empty value passes, so "key=" is kept. A tab inside a value refuses the line, and so does
    // a byte above 0x7e, whether char is signed or not.
    return std::ranges::all_of(text, [](char c) { return c >= 0x20 && c <= 0x7e; });
}

std::vector<Group> parse(std::string_view text)
{
    std::vector<Group> groups;
    // An oversized text counts as having no groups, so withPlace then writes only its own.
    if (text.size() > kPlacesFileMax) {
        return groups;
    }
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t current = kNone; // the group the key lines go to
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its '\n'. npos + 1 would wrap to 0, nothing would be removed and
        // the loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() > kLineMax) {
            continue;
        }
        // The '\r' goes first, since trimmed stops at it and would leave the blanks before it.
        line = trimmed(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // "[Details]" has 9 characters, so 9 - 1 - 1 = 7 are the name. "[" and "[]" both give
            // an empty name, which is refused below.
            const std::string_view name = line.substr(1, line.size() - 1 - (line.back() == ']' ? 1 : 0));
            // Reset before the name is judged: the key lines under an unusable header are dropped
            // instead of landing in the group above.
            current = kNone;
            if (line.size() >= 2 && line.back() == ']' && isName(name)) {
                const auto found = std::ranges::find(groups, name, &Group::name);
                // For a new name this is the current size, the index push_back is about to fill.
                // An index stays valid when the vector grows, as an iterator might not. A repeated
                // header reopens its first group.
                current = static_cast<std::size_t>(found - groups.begin());
                if (found == groups.end()) {
                    groups.push_back({std::string(name), {}});
                }
            }
            continue;
        }
        // The first '=' splits the line, so a value may contain more of them.
        const std::size_t equals = line.find('=');
        if (current == kNone || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (!isName(key) || !isValue(value)) {
            continue;
        }
        auto& keys = groups[current].keys;
        const auto same = std::ranges::find(keys, key, &std::pair<std::string, std::string>::first);
        if (same == keys.end()) {
            keys.emplace_back(key, value);
        } else {
            same->second = value; // the later line wins, as in the INI form
        }
    }
    return groups;
}

std::optional<int> coordinate(std::string_view text)
{
    int value = 0;
    // from_chars accepts a minus but no plus and no leading blank, and reports a number too large
    // for int. Stopping short of the end, as in "40px", also refuses the text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "@Point(40 30)" with `type` "Point": the two numbers, any that an int holds.
std::optional<std::pair<int, int>> pairOf(std::string_view value, std::string_view type)
{
    if (!value.starts_with('@') || !value.substr(1).starts_with(type) || !value.ends_with(')') ||
        value.substr(1 + type.size(), 1) != "(") {
        return std::nullopt;
    }
    // For "@Point(40 30)", 13 characters with a type of 5, this starts at 7 and takes 13 - 5 - 3 =
    // 5: "40 30". The tests above leave at least type.size() + 3 characters, so the length cannot
    // wrap below zero.
    const std::string_view inside = value.substr(type.size() + 2, value.size() - type.size() - 3);
    // Exactly one blank may stand between the numbers: a second one would begin the second number
    // and fail there.
    const std::size_t blank = inside.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    const auto first = coordinate(inside.substr(0, blank));
    const auto second = coordinate(inside.substr(blank + 1));
    if (!first || !second) {
        return std::nullopt;
    }
    return std::pair{*first, *second};
}

// A missing key looks like an empty value, and pairOf refuses both. The view points into `group`,
// which must outlive it.
std::string_view valueOf(const Group& group, std::string_view key)
{
    const auto found = std::ranges::find(group.keys, key, &std::pair<std::string, std::string>::first);
    return found == group.keys.end() ? std::string_view() : std::string_view(found->second);
}

} // namespace

std::optional<Rect> storedPlace(std::string_view text, std::string_view window, const std::vector<Rect>& screens)
{
    const std::vector<Group> groups = parse(text);
    const auto group = std::ranges::find(groups, window, &Group::name);
    if (screens.empty() || group == groups.end()) {
        return std::nullopt;
    }
    const auto corner = pairOf(valueOf(*group, "pos"), "Point");
    const auto size = pairOf(valueOf(*group, "size"), "Size");
    if (!corner || !size || size->first <= 0 || size->second <= 0) {
        return std::nullopt;
    }
    // Grows into the rectangle that bounds all screens; front() needs the test for no screens
    // above.
    Rect around = screens.front();
    int widest = 0;
    int tallest = 0;
    for (const Rect& screen : screens) {
        // The far edges are taken before x and y move, because right() and bottom() are computed
        // from them. Screens spanning 0 to 1920 and -1280 to 0 give right 1920, x -1280 and width
        // 3200.
        const int right = std::max(around.right(), screen.right());
        const int bottom = std::max(around.bottom(), screen.bottom());
        around.x = std::min(around.x, screen.x);
        around.y = std::min(around.y, screen.y);
        around.width = right - around.x;
        around.height = bottom - around.y;
        // The two may come from different screens: 1920 by 1080 and 1080 by 1920 allow 1920 by
        // 1920.
        widest = std::max(widest, screen.width);
        tallest = std::max(tallest, screen.height);
    }
    Rect place;
    // The inner max keeps the upper bound from falling below 1, where clamp would be undefined.
    place.width = std::clamp(size->first, 1, std::max(1, widest));
    place.height = std::clamp(size->second, 1, std::max(1, tallest));
    // The size must be settled first, as the lower bounds use it. With screens from 0 to 1920 and
    // a width of 500, a stored x of 5000 becomes 1920 and one of -9000 becomes -500.
    place.x = std::clamp(corner->first, around.x - place.width, around.right());
    place.y = std::clamp(corner->second, around.y - place.height, around.bottom());
    return place;
}

std::string withPlace(std::string_view text, std::string_view window, const Rect& place)
{
    std::vector<Group> groups = parse(text);
    // A name parse would not read back is not added; the groups already there are still written
    // out.
    if (isName(window)) {
        auto group = std::ranges::find(groups, window, &Group::name);
        if (group == groups.end()) {
            groups.push_back({std::string(window), {}});
            // push_back may move the groups, so the iterator is taken anew.
            group = groups.end() - 1;
        }
        const std::pair<std::string, std::string> lines[] = {
            {"pos", "@Point(" + std::to_string(place.x) + ' ' + std::to_string(place.y) + ')'},
            {"size", "@Size(" + std::to_string(place.width) + ' ' + std::to_string(place.height) + ')'},
        };
        // Only these two keys change; the group's other keys stay, and a replaced value keeps its
        // position.
        for (const auto& [key, value] : lines) {
            const auto same = std::ranges::find(group->keys, key, &std::pair<std::string, std::string>::first);
            if (same == group->keys.end()) {
                group->keys.emplace_back(key, value);
            } else {
                same->second = value;
            }
        }
    }
    std::string out;
    for (const Group& group : groups) {
        if (!out.empty()) {
            out += '\n';
        }
        out.append(1, '[').append(group.name).append("]\n");
        for (const auto& [key, value] : group.keys) {
            out.append(key).append(1, '=').append(value).append(1, '\n');
        }
    }
    return out;
}

} // namespace quorbel::placement

/*
 * Strips each dashed argument to its bare name and looks it up in a fixed table; the first name
 * not found there settles the choice.
 */
#include "app/routing.h"

#include <algorithm>
#include <array>

namespace quorbel::app {

namespace {

// The toolkit's own options for a window, which the window takes.
constexpr std::array<std::string_view, 27> kWindowOptions{
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "reverse",
    "session",
    "display",
    "geometry",
    "style",
    "stylesheet",
    "widgetcount",
    "nograb",
    "dograb",
    "sync",
    "name",
    "title",
    "visual",
    "ncols",
    "cmap",
    "fn",
    "bg",
    "fg",
    "qmljsdebugger",
    "testability",
};

} // namespace

Route route(std::span<const std::string_view> arguments)
{
    for (std::string_view arg : arguments) {
        // A lone "-" is skipped, as is a value given separately, such as "fusion" after "-style".
        if (arg.size() < 2 || arg[0] != '-') {
            continue;
        }
        arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
        // "--style=fusion" becomes "style"; without '=' find gives npos and the whole name stays.
        // A bare "--" leaves an empty name, which the table lacks.
        arg = arg.substr(0, arg.find('='));
        if (std::ranges::find(kWindowOptions, arg) == kWindowOptions.end()) {
            return Route::CommandLine;
        }
    }
    return Route::Window;
}

} // namespace quorbel::app

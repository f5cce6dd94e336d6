// Quorbel: reads the colour bands of a resistor. With a command-line option it
// answers on standard output; otherwise it opens the main window.
#include "ui/modules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The toolkit's own options for a window; the window takes them as before.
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

// Any option that is not one of the window options asks for the command line.
bool wantsCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.size() < 2 || arg[0] != '-') {
            continue;
        }
        arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
        arg = arg.substr(0, arg.find('='));
        if (std::ranges::find(kWindowOptions, arg) == kWindowOptions.end()) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (wantsCommandLine(argc, argv)) {
        return quorbel::ui::runModule(QUORBEL_COMMAND_LINE_LIBRARY, QUORBEL_COMMAND_LINE_ENTRY, argc, argv);
    }
    return quorbel::ui::runModule(QUORBEL_WINDOWS_LIBRARY, QUORBEL_WINDOWS_ENTRY, argc, argv);
}

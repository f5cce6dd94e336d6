#pragma once
// Which side of the program the arguments ask for: the command line, which
// answers on standard output with Qt Core alone, or the main window, which
// is loaded from the program's window library.

#include <span>
#include <string_view>

namespace quorbel::app {

enum class Route { CommandLine, Window };

// The window for no option or only the toolkit's own window options
// (-platform, -style, ...); the command line for any other option, so that a
// mistyped option is refused there instead of opening a window. Arguments
// that are not options (a file name from a desktop launcher) go to the window.
[[nodiscard]] Route route(std::span<const std::string_view> arguments);

} // namespace quorbel::app

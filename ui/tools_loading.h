#pragma once
// The main window's way to its «Сервис» windows: their library, taken
// through the program's loader when the menu is first used.

#include "ui/tool_host.h"

namespace quorbel::app {
class PartLoader;
}

namespace quorbel::ui {

// Builds the tool windows from their library through `loader`, which must
// outlive the factory. Where the library cannot be loaded the main window
// says why in a message box and goes on without them; its menu stays.
[[nodiscard]] ToolsFactory toolsFromLibrary(app::PartLoader& loader);

} // namespace quorbel::ui

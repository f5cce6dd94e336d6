// The entry of the tool-window library, which the main window loads when its
// "Сервис" menu is first used.
#include "ui/modules.h"
#include "ui/tool_windows.h"

QUORBEL_ENTRY quorbel::ui::Tools* quorbel_tools_create(quorbel::ui::ToolHost* host)
{
    return quorbel::ui::makeToolWindows(*host);
}

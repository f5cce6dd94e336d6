// The entry of the tool-window library, which the main window loads when its
// "Сервис" menu is first used.
#include "ui/tool_windows.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT quorbel::ui::Tools* quorbel_tools_create(quorbel::ui::ToolHost* host)
{
    return quorbel::ui::makeToolWindows(*host);
}

// The tool-window library, which the main window loads when its "Сервис"
// menu is first used: a Qt plugin whose instance builds the windows.
#include "tools/tool_windows.h"
#include "ui/tool_host.h"

#include <QObject>

namespace quorbel::tools {

class ToolsLibrary final : public QObject, public ui::ToolsPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUORBEL_TOOLS_PLUGIN_IID)
    Q_INTERFACES(quorbel::ui::ToolsPlugin)

public:
    ui::Tools* create(ui::ToolHost& host) override { return makeToolWindows(host); }
};

} // namespace quorbel::tools

#include "tools_main.moc"

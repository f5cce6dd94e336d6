#include "ui/tools_loading.h"

#include "app/loader.h"

#include <QMessageBox>

namespace quorbel::ui {

ToolsFactory toolsFromLibrary(app::PartLoader& loader)
{
    // The library is never unloaded: its windows live as long as the main window.
    return [&loader](ToolHost& host) -> Tools* {
        QString failure;
        auto* tools = app::loadPart<ToolsPlugin>(loader, QUORBEL_TOOLS_LIBRARY, failure);
        if (tools == nullptr) {
            QMessageBox::warning(host.mainWindow(), QStringLiteral("Quorbel"),
                                 QStringLiteral("Окна меню «Сервис» не загружены. %1").arg(failure));
            return nullptr;
        }
        return tools->create(host);
    };
}

} // namespace quorbel::ui

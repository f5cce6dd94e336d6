// The main window's application, in the window library.
#include "ui/gui_main.h"

#include "files/data_folder.h"
#include "tools/tool_host.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/form1.h"
#include "ui/settings_store.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace quorbel::ui {

namespace {

// The tool windows' library, loaded when the "Сервис" menu is first used;
// never unloaded, since its windows live as long as the main window. Where it
// cannot be loaded the main window says why and goes on without them.
Tools* loadTools(app::PartLoader& loader, ToolHost& host)
{
    QString failure;
    auto* tools = app::loadPart<ToolsPlugin>(loader, QUORBEL_TOOLS_LIBRARY, failure);
    if (tools == nullptr) {
        QMessageBox::warning(host.mainWindow(), QStringLiteral("Quorbel"),
                             QStringLiteral("Окна меню «Сервис» не загружены. %1").arg(failure));
        return nullptr;
    }
    return tools->create(host);
}

} // namespace

int GuiProgram::run(int argc, char* argv[], app::PartLoader& loader)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("quorbel");
    QApplication::setWindowIcon(programWindowIcon());
    // The window's default font, for the menu bar too.
    QApplication::setFont(layoutFont("MS Sans Serif", 8.25));

    const std::filesystem::path program = programFolder();
    const std::filesystem::path data = quorbel::dataFolder(program);
    // Decided once: beside a portable copy while its data folder is writable
    // and the user has no file of their own, else in the user's configuration
    // folder.
    const quorbel::SettingsLocation settings = locateSettings(program);
    removeSaveLeftovers(settings);
    Form1 form(data, settings);
    // Only the path now: the log file is first touched by the first completed reading.
    form.setToolsFactory([&loader](ToolHost& host) { return loadTools(loader, host); });
    form.setLogFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                    QStringLiteral("/readings.log"));
    form.show();
    return QApplication::exec();
}

} // namespace quorbel::ui

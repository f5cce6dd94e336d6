// The main window's application, in the window library.
#include "ui/gui_main.h"

#include "files/data_folder.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/form1.h"
#include "ui/settings_store.h"
#include "ui/tools_loading.h"

#include <QApplication>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace quorbel::ui {

int GuiProgram::run(int argc, char* argv[], app::PartLoader& loader)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("quorbel");
    QApplication::setWindowIcon(programWindowIcon());
    // The window's default font, for the menu bar too.
    QApplication::setFont(layoutFont("MS Sans Serif", 8.25));

    const std::filesystem::path program = programFolder();
    const std::filesystem::path data = quorbel::files::dataFolder(program);
    // Decided once: beside a portable copy while its data folder is writable
    // and the user has no file of their own, else in the user's configuration
    // folder.
    const quorbel::settings::SettingsLocation settings = locateSettings(program);
    removeSaveLeftovers(settings);
    Form1 form(data, settings);
    // Only the path here: the log file is first touched by the first completed reading.
    form.setToolsFactory(toolsFromLibrary(loader));
    form.setLogFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                    QStringLiteral("/readings.log"));
    form.show();
    return QApplication::exec();
}

} // namespace quorbel::ui

// The main window's application, in the windows library.
#include "ui/windows_main.h"

#include "files/data_folder.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/form1.h"
#include "ui/settings_store.h"

#include <QApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace {

// The tool windows' library, beside the program or in the installed library
// folder, loaded when the "Сервис" menu is first used; never unloaded, since
// its windows live as long as the main window.
quorbel::ui::Tools* loadTools(quorbel::ui::ToolHost& host)
{
    using Create = quorbel::ui::Tools* (*)(quorbel::ui::ToolHost*);
    const std::filesystem::path folder = quorbel::ui::programFolder();
    std::filesystem::path path = folder / QUORBEL_TOOLS_LIBRARY;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        path = folder / QUORBEL_INSTALLED_LIBRARY_DIR / QUORBEL_TOOLS_LIBRARY;
    }
    auto* library = new QLibrary(quorbel::ui::toQString(path), qApp);
    const auto create = reinterpret_cast<Create>(library->resolve("quorbel_tools_create"));
    if (create == nullptr) {
        QMessageBox::warning(host.mainWindow(), QStringLiteral("Quorbel"),
                             QStringLiteral("Окна меню «Сервис» не загружены: %1").arg(library->errorString()));
        return nullptr;
    }
    return create(&host);
}

} // namespace

int quorbel_windows_main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("quorbel");
    QApplication::setWindowIcon(quorbel::ui::programWindowIcon());
    // The window's default font, for the menu bar too.
    QApplication::setFont(quorbel::ui::layoutFont("MS Sans Serif", 8.25));

    const std::filesystem::path program = quorbel::ui::programFolder();
    const std::filesystem::path data = quorbel::dataFolder(program);
    // Decided once: beside a portable copy while its data folder is writable
    // and the user has no file of their own, else in the user's configuration
    // folder.
    const quorbel::SettingsLocation settings = quorbel::ui::locateSettings(program);
    quorbel::ui::removeSaveLeftovers(settings);
    quorbel::ui::Form1 form(data, settings);
    // Only the path now: the log file is first touched by the first completed reading.
    form.setToolsFactory(loadTools);
    form.setLogFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                    QStringLiteral("/readings.log"));
    form.show();
    return QApplication::exec();
}

// The main window's application, in the windows library.
#include "ui/windows_main.h"

#include "series/data_folder.h"
#include "settings/settings_file.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/form1.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

// The tool windows' library, beside the program or in the installed library
// folder, loaded when the "Сервис" menu is first used; never unloaded, since
// its windows live as long as the main window.
quorbel::ui::Tools* loadTools(quorbel::ui::ToolHost& host)
{
    using Create = quorbel::ui::Tools* (*)(quorbel::ui::ToolHost*);
    const QDir folder(QCoreApplication::applicationDirPath());
    QString path = folder.filePath(QStringLiteral(QUORBEL_TOOLS_LIBRARY));
    if (!QFileInfo::exists(path)) {
        path = folder.filePath(QStringLiteral(QUORBEL_INSTALLED_LIBRARY_DIR "/" QUORBEL_TOOLS_LIBRARY));
    }
    auto* library = new QLibrary(path, qApp);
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

    const std::filesystem::path data = quorbel::dataFolder(QCoreApplication::applicationDirPath().toStdU16String());
    // Decided once: beside the program when its data folder is writable, else
    // in the user's configuration folder.
    const quorbel::SettingsLocation settings = quorbel::chooseSettingsLocation(
        data, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdU16String());
    quorbel::ui::Form1 form(data, settings);
    // Only the path now: the log file is first touched by the first completed reading.
    form.setToolsFactory(loadTools);
    form.setLogFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                    QStringLiteral("/readings.log"));
    form.show();
    return QApplication::exec();
}

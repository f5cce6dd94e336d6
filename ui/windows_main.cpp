// The main window's application, in the windows library.
#include "ui/windows_main.h"

#include "series/data_folder.h"
#include "settings/settings_file.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/form1.h"

#include <QApplication>
#include <QStandardPaths>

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
    form.setLogFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                    QStringLiteral("/readings.log"));
    form.show();
    return QApplication::exec();
}

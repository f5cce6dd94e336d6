// Quorbel: reads the colour bands of a resistor.
#include "series/data_folder.h"
#include "settings/settings_file.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/form1.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[])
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
    form.show();
    return QApplication::exec();
}

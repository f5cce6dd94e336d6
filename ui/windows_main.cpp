// The main window's application, in the windows library.
#include "ui/windows_main.h"

#include "files/data_folder.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/form1.h"
#include "ui/settings_store.h"

#include <QApplication>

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
    form.show();
    return QApplication::exec();
}

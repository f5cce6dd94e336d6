// Not a test: test_program_folder copies this program into a folder of its
// choosing and reads what the program finds from there, as the real one
// does at start: its folder's bytes, an E12 check, the stored settings and
// the web page.
#include "files/data_folder.h"
#include "series/prover.h"
#include "support/recording_view.h"
#include "ui/settings_store.h"
#include "ui/web_page.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const std::filesystem::path folder = quorbel::ui::programFolder();
    quorbel::test::RecordingView view;
    quorbel::series::prover checks(view, quorbel::files::dataFolder(folder));
    checks.CheckE12(4, 7);
    const quorbel::settings::SettingsRead stored =
        quorbel::settings::readStartupSettings(quorbel::ui::locateSettings(folder));
    std::printf("%s\n%s\n%d %s\n%s\n", QByteArray::fromStdString(folder.native()).toHex().constData(),
                view.warning.c_str(), stored.settings.checkMode.value_or(-1),
                stored.settings.showClock ? "clock" : "no clock", quorbel::ui::webPageUrl().toEncoded().constData());
    return 0;
}

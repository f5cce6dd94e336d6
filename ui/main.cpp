// Quorbel: reads the colour bands of a resistor. With a command-line option it
// answers on standard output; otherwise it opens the main window.
#include "ui/command_line.h"
#include "ui/windows_loader.h"

int main(int argc, char* argv[])
{
    if (quorbel::ui::wantsCommandLine(argc, argv)) {
        return quorbel::ui::runCommandLine(argc, argv);
    }
    return quorbel::ui::runWindows(argc, argv);
}

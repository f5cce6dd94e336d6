// Quorbel: reads the colour bands of a resistor. With a command-line option it
// answers on standard output, from this executable alone; otherwise it loads
// the window side, which brings Qt Widgets, and opens the main window.
#include "app/loader.h"
#include "app/routing.h"
#include "app/version.h"
#include "cli/command_line.h"
#include "files/data_folder.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

class ProgramLoader final : public quorbel::app::PartLoader {
public:
    quorbel::app::Loaded load(const char* fileName) override
    {
        return quorbel::app::loadFrom(quorbel::files::runningProgramFolder(), fileName);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (quorbel::app::route(arguments) == quorbel::app::Route::CommandLine) {
        return quorbel_command_line_main(argc, argv, quorbel::app::kProgramVersion);
    }
    ProgramLoader loader;
    QString failure;
    auto* window = quorbel::app::loadPart<quorbel::app::WindowProgram>(loader, QUORBEL_GUI_LIBRARY, failure);
    if (window == nullptr) {
        const QByteArray message = failure.toUtf8();
        std::fprintf(stderr, "%s\n", message.constData());
        return 1;
    }
    return window->run(argc, argv, loader);
}

// Not a test: saves settings as OK does, for test_settings_store to stop at a
// chosen system call. Usage: save_settings FILE MODE CLOCK(0|1)
#include "ui/settings_store.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        return 2;
    }
    const quorbel::settings::SettingsLocation location{argv[1], {}, false};
    const quorbel::settings::SettingsWrite write =
        quorbel::ui::writeSettings(location, std::atoi(argv[2]), std::atoi(argv[3]) != 0);
    std::fputs(write.failure.c_str(), stderr);
    return write.saved ? 0 : 1;
}

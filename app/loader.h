#pragma once
// The program is a small launcher and two libraries of its own: the command
// line (Qt Core only) and the windows (Qt Widgets). It loads the one the
// arguments ask for, so that neither path maps what only the other needs:
// the command line starts without the GUI libraries, the window without the
// command line's code. Each library exports one entry, run to the end.

// The names the program looks the entries up by.
#define QUORBEL_COMMAND_LINE_ENTRY "quorbel_command_line_main"
#define QUORBEL_WINDOWS_ENTRY "quorbel_windows_main"

#if defined(_WIN32)
#define QUORBEL_ENTRY extern "C" __declspec(dllexport)
#else
#define QUORBEL_ENTRY extern "C" __attribute__((visibility("default")))
#endif

namespace quorbel::ui {

// Loads `library` (beside the program, else in the installed library folder
// that bin/ leads to) and runs its entry; 1 with a message on standard error
// when it cannot be loaded.
int runModule(const char* library, const char* entry, int argc, char* argv[]);

} // namespace quorbel::ui

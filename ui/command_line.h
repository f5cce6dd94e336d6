#pragma once
// The command line: --decode, --encode, --smd, --nearest, --readings, --help
// and --version answer on standard output and open no window. A Qt core
// application only, so this path loads no GUI library and needs no display.

namespace quorbel::ui {

// The arguments ask for the command line rather than the window: any option
// that is not one of the toolkit's own window options (-platform, -style...).
[[nodiscard]] bool wantsCommandLine(int argc, char* argv[]);

// Exit status 0 with the result on standard output; 2 with a Russian message
// on standard error for a bad argument.
int runCommandLine(int argc, char* argv[]);

} // namespace quorbel::ui

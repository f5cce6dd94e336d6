#pragma once
// The windows live in a library of their own, loaded only when a window is
// to be shown, so that the command line starts without the GUI libraries.

namespace quorbel::ui {

// Loads the windows library (beside the program, else the installed library
// folder) and runs the main window; 1 with a message when it cannot be loaded.
int runWindows(int argc, char* argv[]);

} // namespace quorbel::ui

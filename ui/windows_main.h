#pragma once
// The entry of the windows library: the main window's application, run to its end.

#include <QtGlobal>

// The name the program looks the entry up by.
#define QUORBEL_WINDOWS_ENTRY "quorbel_windows_main"

extern "C" Q_DECL_EXPORT int quorbel_windows_main(int argc, char* argv[]);

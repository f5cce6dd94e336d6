#pragma once
// The entry of the windows library: the main window's application, run to its end.

#include "ui/modules.h"

QUORBEL_ENTRY int quorbel_windows_main(int argc, char* argv[]);

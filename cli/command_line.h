#pragma once
// The command line: --decode, --encode, --smd, --nearest, --readings, --help
// and --version answer on standard output and open no window. A Qt core
// application only, in a library of its own that links no GUI library, so it
// needs no display.

#include "ui/modules.h"

// Exit status 0 with the result on standard output; 2 with a Russian message
// on standard error for a bad argument.
QUORBEL_ENTRY int quorbel_command_line_main(int argc, char* argv[]);

#pragma once
// The command line: --decode, --encode, --smd, --nearest, --readings, --help
// and --version answer on standard output and open no window. A Qt core
// application only, linked into the executable, which maps no GUI library on
// this path and so needs no display.

// Exit status 0 with the result on standard output; 2 with a Russian message
// on standard error for a bad argument.
int quorbel_command_line_main(int argc, char* argv[]);

#pragma once
// The command line: --decode, --encode, --smd, --nearest, --readings, --help
// and --version answer on standard output and open no window. A Qt core
// application only, linked into the executable, which maps no GUI library on
// this path and so needs no display.

// Exit status 0 when every value was answered on standard output; 2 when an
// argument or a value was refused, with a Russian message on standard error;
// 1 when the output could not be written (cli/run.h). `version` is what
// --version says: the executable's, which it hands in.
int quorbel_command_line_main(int argc, char* argv[], const char* version);

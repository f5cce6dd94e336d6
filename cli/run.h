#pragma once
// The command line from its arguments to its exit status: 0 when every value
// was answered, 2 when an argument or any value was refused (the others still
// answered), 1 when an answer could not be written.

#include "cli/output.h"

#include <string>

namespace quorbel::cli {

inline constexpr int kAnswered = 0;
inline constexpr int kWriteFailed = 1;
inline constexpr int kRefused = 2;

// out: made before anything else opened a file; separator: the locale's
// decimal separator; version: the program's version.
int runCommandLine(Output& out, int argc, char* argv[], const std::string& separator, const char* version);

} // namespace quorbel::cli

#pragma once
// The values an option is given, in order: each argument as it is, and for
// the argument "-" the lines of standard input, one value a line, answered as
// they arrive. Lines end in LF or CRLF; blank lines are skipped but counted; a
// byte-order mark before the first line is dropped. A line is held up to
// kMaxInputBytes and the rest of a longer one is skipped unread, so memory
// stays the same whatever the input holds.

#include "cli/arguments.h"
#include "cli/output.h"

#include <functional>
#include <span>
#include <string_view>

namespace quorbel::cli {

struct Input {
    std::string_view text;
    bool fromLine = false; // a line of standard input, else an argument
    int number = 0;        // the line's number, or the argument's
    // The source's own refusal (too long, not UTF-8, input unreadable); the
    // value is then not to be read.
    std::string_view refusal;
    // Printable UTF-8 that is echoed as it is (marking::isPlainText).
    bool plain = false;
};

// Calls each for every value; stops once standard output has failed.
void forEachValue(std::span<const Argument> values, Output& out, const std::function<void(const Input&)>& each);

} // namespace quorbel::cli

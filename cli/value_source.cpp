/*
 * Hands values one at a time to a callback, each with its number and, where it cannot be read, a
 * refusal. Arguments go straight to give(); "-" goes through readLines(), which gathers lines
 * across reads. A line's text is a view of a buffer that is cleared after the callback, so it must
 * not be kept beyond it.
 */
#include "cli/value_source.h"

#include "marking/command_line_rules.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include <unistd.h>

namespace quorbel::cli {

namespace {

using quorbel::marking::isUtf8;
using quorbel::marking::kMaxInputBytes;

// Kept for the whole run because Input::refusal only views it.
const std::string kTooLong = "Значение длиннее " + std::to_string(kMaxInputBytes) + " байт не читается.";
constexpr std::string_view kNotUtf8 = "Значение не в кодировке UTF-8 не читается.";
constexpr std::string_view kUnreadable = "Стандартный ввод не прочитан: он закрыт или это не файл и не канал.";

void give(std::string_view text, bool fromLine, int number, bool tooLong, const std::function<void(const Input&)>& each)
{
    Input input{text, fromLine, number, {}};
    if (tooLong || text.size() > kMaxInputBytes) {
        input.refusal = kTooLong;
    } else if (!isUtf8(text)) {
        input.refusal = kNotUtf8;
    }
    each(input);
}

// A line of blanks, tabs and carriage returns: a CR of its own, as an
// editor of the old Mac line ends leaves one, is a blank line too.
bool blank(std::string_view line)
{
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

void readLines(Output& out, const std::function<void(const Input&)>& each)
{
    std::array<char, 65536> buffer{};
    std::string line;
    line.reserve(kMaxInputBytes + 1);
    bool tooLong = false;
    int number = 1;
    const auto finish = [&] {
        std::string_view text = line;
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        if (number == 1 && text.starts_with("\xEF\xBB\xBF")) {
            text.remove_prefix(3);
        }
        // tooLong is tested first: a huge line may have kept no bytes at all, and would otherwise
        // pass for a blank one and vanish unrefused.
        if (tooLong || !blank(text)) {
            give(text, true, number, tooLong, each);
        }
        line.clear();
        tooLong = false;
        ++number;
    };
    // A closed input is held by /dev/null, whose immediate end would look like empty input, so it
    // is reported before any read.
    if (out.inputClosed()) {
        each(Input{{}, true, number, kUnreadable});
        return;
    }
    for (;;) {
        out.flush();
        if (out.outputFailed()) {
            return;
        }
        const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            each(Input{{}, true, number, kUnreadable});
            return;
        }
        if (got == 0) {
            break;
        }
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
        while (!chunk.empty() && !out.outputFailed()) {
            // A piece without LF waits in line for the next read: "12\n3" then "3\n" gives "12"
            // and "33".
            const std::size_t end = chunk.find('\n');
            const std::string_view piece = chunk.substr(0, end);
            // One byte more than a value may hold, so that a CR after a full line still fits.
            if (!tooLong && line.size() + piece.size() <= kMaxInputBytes + 1) {
                line.append(piece);
            } else {
                // Stays set until finish() clears it, so later pieces of the same line are dropped
                // too.
                tooLong = true;
            }
            if (end == std::string_view::npos) {
                break;
            }
            finish();
            chunk.remove_prefix(end + 1);
        }
    }
    // The last line may lack its LF; input ending in LF leaves nothing here, so no extra line is
    // made.
    if (!line.empty() || tooLong) {
        finish();
    }
}

} // namespace

void forEachValue(std::span<const Argument> values, Output& out, const std::function<void(const Input&)>& each)
{
    for (const Argument& value : values) {
        if (out.outputFailed()) {
            return;
        }
        if (value.text == "-") {
            readLines(out, each);
        } else {
            give(value.text, false, value.number, false, each);
        }
    }
}

} // namespace quorbel::cli

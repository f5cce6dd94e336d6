#pragma once
// The reading log's format: one completed reading a line (time, bands, the
// answer line, the series verdict, and the user's note when there is one);
// its export is log/log_csv.h. The window appends
// a line at every completed reading and shows the last kLogLimit; the file is
// outside input, so a line that does not parse is skipped and counted, never
// trusted. File access itself is the window's side.

#include "marking/band_colour.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::log {

inline constexpr std::size_t kLogLimit = 1000;
// The file may grow this far past the limit before it is cut back, so that
// not every reading rewrites it.
inline constexpr std::size_t kLogSlack = 100;
// Longer lines than this are no line the program wrote.
inline constexpr std::size_t kLogLineMax = 1024;
// A note holds at most this many characters, so that a line with one stays
// within kLogLineMax.
inline constexpr std::size_t kLogNoteMax = 120;

struct LogEntry {
    std::string time; // "2026-12-24 09:05:07", local time
    std::vector<marking::BandColour> bands;
    std::string answer;  // the answer line as shown, TCR included
    std::string verdict; // the series verdict, empty when no check ran
    std::string note;    // the user's, e.g. where the part went; written as a fifth field when not empty

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

// The line for `entry`, with its line end; tabs and line ends in the texts
// become blanks.
[[nodiscard]] std::string logLine(const LogEntry& entry);
// `text` as a note: tabs and line ends a blank, other control characters
// dropped, bytes that are no UTF-8 the replacement character, blanks at the
// ends trimmed, at most kLogNoteMax characters.
[[nodiscard]] std::string cleanNote(std::string_view text);

// One line without its line end; none when it is not a line logLine writes
// (bytes that are no UTF-8 included).
[[nodiscard]] std::optional<LogEntry> parseLogLine(std::string_view line);

struct ParsedLog {
    std::vector<LogEntry> entries; // the last kLogLimit, oldest first
    std::size_t lines = 0;         // lines in the text, damaged ones included
    std::size_t damaged = 0;       // lines that did not parse
};
// The whole file's text; any bytes.
[[nodiscard]] ParsedLog parseLog(std::string_view text);
// The end of a longer file, with the one byte before it: the part of a line
// that the byte does not end is no line and counts as damaged.
[[nodiscard]] ParsedLog parseLogTail(std::string_view byteBeforeAndTail);

// Whether `bytes` is what a cut of the log, killed before its rename, left
// in its temporary file: whole lines the program writes, the last one maybe
// cut short. Nothing else is taken for one.
[[nodiscard]] bool isCutLeftover(std::string_view bytes);

} // namespace quorbel::log

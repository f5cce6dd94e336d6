#pragma once
// The reading log's format: one completed reading a line (time, bands, the
// answer line, the series verdict); its export is log/log_csv.h. The window appends
// a line at every completed reading and shows the last kLogLimit; the file is
// outside input, so a line that does not parse is skipped and counted, never
// trusted. File access itself is the window's side.

#include "marking/band_colour.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel {

inline constexpr std::size_t kLogLimit = 1000;
// The file may grow this far past the limit before it is cut back, so that
// not every reading rewrites it.
inline constexpr std::size_t kLogSlack = 100;
// Longer lines than this are no line the program wrote.
inline constexpr std::size_t kLogLineMax = 1024;

struct LogEntry {
    std::string time; // "2026-12-24 09:05:07", local time
    std::vector<marking::BandColour> bands;
    std::string answer;  // the answer line as shown, TCR included
    std::string verdict; // the series verdict, empty when no check ran

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

// The line for `entry`, with its line end; tabs and line ends in the texts
// become blanks.
[[nodiscard]] std::string logLine(const LogEntry& entry);
// One line without its line end; none when it is not a line logLine writes.
[[nodiscard]] std::optional<LogEntry> parseLogLine(std::string_view line);

struct ParsedLog {
    std::vector<LogEntry> entries; // the last kLogLimit, oldest first
    std::size_t lines = 0;         // lines in the text, damaged ones included
    std::size_t damaged = 0;       // lines that did not parse
};
// The whole file's text; any bytes.
[[nodiscard]] ParsedLog parseLog(std::string_view text);

} // namespace quorbel

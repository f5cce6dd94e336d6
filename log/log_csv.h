#pragma once
// The reading log exported as CSV, for spreadsheet programs: only the log
// window exports, so the main window's program carries none of it.

#include "log/reading_log.h"

#include <string>
#include <vector>

namespace quorbel::log {

// A semicolon-separated row with its CRLF; a field with a separator, a quote
// or a line end is quoted, its quotes doubled.
[[nodiscard]] std::string csvRow(const std::vector<std::string>& fields);
// Header and one row a reading, newest first as the log window lists them:
// time, bands (names separated by blanks), answer line, the value in ohms and
// the tolerance in per cent as plain numbers with a decimal point (empty when
// the bands are no reading), verdict, note. UTF-8, the answer's decimal comma
// as it stands in the answer. A text cell that a spreadsheet would read as a
// formula (= + - @, a tab or a CR first) begins with an apostrophe; the
// numbers are never changed. `entries` oldest first, as the log keeps them.
[[nodiscard]] std::string logCsv(const std::vector<LogEntry>& entries);

} // namespace quorbel::log

#pragma once
// Reading a preferred-series file: one value per line, a plain decimal number
// with '.' or ',' as the separator (whatever the user's locale), blanks around
// it allowed, CR LF or LF line ends, and a UTF-8 byte-order mark before the
// first line. The prover scans its files with these functions.
//
// The reading is bounded: a line longer than kMaxSeriesLineLength bytes counts
// as damaged and is not read to its end, and nothing is read after a match or
// a damaged line. The functions work on any stream, so arbitrary bytes can be
// fed to them.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorbel::series {

inline constexpr std::size_t kMaxSeriesLineLength = 256;

// The number a line holds, rounded to a 32-bit float; none unless the line is
// digits, optionally a separator and more digits, with blanks around.
[[nodiscard]] std::optional<float> parseSeriesLine(std::string_view line);

enum class LineRead : std::uint8_t {
    Line,    // `line` holds the next line, without its line end
    End,     // nothing was left to read
    TooLong, // the line is longer than kMaxSeriesLineLength; `line` holds its start
    Failed,  // the stream reported a read error
};

LineRead readSeriesLine(std::istream& in, std::string& line);

struct SeriesScan {
    enum class Outcome : std::uint8_t {
        Match,      // a line equals the code value
        NoMatch,    // every line asked for was read, none equals it
        Damaged,    // damagedLine is missing, too long or no number
        Unreadable, // a read error
    };
    Outcome outcome = Outcome::NoMatch;
    int linesRead = 0;              // lines taken into `lines`, the damaged one included
    int damagedLine = 0;            // 1-based, when Damaged
    std::optional<float> lastValue; // the number of the last line that held one
};

// Reads up to lines.size() lines of `in` into `lines` (line k+1 at index k)
// and compares each with codeValue as 32-bit floats. Stops at the first match
// and at the first damaged line.
[[nodiscard]] SeriesScan scanSeries(std::istream& in, float codeValue, std::span<std::string> lines);

} // namespace quorbel::series

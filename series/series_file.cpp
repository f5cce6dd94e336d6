/*
 * Reads a series file as one plain decimal number per line and searches it for a given value.
 * scanSeries drives the work: readSeriesLine fetches a line of limited length, parseSeriesLine
 * turns it into a float, and the first equal value ends the scan. A line that cannot be read as a
 * number stops the scan as damage instead of being skipped, so a mismatch is reported only after
 * every expected line was understood.
 */
#include "series/series_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <istream>

namespace quorbel::series {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Accepts digits with at most one point or comma between them: "4,7" gives 4.7, while "4.", ".5",
// "-1" and "1e3" give nothing.
std::optional<float> parseSeriesLine(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view number = line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
    // Keeps every index of the loop below inside the text array.
    if (number.size() > kMaxSeriesLineLength) {
        return std::nullopt;
    }

    // from_chars reads only '.', and knows nothing of locales.
    std::array<char, kMaxSeriesLineLength> text{};
    bool separator = false;
    bool digitAfterSeparator = false;
    for (std::size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (isDigit(c)) {
            // Turns true at the first digit after the separator; a number ending in its separator
            // leaves it false and is refused.
            digitAfterSeparator = separator;
            text.at(i) = c;
        } else if ((c == '.' || c == ',') && !separator && i > 0) {
            separator = true;
            text.at(i) = '.';
        } else {
            return std::nullopt;
        }
    }
    if (separator && !digitAfterSeparator) {
        return std::nullopt;
    }

    float value = 0;
    const char* end = text.data() + number.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // The loop has settled the form, but a number too large for a float still fails here.
    if (error != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

LineRead readSeriesLine(std::istream& in, std::string& line)
{
    line.clear();
    bool readAny = false;
    char c = 0;
    while (in.get(c)) {
        readAny = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (line.size() > kMaxSeriesLineLength) {
                line.resize(kMaxSeriesLineLength);
                return LineRead::TooLong;
            }
            return LineRead::Line;
        }
        line.push_back(c);
        // One byte over the limit may still be the CR of a CR LF end.
        if (line.size() > kMaxSeriesLineLength + 1) {
            // Returns in the middle of the line and leaves its rest in the stream, so the caller
            // must not go on reading. scanSeries stops on it.
            line.resize(kMaxSeriesLineLength);
            return LineRead::TooLong;
        }
    }
    // Checked before the end of the file, so that a read error is not taken for a file that is too
    // short.
    if (in.bad()) {
        return LineRead::Failed;
    }
    // A line end after the last number adds no empty line: "4.7\n" is one line, then End.
    if (!readAny) {
        return LineRead::End;
    }
    // The last line, without a line end.
    if (line.size() > kMaxSeriesLineLength) {
        line.resize(kMaxSeriesLineLength);
        return LineRead::TooLong;
    }
    return LineRead::Line;
}

SeriesScan scanSeries(std::istream& in, float codeValue, std::span<std::string> lines)
{
    SeriesScan scan;
    // The span's size is the number of lines the series must have; text beyond it is not read.
    for (std::string& line : lines) {
        const LineRead read = readSeriesLine(in, line);
        if (read == LineRead::Failed) {
            scan.outcome = SeriesScan::Outcome::Unreadable;
            return scan;
        }
        if (read == LineRead::End) {
            scan.outcome = SeriesScan::Outcome::Damaged;
            scan.damagedLine = scan.linesRead + 1;
            return scan;
        }
        ++scan.linesRead;
        // The mark can stand only at the start of the file, and its bytes would fail the digit
        // test.
        if (scan.linesRead == 1 && line.starts_with(kByteOrderMark)) {
            line.erase(0, kByteOrderMark.size());
        }
        const std::optional<float> value = read == LineRead::Line ? parseSeriesLine(line) : std::nullopt;
        if (!value) {
            scan.outcome = SeriesScan::Outcome::Damaged;
            scan.damagedLine = scan.linesRead;
            return scan;
        }
        scan.lastValue = value;
        // Exact comparison works because both sides are decimals rounded to the nearest float.
        if (*value == codeValue) {
            scan.outcome = SeriesScan::Outcome::Match;
            return scan;
        }
    }
    scan.outcome = SeriesScan::Outcome::NoMatch;
    return scan;
}

} // namespace quorbel::series

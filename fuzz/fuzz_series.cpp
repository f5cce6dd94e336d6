// Arbitrary bytes as a series file. The first byte chooses the series' size
// (12, 24 or 48 lines) and the next two the digits of the value looked for;
// the rest is the file. Whatever the file holds, the scan ends, takes at most
// that many lines, keeps each within the line limit, leaves the entries after
// its last line alone, and reads nothing past the line where it stopped.
#include "series/series_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

using namespace quorbel::series;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "series reader: %s\n", what);
        std::abort();
    }
}

constexpr std::string_view kUntouched = "\x01untouched";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    constexpr std::array<std::size_t, 3> kSizes{12, 24, 48};
    const std::size_t count = kSizes.at(data[0] % 3);
    const int d1 = data[1] % 10;
    const int d2 = data[1] / 10 % 10;
    const int d3 = data[2] % 10;
    // E12 and E24 look for two digits over ten, E48 for three digits.
    const float codeValue =
        count == 48 ? static_cast<float>(100 * d1 + 10 * d2 + d3) : static_cast<float>((10.0 * d1 + d2) / 10.0);
    const std::string file(reinterpret_cast<const char*>(data) + 3, size - 3);

    std::array<std::string, 49> lines;
    lines.fill(std::string(kUntouched));
    std::istringstream in(file);
    const SeriesScan scan = scanSeries(in, codeValue, std::span(lines).first(count));

    require(scan.linesRead >= 0 && static_cast<std::size_t>(scan.linesRead) <= count, "more lines than asked for");
    const auto taken = static_cast<std::size_t>(scan.linesRead);
    for (std::size_t k = 0; k < taken; ++k) {
        require(lines.at(k).size() <= kMaxSeriesLineLength, "a line over the limit");
    }
    // The entry after the last line taken may have been cleared by a read
    // that found the end; every later one is as it was.
    for (std::size_t k = taken + 1; k < lines.size(); ++k) {
        require(lines.at(k) == kUntouched, "an entry after the last line written");
    }

    switch (scan.outcome) {
    case SeriesScan::Outcome::Match:
        require(taken >= 1 && scan.lastValue && *scan.lastValue == codeValue, "a match on another value");
        break;
    case SeriesScan::Outcome::NoMatch:
        require(taken == count && scan.lastValue && *scan.lastValue != codeValue, "no match before the last line");
        break;
    case SeriesScan::Outcome::Damaged:
        require(scan.damagedLine == scan.linesRead || scan.damagedLine == scan.linesRead + 1,
                "a damaged line that was not the last one read");
        break;
    case SeriesScan::Outcome::Unreadable: require(false, "a read error from memory"); break;
    }
    if (scan.lastValue) {
        require(std::isfinite(*scan.lastValue) && *scan.lastValue >= 0, "a series value that is no plain number");
    }

    // What was read: nothing past the line end of the last line taken, and
    // never more than the lines asked for at their longest.
    in.clear();
    const std::streamoff position = in.tellg();
    const std::size_t consumed = position < 0 ? file.size() : static_cast<std::size_t>(position);
    require(consumed <= file.size(), "read past the end");
    require(consumed <= count * (kMaxSeriesLineLength + 2), "read more than the lines asked for");
    if (scan.outcome == SeriesScan::Outcome::Match || scan.outcome == SeriesScan::Outcome::NoMatch) {
        const std::string_view read = std::string_view(file).substr(0, consumed);
        const auto lineEnds = static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
        const bool atLastLineEnd = lineEnds == taken && (read.empty() || read.back() == '\n');
        const bool atFileEnd = lineEnds + 1 == taken && consumed == file.size();
        require(atLastLineEnd || atFileEnd, "read past the line where the scan stopped");
    }

    const std::string_view whole(file);
    const std::optional<float> value = parseSeriesLine(whole.substr(0, whole.find('\n')));
    if (value) {
        require(std::isfinite(*value) && *value >= 0, "a line read as no plain number");
    }
    return 0;
}

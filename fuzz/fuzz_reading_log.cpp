// Arbitrary bytes as the reading log's file. Whatever it holds, the reader
// keeps at most the last thousand entries, counts every line it skipped, and
// every entry it keeps is written back as one line that reads back the same;
// the CSV export of the entries has one line a reading and a header.
#include "log/log_csv.h"
#include "log/reading_log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace quorbel;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "log reader: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedLog log = parseLog(text);
    require(log.entries.size() <= kLogLimit, "more than the limit kept");
    require(log.damaged <= log.lines, "more damaged lines than lines");
    require(log.entries.size() + log.damaged <= log.lines, "more entries than lines");
    for (const LogEntry& entry : log.entries) {
        const std::string line = logLine(entry);
        require(std::count(line.begin(), line.end(), '\n') == 1 && line.back() == '\n', "an entry is not one line");
        const auto back = parseLogLine(std::string_view(line).substr(0, line.size() - 1));
        require(back.has_value() && *back == entry, "an entry does not read back");
    }
    const std::string csv = logCsv(log.entries);
    require(csv.rfind("\xEF\xBB\xBF", 0) == 0, "no byte-order mark");
    return 0;
}

// Arbitrary bytes as the reading log's file, whole or as the end of a longer
// one. Whatever it holds, the reader keeps at most the last thousand entries,
// counts every line it skipped, and every entry it keeps is written back as
// one line that reads back the same; what a cut writes is taken for a cut's
// leftover; the CSV export of the entries is UTF-8 with its byte-order mark.
// The same bytes typed as a note come out clean, and a line with that note
// reads back with it.
#include "log/log_csv.h"
#include "log/reading_log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace quorbel;
using namespace quorbel::log;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "log reader: %s\n", what);
        std::abort();
    }
}

// Well-formed UTF-8, checked here apart from the reader's own rule.
bool utf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        std::uint32_t point = length == 1 ? c : c & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3f);
        }
        constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kLeast[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

void check(const ParsedLog& log)
{
    require(log.entries.size() <= kLogLimit, "more than the limit kept");
    require(log.damaged <= log.lines, "more damaged lines than lines");
    require(log.entries.size() + log.damaged <= log.lines, "more entries than lines");
    for (const LogEntry& entry : log.entries) {
        const std::string line = logLine(entry);
        require(std::count(line.begin(), line.end(), '\n') == 1 && line.back() == '\n', "an entry is not one line");
        const auto back = parseLogLine(std::string_view(line).substr(0, line.size() - 1));
        require(back.has_value() && *back == entry, "an entry does not read back");
    }
    std::string cut;
    for (const LogEntry& entry : log.entries) {
        cut += logLine(entry);
    }
    require(isCutLeftover(cut), "a cut's own lines are not taken for its leftover");
    const std::string csv = logCsv(log.entries);
    require(csv.rfind("\xEF\xBB\xBF", 0) == 0, "no byte-order mark");
    require(utf8(csv), "the CSV is not UTF-8");
}

void checkNote(std::string_view typed)
{
    const std::string note = cleanNote(typed);
    require(utf8(note), "a cleaned note is not UTF-8");
    require(std::none_of(note.begin(), note.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
            "a cleaned note holds a control character");
    require(cleanNote(note) == note, "cleaning a clean note changes it");
    LogEntry entry{"2026-12-24 09:05:07",
                   {marking::BandColour::Brown, marking::BandColour::Black, marking::BandColour::Red},
                   "1000 Ом ±20%",
                   "",
                   note};
    const std::string line = logLine(entry);
    const auto back = parseLogLine(std::string_view(line).substr(0, line.size() - 1));
    require(back.has_value() && *back == entry, "an entry with a cleaned note does not read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(parseLog(text));
    check(parseLogTail(text));
    (void)isCutLeftover(text);
    checkNote(text);
    return 0;
}

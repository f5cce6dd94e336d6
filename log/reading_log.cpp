/*
 * Turns log entries into tab-separated lines and reads such lines back from a whole file, the end
 * of a file or the leftover of a cut. parseLog and isCutLeftover both hand single lines to
 * parseLogLine, and parseLogTail first drops a partial line and then hands the rest to parseLog.
 * The writer and the parser share the colour keys, whose order must follow BandColour because a
 * key's position is the enumerator's number. No state is kept between calls.
 */
#include "log/reading_log.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quorbel::log {

namespace {

// Stable names in the file, whatever the window calls the colours.
constexpr std::array<std::string_view, 12> kKeys{"black", "brown",  "red",  "orange", "yellow", "green",
                                                 "blue",  "violet", "grey", "white",  "silver", "gold"};

// A tab separates fields and a line end separates entries, so either one inside a text would shift
// the fields or split the line. The exchange is one for one: a CR LF pair becomes two blanks.
std::string flat(std::string_view text)
{
    std::string out(text);
    std::ranges::replace_if(
        out, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return out;
}

// Empty parts are kept, so the number of parts is the number of separators plus one, and an empty
// text gives one empty part. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The cast matters where char is signed: the bytes of a Cyrillic letter would be negative there
// and count as below 0x20. A tab counts as a control character too, so callers test text without
// its separators.
bool hasControl(std::string_view text)
{
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
// A text cut short in a character is valid only when `cutAllowed`.
bool isUtf8(std::string_view text, bool cutAllowed = false)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        // `low` and `high` bound only the second byte of a character; later bytes may be anything
        // from 0x80 to 0xBF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 are left out because they could only start overlong forms.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F
            // would be a surrogate.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F
            // would pass U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // The bytes present have already passed their range checks here, so `cutAllowed`
            // forgives missing bytes but not wrong ones.
            if (i + k >= text.size()) {
                return cutAllowed;
            }
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// The code point at `i` and its length in bytes; length 0 for bytes that
// are no well-formed UTF-8 there.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || !isUtf8(text.substr(i, length)) || i + length > text.size()) {
        return {0, 0};
    }
    // The shift leaves the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // E2 80 A8 gives 2, then 0x80, then 0x2028.
    char32_t point = lead & (0x7FU >> length);
    for (std::size_t k = 1; k < length; ++k) {
        point = (point << 6U) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
    }
    return {point, length};
}

// Counts the bytes that are not continuation bytes, which is the number of characters only in
// well-formed UTF-8; parseLogLine therefore checks isUtf8 first.
std::size_t codePoints(std::string_view text)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80; }));
}

} // namespace

std::string cleanNote(std::string_view text)
{
    std::string out;
    // Counts characters, not bytes, so the limit cannot cut through one. Dropped characters do not
    // count; blanks trimmed at the end do.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size() && kept < kLogNoteMax;) {
        auto [point, length] = codePointAt(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD for a byte that starts no character
            // Only one byte is passed, so a character that starts right after the bad byte is
            // still read.
            i += 1;
            ++kept;
            continue;
        }
        const std::string_view bytes = text.substr(i, length);
        i += length;
        if (point == '\t' || point == '\n' || point == '\r') {
            // A run of tabs and line ends gives one blank: in "a\r\nb" the CR adds it and the LF
            // finds it there. Blanks typed by the user are not merged.
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
                ++kept;
            }
            continue;
        }
        if (point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029) {
            continue;
        }
        if (point == ' ' && out.empty()) {
            continue;
        }
        out += bytes;
        ++kept;
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

std::string logLine(const LogEntry& entry)
{
    std::string bands;
    for (const marking::BandColour id : entry.bands) {
        if (!bands.empty()) {
            bands += ',';
        }
        bands += kKeys[static_cast<std::size_t>(id)];
    }
    // parseLogLine reads the fields by this order. An empty verdict still gets its tab, so the
    // line keeps four fields.
    std::string line = flat(entry.time) + '\t' + bands + '\t' + flat(entry.answer) + '\t' + flat(entry.verdict);
    if (!entry.note.empty()) {
        // A line without a note keeps the four fields every version reads.
        line += '\t' + flat(entry.note);
    }
    return line + '\n';
}

std::optional<LogEntry> parseLogLine(std::string_view line)
{
    if (line.size() > kLogLineMax) {
        return std::nullopt;
    }
    const std::vector<std::string_view> fields = split(line, '\t');
    if ((fields.size() != 4 && fields.size() != 5) || fields[0].empty() || fields[2].empty()) {
        return std::nullopt;
    }
    if (std::ranges::any_of(fields, hasControl) || !isUtf8(line)) {
        return std::nullopt;
    }
    const std::string_view note = fields.size() == 5 ? fields[4] : std::string_view();
    if (codePoints(note) > kLogNoteMax) {
        return std::nullopt;
    }
    LogEntry entry{std::string(fields[0]), {}, std::string(fields[2]), std::string(fields[3]), std::string(note)};
    const std::vector<std::string_view> names = split(fields[1], ',');
    // An empty bands field splits into one empty name and is refused here.
    if (names.size() < 3 || names.size() > 6) {
        return std::nullopt;
    }
    for (const std::string_view name : names) {
        const auto* key = std::ranges::find(kKeys, name);
        if (key == kKeys.end()) {
            return std::nullopt;
        }
        entry.bands.push_back(static_cast<marking::BandColour>(key - kKeys.begin()));
    }
    return entry;
}

ParsedLog parseLog(std::string_view text)
{
    ParsedLog log;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // A last line without a line end is parsed like the others.
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // The CR of a CRLF file must go first, or hasControl would refuse the line.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        ++log.lines;
        if (auto entry = parseLogLine(line)) {
            log.entries.push_back(std::move(*entry));
        } else {
            ++log.damaged;
        }
    }
    // Cut only after counting, so `lines` and `damaged` cover the whole text. Of 1003 entries the
    // first three, the oldest, go.
    if (log.entries.size() > kLogLimit) {
        log.entries.erase(log.entries.begin(),
                          log.entries.begin() + static_cast<std::ptrdiff_t>(log.entries.size() - kLogLimit));
    }
    return log;
}

ParsedLog parseLogTail(std::string_view byteBeforeAndTail)
{
    if (byteBeforeAndTail.empty()) {
        return {};
    }
    std::string_view tail = byteBeforeAndTail.substr(1);
    bool fragment = false;
    if (byteBeforeAndTail.front() != '\n') {
        const std::size_t end = tail.find('\n');
        // With "abc\nL\n" the tail starts inside a line: "bc" is the fragment and "L" is parsed.
        // If the tail starts with the line end itself, no part of the earlier line is in it and
        // nothing is counted.
        fragment = !tail.empty() && end != 0;
        tail = end == std::string_view::npos ? std::string_view() : tail.substr(end + 1);
    }
    ParsedLog log = parseLog(tail);
    if (fragment) {
        ++log.lines;
        ++log.damaged;
    }
    return log;
}

// Stricter than parseLog: one whole line that does not parse, a blank one or one ending in CR
// included, makes the answer false. Empty input gives true.
bool isCutLeftover(std::string_view bytes)
{
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        const std::string_view line = bytes.substr(start, end == std::string_view::npos ? end : end - start);
        if (end == std::string_view::npos) {
            // A line cut short: no more than a line's bytes, its fields so far, text so far.
            const auto tabs = std::ranges::count(line, '\t');
            // Tabs are removed because hasControl would refuse them, and are counted instead: at
            // most four, between five fields. Band names are not checked, since the cut may fall
            // inside one.
            std::string withoutTabs(line);
            std::erase(withoutTabs, '\t');
            return line.size() <= kLogLineMax && tabs <= 4 && !hasControl(withoutTabs) && isUtf8(line, true);
        }
        if (!parseLogLine(line)) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace quorbel::log

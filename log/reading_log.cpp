#include "log/reading_log.h"

#include <algorithm>
#include <array>

namespace quorbel {

namespace {

// Stable names in the file, whatever the window calls the colours.
constexpr std::array<std::string_view, 12> kKeys{"black", "brown",  "red",  "orange", "yellow", "green",
                                                 "blue",  "violet", "grey", "white",  "silver", "gold"};

std::string flat(std::string_view text)
{
    std::string out(text);
    std::ranges::replace_if(
        out, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return out;
}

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

bool hasControl(std::string_view text)
{
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

} // namespace

std::string logLine(const LogEntry& entry)
{
    std::string bands;
    for (const marking::BandColour id : entry.bands) {
        if (!bands.empty()) {
            bands += ',';
        }
        bands += kKeys[static_cast<std::size_t>(id)];
    }
    return flat(entry.time) + '\t' + bands + '\t' + flat(entry.answer) + '\t' + flat(entry.verdict) + '\n';
}

std::optional<LogEntry> parseLogLine(std::string_view line)
{
    if (line.size() > kLogLineMax) {
        return std::nullopt;
    }
    const std::vector<std::string_view> fields = split(line, '\t');
    if (fields.size() != 4 || fields[0].empty() || fields[2].empty()) {
        return std::nullopt;
    }
    if (std::ranges::any_of(fields, hasControl)) {
        return std::nullopt;
    }
    LogEntry entry{std::string(fields[0]), {}, std::string(fields[2]), std::string(fields[3])};
    const std::vector<std::string_view> names = split(fields[1], ',');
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
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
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
    if (log.entries.size() > kLogLimit) {
        log.entries.erase(log.entries.begin(),
                          log.entries.begin() + static_cast<std::ptrdiff_t>(log.entries.size() - kLogLimit));
    }
    return log;
}

} // namespace quorbel

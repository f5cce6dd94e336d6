// The readers of what a user types: value texts, colour names, SMD codes and
// the command line's option texts. Any bytes must give either a value or a
// message; a value read must be written and read back unchanged, has both
// neighbours in every series, and colours that read give their other
// readings; an echo of any bytes is UTF-8 without a control character.
#include "marking/bands.h"
#include "marking/command_line_rules.h"
#include "marking/other_readings.h"
#include "marking/series.h"
#include "marking/smd.h"
#include "marking/value_text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorbel::marking;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto value = parseValue(text);
    if (value) {
        if (value->micro < 0 || value->micro > kMaxMicroohms) {
            std::abort();
        }
        const auto again = parseValue(valueLine(*value, ","));
        if (!again || *again != *value) {
            std::abort();
        }
        // Every value read has both neighbours in every series held.
        for (const Series series : kAllSeries) {
            const auto lines = nearestLines(series, *value, ",");
            if (value->micro > 0 && (!lines || lines->empty())) {
                std::abort();
            }
        }
    } else if (value.message.empty()) {
        std::abort();
    }

    const auto bands = parseBandNames(text);
    if (bands) {
        (void)decodeBands(*bands);
        const auto readings = readingsOf(*bands);
        if (readings ? readings->list.empty() : readings.message.empty()) {
            std::abort();
        }
        if (readings) {
            (void)readingsLines(*readings, ",");
        }
    } else if (bands.message.empty()) {
        std::abort();
    }
    const auto codes = readSmd(text);
    if (!codes && codes.message.empty()) {
        std::abort();
    }

    const auto tolerance = parseToleranceOption(text);
    if (tolerance ? tolerance->hundredths < 0 || tolerance->hundredths > 999'999 : tolerance.message.empty()) {
        std::abort();
    }
    if (tolerance && parseTolerance(plainPercent(*tolerance)) != tolerance.value) {
        std::abort();
    }
    const auto count = parseBandCountOption(text);
    if (count ? *count < kMinBands || *count > kMaxBands : count.message.empty()) {
        std::abort();
    }
    const std::string echo = echoedInput(text);
    if (!isUtf8(echo) || echo.size() > text.size()) {
        std::abort();
    }
    for (const char c : echo) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            std::abort();
        }
    }
    // Printable UTF-8 is echoed as it is, blanks around it dropped.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::string_view trimmed = first == std::string_view::npos
                                         ? std::string_view{}
                                         : text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    bool printable = isUtf8(trimmed);
    for (std::size_t i = 0; printable && i < trimmed.size(); ++i) {
        const auto c = static_cast<unsigned char>(trimmed[i]);
        const bool c1 = c == 0xC2 && i + 1 < trimmed.size() && static_cast<unsigned char>(trimmed[i + 1]) < 0xA0;
        printable = c >= 0x20 && c != 0x7F && !c1;
    }
    if (printable && echo != trimmed) {
        std::abort();
    }
    return 0;
}

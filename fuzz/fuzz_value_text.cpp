// The readers of what a user types: value texts, colour names, SMD codes. Any
// bytes must give either a value or a message; a value read must be written
// and read back unchanged, has both neighbours in every series, and colours
// that read give their other readings.
#include "marking/bands.h"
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
    return 0;
}

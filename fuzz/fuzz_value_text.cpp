// The readers of what a user types: value texts, colour names, SMD codes. Any
// bytes must give either a value or a message; a value read must be written
// and read back unchanged.
#include "marking/bands.h"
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
    } else if (value.message.empty()) {
        std::abort();
    }

    const auto bands = parseBandNames(text);
    if (bands) {
        (void)decodeBands(*bands);
    } else if (bands.message.empty()) {
        std::abort();
    }
    const auto codes = readSmd(text);
    if (!codes && codes.message.empty()) {
        std::abort();
    }
    return 0;
}

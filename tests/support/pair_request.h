#pragma once
// A divider's or a feedback pair's search as the tests ask it of the core:
// the voltages, the series and the total, the rest as the core has it.

#include "marking/divider.h"

#include <cstdint>

namespace quorbel::test {

[[nodiscard]] inline marking::PairRequest pairRequest(marking::PairKind kind, std::int64_t sourceMicrovolts,
                                                      std::int64_t outputMicrovolts, marking::Series series,
                                                      marking::ValueRange total, int count = marking::kDividerPairs)
{
    marking::PairRequest request;
    request.kind = kind;
    request.sourceMicrovolts = sourceMicrovolts;
    request.outputMicrovolts = outputMicrovolts;
    request.series = series;
    request.total = total;
    request.count = count;
    return request;
}

} // namespace quorbel::test

#pragma once
// RKM notation of IEC 60062: the unit letter R, K, M, G or T stands where the
// decimal mark would ("4K7", "R47", "1M00", "100R"), optionally followed by
// the tolerance letter ("4K7J").

#include "marking/ohms.h"

#include <optional>
#include <string>

namespace quorbel::marking {

// figures: the significant figures to write, at least 2, at least as many as
// the value needs (1 MΩ with 3 is "1M00"). The unit is the largest whose
// number is at least 1: 100 Ω is "100R", 1 kΩ "1K0". Empty for zero.
// tolerance: appends its letter when it has one.
[[nodiscard]] std::string rkmText(Ohms value, int figures = 2, std::optional<Tolerance> tolerance = std::nullopt);

} // namespace quorbel::marking

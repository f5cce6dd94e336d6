#pragma once
// The preferred series E3..E192 derived from their rule: 10^(i/n) rounded, E3
// to E24 to two figures with the eight E24 values kept from an older rounding,
// E48 to E192 to three figures with the one exception of E192. Tests compare
// the program's series with these, never with its own tables.

#include "marking/series.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace quorbel::test {

// 10^(i/n) rounded to `figures` figures, i = 0..n-1.
inline std::vector<int> rounded(int n, int figures)
{
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        values.push_back(static_cast<int>(std::lround(std::pow(10.0, (figures - 1) + (static_cast<double>(i) / n)))));
    }
    return values;
}

// The decade of a series, its significant figures, from the rule that makes
// the series (not from the program's tables).
inline std::vector<int> seriesByRule(marking::Series series)
{
    // E3..E24: two figures, except eight E24 values that the series keeps
    // from an older rounding; E3, E6, E12 are every 8th, 4th, 2nd E24 value.
    std::vector<int> e24 = rounded(24, 2);
    const std::vector<std::pair<int, int>> kept{{26, 27}, {29, 30}, {32, 33}, {35, 36},
                                                {38, 39}, {42, 43}, {46, 47}, {83, 82}};
    for (int& v : e24) {
        for (const auto& [computed, value] : kept) {
            if (v == computed) {
                v = value;
            }
        }
    }
    const auto every = [&](std::size_t step) {
        std::vector<int> out;
        for (std::size_t i = 0; i < e24.size(); i += step) {
            out.push_back(e24[i]);
        }
        return out;
    };
    switch (series) {
    case marking::Series::E3: return every(8);
    case marking::Series::E6: return every(4);
    case marking::Series::E12: return every(2);
    case marking::Series::E24: return e24;
    case marking::Series::E48: return rounded(48, 3);
    case marking::Series::E96: return rounded(96, 3);
    case marking::Series::E192: {
        std::vector<int> values = rounded(192, 3);
        std::replace(values.begin(), values.end(), 919, 920); // the one exception
        return values;
    }
    }
    return {};
}

} // namespace quorbel::test

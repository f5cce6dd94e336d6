#pragma once
// How far a resistor's real value may lie from its nominal one: anywhere
// within its tolerance and, with a TCR, anywhere within ±TCR x |T - 25 °C|
// of that at every temperature of a range, each part independently of the
// others. The worst cases of networks, dividers and feedback pairs put every
// part at the low or the high end of these limits: a series-parallel network
// rises with each of its parts, a divider's output rises with R2 and falls
// with R1, so those corners are the bounds, exactly. Load current and a
// regulator's own input current are not part of them.
//
// The network and pair searches take these limits as exact factors; the
// command line and the value-finding window read and write them here.

#include "marking/ohms.h"
#include "marking/outcome.h"
#include "marking/series.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorbel::marking {

// Whole degrees Celsius, both ends included.
struct TemperatureRange {
    int low = kReferenceCelsius;
    int high = kReferenceCelsius;

    static constexpr int kReferenceCelsius = 25; // where a part has its nominal value
};
inline constexpr int kLowestCelsius = -273;
inline constexpr int kHighestCelsius = 1000;

struct PartLimits {
    Tolerance tolerance;
    int tcrPpm = 0; // ppm/K either way; 0 for no drift
    TemperatureRange temperature;
};

// A part at its lowest is its nominal value x low / kLimitScale, at its
// highest x high / kLimitScale: (1 ± tolerance) x (1 ± TCR x the largest
// |T - 25 °C| of the range).
inline constexpr std::int64_t kLimitScale = 10'000'000'000; // 10^4 for the tolerance, 10^6 for the drift
struct LimitFactors {
    std::int64_t low = kLimitScale;
    std::int64_t high = kLimitScale;
};
[[nodiscard]] LimitFactors limitFactors(const PartLimits& limits);

// Refused where a part could reach zero: a tolerance of 100 % or more, or a
// drift that large.
[[nodiscard]] Outcome<LimitFactors> checkedLimitFactors(const PartLimits& limits, std::string_view decimalSeparator);

// The tolerance parts of the series are made in: E3 and E6 ±20 % (IEC 60063
// gives E3 none of its own, and its values are E6 values), E12 ±10 %, E24
// ±5 %, E48 ±2 %, E96 ±1 %, E192 ±0,5 %.
[[nodiscard]] Tolerance seriesTolerance(Series series);
// Parts of a stock, which no series describes.
inline constexpr Tolerance kStockTolerance{100};

// "-40..85", "−40..+85", "0..70 °C": two whole temperatures in degrees
// Celsius joined by "..", the lower first, from -273 to 1000.
[[nodiscard]] Outcome<TemperatureRange> parseTemperatureRange(std::string_view text);

// "допуске ±5%", "допуске ±1% и ТКС ±100 ppm/K от -40 до 85 °C", with a
// reference's tolerance "допуске резисторов ±1% и опорного ±2%": what a
// range was worked out for, after "при".
[[nodiscard]] std::string limitsText(const PartLimits& limits, std::string_view decimalSeparator,
                                     Tolerance reference = {});

} // namespace quorbel::marking

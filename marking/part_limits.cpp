/*
 * Turns a tolerance, a TCR and a temperature range into integer factors for a part's lowest and
 * highest value, and reads and words those limits in Russian. limitFactors multiplies a tolerance
 * factor by a drift factor without rounding; checkedLimitFactors first refuses limits that would
 * bring a part to zero. Ranges given as text go through parseTemperatureRange, which has
 * parseCelsius read and bound each side.
 */
#include "marking/part_limits.h"

#include "marking/value_text.h"

#include <algorithm>
#include <cstdlib>

namespace quorbel::marking {

namespace {

// The two scales multiply to kLimitScale, 10^10, and have to change together with it.
constexpr std::int64_t kToleranceScale = 10'000; // hundredths of a per cent
constexpr std::int64_t kDriftScale = 1'000'000;  // ppm

// The largest |T - 25 °C| of the range times the TCR, in millionths.
std::int64_t driftPpm(const PartLimits& limits)
{
    const int reference = TemperatureRange::kReferenceCelsius;
    const int widest =
        std::max(std::abs(limits.temperature.low - reference), std::abs(limits.temperature.high - reference));
    // -40..85 lies 65 and 60 degrees from 25, so 100 ppm/K gives 6500 millionths, or 0.65 %. A
    // range left at its default gives 0 whatever the TCR, and a negative TCR counts as none. The
    // cast comes first so that the product is worked out in 64 bits.
    return static_cast<std::int64_t>(std::max(limits.tcrPpm, 0)) * widest;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// "°C" with a Latin or a Cyrillic C, or the letter alone, after a number.
std::string_view withoutUnit(std::string_view text)
{
    // The units with a degree sign stand before the bare letters; the other way round "70 °C"
    // would lose its letter and keep the sign.
    for (const std::string_view unit : {"°C", "°С", "C", "С"}) {
        if (text.ends_with(unit)) {
            text.remove_suffix(unit.size());
            return trimmed(text);
        }
    }
    return text;
}

Outcome<int> parseCelsius(std::string_view text)
{
    const std::string_view number = withoutUnit(trimmed(text));
    std::string_view digits = number;
    bool negative = false;
    for (const std::string_view sign : {"-", "−", "+"}) {
        if (digits.starts_with(sign)) {
            negative = sign != "+";
            digits.remove_prefix(sign.size());
            break;
        }
    }
    int value = 0;
    // Four digits are enough for the limits below and keep value far from overflow. A second sign,
    // a space after the sign or an empty side, as in "..85", is refused here.
    const bool whole = !digits.empty() && digits.size() <= 4 &&
                       std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
    if (!whole) {
        return Outcome<int>::refused("Температура " + quotedText(text) +
                                     " не понята: ожидается целое число градусов Цельсия, например -40 или 85.");
    }
    for (const char c : digits) {
        value = (10 * value) + (c - '0');
    }
    value = negative ? -value : value;
    if (value < kLowestCelsius || value > kHighestCelsius) {
        return Outcome<int>::refused("Температура " + quotedText(text) + " вне пределов: от " +
                                     std::to_string(kLowestCelsius) + " до " + std::to_string(kHighestCelsius) +
                                     " °C.");
    }
    return Outcome<int>::ok(value);
}

} // namespace

LimitFactors limitFactors(const PartLimits& limits)
{
    const std::int64_t tolerance = std::max(limits.tolerance.hundredths, 0);
    const std::int64_t drift = driftPpm(limits);
    // ±5 % with 100 ppm/K over -40..85 gives 9500 x 993500 = 9438250000 and 10500 x 1006500 =
    // 10568250000, that is 0.943825 and 1.056825 of the nominal value. Callers that need low above
    // zero get that test from checkedLimitFactors.
    return LimitFactors{(kToleranceScale - tolerance) * (kDriftScale - drift),
                        (kToleranceScale + tolerance) * (kDriftScale + drift)};
}

Outcome<LimitFactors> checkedLimitFactors(const PartLimits& limits, std::string_view decimalSeparator)
{
    if (limits.tolerance.hundredths >= kToleranceScale) {
        return Outcome<LimitFactors>::refused("При допуске " + toleranceText(limits.tolerance, decimalSeparator) +
                                              " сопротивление может дойти до нуля: допуск должен быть меньше 100%.");
    }
    // Reaching the scale exactly is refused too, as the low factor would be 0. A range up to 1000
    // °C lies 975 degrees from 25, so 1025 ppm/K passes with 999375 and 1026 ppm/K is refused with
    // 1000350.
    if (driftPpm(limits) >= kDriftScale) {
        return Outcome<LimitFactors>::refused("При ТКС ±" + std::to_string(limits.tcrPpm) + " ppm/K от " +
                                              std::to_string(limits.temperature.low) + " до " +
                                              std::to_string(limits.temperature.high) +
                                              " °C сопротивление может дойти до нуля: уход должен быть меньше 100%.");
    }
    return Outcome<LimitFactors>::ok(limitFactors(limits));
}

Tolerance seriesTolerance(Series series)
{
    switch (series) {
    case Series::E3:
    case Series::E6: return Tolerance{2000};
    case Series::E12: return Tolerance{1000};
    case Series::E24: return Tolerance{500};
    case Series::E48: return Tolerance{200};
    case Series::E96: return Tolerance{100};
    case Series::E192: break;
    }
    return Tolerance{50};
}

Outcome<TemperatureRange> parseTemperatureRange(std::string_view text)
{
    // The first ".." splits the text, so a third dot stays with the second temperature and gets it
    // refused.
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        return Outcome<TemperatureRange>::refused("Диапазон температур " + quotedText(text) +
                                                  " не понят: ожидаются две температуры в °C через «..», например "
                                                  "-40..85.");
    }
    const Outcome<int> low = parseCelsius(text.substr(0, dots));
    if (!low) {
        return Outcome<TemperatureRange>::refused(low.message);
    }
    const Outcome<int> top = parseCelsius(text.substr(dots + 2));
    if (!top) {
        return Outcome<TemperatureRange>::refused(top.message);
    }
    // Equal temperatures pass and make a range of one point.
    if (*top < *low) {
        return Outcome<TemperatureRange>::refused("В диапазоне температур " + quotedText(text) +
                                                  " начало больше конца: сначала меньшая температура, затем "
                                                  "большая.");
    }
    return Outcome<TemperatureRange>::ok(TemperatureRange{*low, *top});
}

std::string limitsText(const PartLimits& limits, std::string_view decimalSeparator, Tolerance reference)
{
    const bool withReference = reference.hundredths > 0;
    std::string text = "допуске " + std::string(withReference ? "резисторов " : "") +
                       toleranceText(limits.tolerance, decimalSeparator);
    if (withReference) {
        text += " и опорного " + toleranceText(reference, decimalSeparator);
    }
    if (limits.tcrPpm > 0) {
        // After a reference's tolerance, which already took the "и", the TCR follows a comma.
        // Without a TCR the temperatures change nothing and are left out.
        text += (withReference ? ", ТКС ±" : " и ТКС ±") + std::to_string(limits.tcrPpm) + " ppm/K от " +
                std::to_string(limits.temperature.low) + " до " + std::to_string(limits.temperature.high) + " °C";
    }
    return text;
}

} // namespace quorbel::marking

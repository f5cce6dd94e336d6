#include "marking/divider.h"

#include "marking/exact_ratio.h"
#include "marking/value_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace quorbel::marking {

namespace {

__extension__ using Wide = __int128;
using exact::Big;

struct Pair {
    std::int64_t upper = 0; // micro-ohms
    std::int64_t lower = 0;
    double deviation = 0; // its size, in double
};

constexpr int kShownFigures = 5;

std::string voltsText(std::int64_t microvolts, std::string_view separator)
{
    return quantityLine(static_cast<double>(microvolts) / 1e6, kShownFigures, Quantity::Voltage, separator);
}

} // namespace

Outcome<std::int64_t> parseVoltage(std::string_view text, std::string_view decimalSeparator)
{
    const auto refuse = [&](std::string_view how, const std::string& why) {
        return Outcome<std::int64_t>::refused("Напряжение " + quotedText(text) + std::string(how) + why);
    };
    const auto notUnderstood = [&](const std::string& why) { return refuse(" не понято: ", why); };
    const auto outOfRange = [&](const std::string& why) { return refuse(" не подходит: ", why); };
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    while (!rest.empty() && rest.back() == ' ') {
        rest.remove_suffix(1);
    }
    const bool negative = rest.starts_with('-');
    if (negative) {
        rest.remove_prefix(1);
    }
    std::string figures;
    int fractionDigits = 0;
    bool point = false;
    while (!rest.empty()) {
        const char ch = rest.front();
        if (ch >= '0' && ch <= '9') {
            figures += ch;
            fractionDigits += point ? 1 : 0;
        } else if ((ch == '.' || ch == ',') && !point) {
            point = true;
        } else {
            break;
        }
        rest.remove_prefix(1);
    }
    if (figures.empty()) {
        return notUnderstood("ожидается число вольт, например 12, 3" + std::string(decimalSeparator) +
                             "3 В или 500 мВ.");
    }
    int power = -fractionDigits;
    if (const std::optional<Exponent> e = exponentAt(rest)) {
        power += e->value;
        rest.remove_prefix(e->length);
    }
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    struct Unit {
        std::string_view text;
        int power;
    };
    static constexpr std::array<Unit, 9> kUnits{{
        {"", 0},
        {"В", 0},
        {"в", 0},
        {"V", 0},
        {"v", 0},
        {"мВ", -3},
        {"mV", -3},
        {"кВ", 3},
        {"kV", 3},
    }};
    const auto* unit = std::ranges::find(kUnits, rest, &Unit::text);
    if (unit == kUnits.end()) {
        return notUnderstood("после числа ожидается «В» или «мВ».");
    }
    const bool zero = figures.find_first_not_of('0') == std::string::npos;
    if (negative || zero) {
        return outOfRange("напряжение должно быть больше нуля.");
    }
    // Finer than a microvolt is rounded to it.
    const std::optional<std::int64_t> micro = wholeUnits(figures, power + unit->power, -6, kMaxMicrovolts);
    if (!micro) {
        return outOfRange("оно больше 1 МВ.");
    }
    if (*micro == 0) {
        return outOfRange("оно меньше микровольта, а делитель считается с точностью до микровольта.");
    }
    return Outcome<std::int64_t>::ok(*micro);
}

Outcome<std::vector<DividerPair>> bestDividers(std::int64_t inputMicrovolts, std::int64_t outputMicrovolts,
                                               Series series, ValueRange total, int count,
                                               std::string_view decimalSeparator)
{
    using Result = Outcome<std::vector<DividerPair>>;
    if (inputMicrovolts <= 0 || outputMicrovolts <= 0) {
        return Result::refused("Напряжения делителя должны быть больше нуля.");
    }
    if (outputMicrovolts >= inputMicrovolts) {
        return Result::refused("Выходное напряжение " + voltsText(outputMicrovolts, decimalSeparator) +
                               " не меньше входного " + voltsText(inputMicrovolts, decimalSeparator) +
                               ": делитель из двух резисторов даёт на выходе меньше, чем на входе.");
    }
    count = std::max(count, 1);
    const std::vector<Ohms> values = seriesValuesIn(series, ValueRange{kSmallestValue, total.high});
    std::vector<std::int64_t> parts;
    parts.reserve(values.size());
    for (const Ohms v : values) {
        parts.push_back(v.micro);
    }
    const Wide in = inputMicrovolts;
    const Wide out = outputMicrovolts;
    const double asked = static_cast<double>(outputMicrovolts) / static_cast<double>(inputMicrovolts);

    // For each R2 the output falls as R1 grows, so only the `count` nearest
    // R1 on either side of the ideal one can be among the best `count`.
    std::vector<Pair> candidates;
    for (const std::int64_t lower : parts) {
        const auto first = std::ranges::lower_bound(parts, total.low.micro - lower) - parts.begin();
        const auto end = std::ranges::upper_bound(parts, total.high.micro - lower) - parts.begin();
        if (first >= end) {
            continue;
        }
        // The first R1 at which the output is at or below the one asked:
        // R2 (UIN - UOUT) <= UOUT R1.
        const Wide need = static_cast<Wide>(lower) * (in - out);
        const auto ideal =
            std::partition_point(parts.begin(), parts.end(), [&](std::int64_t r1) { return out * r1 < need; }) -
            parts.begin();
        const std::ptrdiff_t split = std::clamp<std::ptrdiff_t>(ideal, first, end);
        for (std::ptrdiff_t i = std::max(first, split - count); i < std::min(end, split + count); ++i) {
            const double sum = static_cast<double>(parts[static_cast<std::size_t>(i)] + lower);
            const double ratio = static_cast<double>(lower) / sum;
            candidates.push_back({parts[static_cast<std::size_t>(i)], lower, std::fabs((ratio / asked) - 1)});
        }
    }
    if (candidates.empty()) {
        return Result::refused("Из номиналов ряда " + std::string(seriesName(series)) +
                               " не сложить сумму R1 + R2 от " + valueLine(total.low, decimalSeparator) + " до " +
                               valueLine(total.high, decimalSeparator) + ".");
    }

    // |R2 UIN - UOUT S| / (UOUT S), S = R1 + R2, compared exactly where the
    // doubles (within a few units of the last place) are too close.
    const auto error = [&](const Pair& p) {
        const Wide s = static_cast<Wide>(p.upper) + p.lower;
        const Wide d = (static_cast<Wide>(p.lower) * in) - (out * s);
        return static_cast<exact::U128>(d < 0 ? -d : d);
    };
    const auto better = [&](const Pair& x, const Pair& y) {
        const double margin = 1e-11 * (2 + std::max(x.deviation, y.deviation));
        if (x.deviation < y.deviation - margin) {
            return true;
        }
        if (x.deviation > y.deviation + margin) {
            return false;
        }
        const auto sx = static_cast<exact::U128>(x.upper) + static_cast<exact::U128>(x.lower);
        const auto sy = static_cast<exact::U128>(y.upper) + static_cast<exact::U128>(y.lower);
        const int order = exact::compare(Big::of(error(x)) * Big::of(sy), Big::of(error(y)) * Big::of(sx));
        if (order != 0) {
            return order < 0;
        }
        if (sx != sy) {
            return sx > sy;
        }
        // The lower output: R2 / S below R2' / S'.
        return static_cast<exact::U128>(x.lower) * sy < static_cast<exact::U128>(y.lower) * sx;
    };
    std::ranges::sort(candidates, better);

    std::vector<DividerPair> best;
    std::vector<Pair> kept;
    for (const Pair& p : candidates) {
        if (std::ssize(best) >= count) {
            break;
        }
        const auto s = static_cast<exact::U128>(p.upper) + static_cast<exact::U128>(p.lower);
        const bool seen = std::ranges::any_of(kept, [&](const Pair& k) {
            return static_cast<exact::U128>(k.lower) * s ==
                   static_cast<exact::U128>(p.lower) *
                       (static_cast<exact::U128>(k.upper) + static_cast<exact::U128>(k.lower));
        });
        if (seen) {
            continue;
        }
        kept.push_back(p);
        DividerPair pair;
        pair.upper = Ohms::fromMicro(p.upper);
        pair.lower = Ohms::fromMicro(p.lower);
        const Wide sum = static_cast<Wide>(p.upper) + p.lower;
        const Wide volts = in * p.lower;
        pair.outputMicrovolts = static_cast<std::int64_t>(((2 * volts) + sum) / (2 * sum));
        const Wide d = (static_cast<Wide>(p.lower) * in) - (out * sum);
        const Wide den = out * sum;
        const Wide size = d < 0 ? -d : d;
        const Wide hundredths = ((2 * size * 10000) + den) / (2 * den);
        pair.deviationHundredths = static_cast<std::int64_t>(d < 0 ? -hundredths : hundredths);
        pair.exact = d == 0;
        pair.deviation = static_cast<double>(static_cast<long double>(d) / static_cast<long double>(den));
        // Microvolts over micro-ohms are amperes.
        pair.currentMilliamps = 1000.0 * static_cast<double>(inputMicrovolts) / static_cast<double>(sum);
        best.push_back(pair);
    }
    return Result::ok(std::move(best));
}

std::string dividerLine(const DividerPair& pair, std::string_view decimalSeparator)
{
    return "R1 = " + valueLine(pair.upper, decimalSeparator) + ", R2 = " + valueLine(pair.lower, decimalSeparator) +
           ": Uвых = " + voltsText(pair.outputMicrovolts, decimalSeparator) + " " +
           deviationText(pair.deviationHundredths, pair.deviation, pair.exact, decimalSeparator) + ", ток " +
           quantityLine(pair.currentMilliamps / 1000, kShownFigures, Quantity::Current, decimalSeparator);
}

} // namespace quorbel::marking

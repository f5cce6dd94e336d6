#include "marking/divider.h"

#include "marking/exact_ratio.h"
#include "marking/value_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>

namespace quorbel::marking {

namespace {

// Signed, because the difference between a pair's output and the one asked can be negative. A
// voltage of up to 10^12 microvolts times a part of up to 10^18 micro-ohms is 10^30, well within
// its range.
__extension__ using Wide = __int128;
using exact::Big;

constexpr int kShownFigures = 5;

std::string voltsText(double volts, std::string_view separator)
{
    return quantityLine(volts, kShownFigures, Quantity::Voltage, separator);
}
std::string voltsText(std::int64_t microvolts, std::string_view separator)
{
    return voltsText(static_cast<double>(microvolts) / 1e6, separator);
}

struct Unit {
    std::string_view text;
    int power; // of ten, of the quantity's base unit
};

// What an amount typed is read as, and the words of its refusals.
struct AmountRules {
    std::string_view name;          // "Напряжение"
    std::string_view notUnderstood; // " не понято: "
    std::span<const Unit> units;    // the first, "", where no unit is written
    int stepPower;                  // the amount is held in whole units of 10^stepPower
    std::int64_t largest;           // in those units
    // "ожидается число вольт, например 12, 3" and "3 В или 500 мВ.", the
    // locale's separator between them.
    std::string_view noNumber;
    std::string_view noNumberAfter;
    std::string_view noUnit;
    std::string_view notPositive;
    std::string_view tooLarge;
    std::string_view tooSmall;
};

// A number with a point or a comma, perhaps an exponent, and one of the
// units, in whole steps, finer ones rounded half up.
Outcome<std::int64_t> readAmount(std::string_view text, const AmountRules& rules, std::string_view decimalSeparator)
{
    const auto refuse = [&](std::string_view how, const std::string& why) {
        return Outcome<std::int64_t>::refused(std::string(rules.name) + " " + quotedText(text) + std::string(how) +
                                              why);
    };
    const auto notUnderstood = [&](const std::string& why) { return refuse(rules.notUnderstood, why); };
    const auto outOfRange = [&](std::string_view why) { return refuse(" не подходит: ", std::string(why)); };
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
        return notUnderstood(std::string(rules.noNumber) + std::string(decimalSeparator) +
                             std::string(rules.noNumberAfter));
    }
    int power = -fractionDigits;
    if (const std::optional<Exponent> e = exponentAt(rest)) {
        power += e->value;
        rest.remove_prefix(e->length);
    }
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    const auto unit = std::ranges::find(rules.units, rest, &Unit::text);
    if (unit == rules.units.end()) {
        return notUnderstood(std::string(rules.noUnit));
    }
    const bool zero = figures.find_first_not_of('0') == std::string::npos;
    if (negative || zero) {
        return outOfRange(rules.notPositive);
    }
    const std::optional<std::int64_t> steps = wholeUnits(figures, power + unit->power, rules.stepPower, rules.largest);
    if (!steps) {
        return outOfRange(rules.tooLarge);
    }
    if (*steps == 0) {
        return outOfRange(rules.tooSmall);
    }
    return Outcome<std::int64_t>::ok(*steps);
}

constexpr std::array<Unit, 9> kVoltUnits{{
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
constexpr AmountRules kVoltage{"Напряжение",
                               " не понято: ",
                               kVoltUnits,
                               -6,
                               kMaxMicrovolts,
                               "ожидается число вольт, например 12, 3",
                               "3 В или 500 мВ.",
                               "после числа ожидается «В» или «мВ».",
                               "напряжение должно быть больше нуля.",
                               "оно больше 1 МВ.",
                               "оно меньше микровольта, а делитель считается с точностью до микровольта."};

// Milliamperes where no unit is written, as the answers give the current.
constexpr std::array<Unit, 9> kAmpereUnits{{
    {"", -3},
    {"мА", -3},
    {"mA", -3},
    {"мкА", -6},
    {"uA", -6},
    {"µA", -6},
    {"μA", -6},
    {"А", 0},
    {"A", 0},
}};
constexpr AmountRules kCurrent{"Ток",
                               " не понят: ",
                               kAmpereUnits,
                               -9,
                               kMaxNanoamps,
                               "ожидается число миллиампер, например 0",
                               "1, 100 мкА или 2 мА.",
                               "после числа ожидается «мкА», «мА» или «А».",
                               "ток должен быть больше нуля.",
                               "он больше 1 кА.",
                               "он меньше наноампера, а ток задаётся с точностью до наноампера."};

} // namespace

Outcome<std::int64_t> parseVoltage(std::string_view text, std::string_view decimalSeparator)
{
    return readAmount(text, kVoltage, decimalSeparator);
}

Outcome<CurrentRange> parseCurrentRange(std::string_view text, std::string_view decimalSeparator)
{
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        return Outcome<CurrentRange>::refused("Диапазон тока " + quotedText(text) +
                                              " не понят: ожидаются два тока через «..», например 0" +
                                              std::string(decimalSeparator) + "1..1 (в мА) или 100 мкА..1 мА.");
    }
    CurrentRange range;
    for (const auto& [end, part] :
         {std::pair{&range.low, text.substr(0, dots)}, std::pair{&range.high, text.substr(dots + 2)}}) {
        const Outcome<std::int64_t> current = readAmount(part, kCurrent, decimalSeparator);
        if (!current) {
            return Outcome<CurrentRange>::refused(current.message);
        }
        *end = *current;
    }
    if (range.high < range.low) {
        return Outcome<CurrentRange>::refused("В диапазоне тока " + quotedText(text) +
                                              " начало больше конца: сначала меньший ток, затем больший.");
    }
    return Outcome<CurrentRange>::ok(range);
}

namespace {

constexpr std::int64_t kSourceScale = 10'000; // the reference's tolerance, in hundredths of a per cent
// Two parts of the largest value held.
constexpr std::int64_t kLargestSum = 2 * kMaxMicroohms;

// A corner of the limits: R1 x r1 and R2 x r2 over kLimitScale, the source
// voltage x source over kSourceScale.
struct Corner {
    std::int64_t r1 = kLimitScale;
    std::int64_t r2 = kLimitScale;
    std::int64_t source = kSourceScale;
};

// n / d, both positive.
struct Fraction {
    Big n;
    Big d;
};

// (x - y) / d: its size and whether it is below zero.
struct Difference {
    Big size;
    bool negative = false;
    Big d;
};

Difference difference(const Big& x, const Big& y, const Big& d)
{
    const bool negative = exact::compare(x, y) < 0;
    return Difference{negative ? y - x : x - y, negative, d};
}

// -1, 0, 1 as x is below, equal to or above y.
int compare(const Difference& x, const Difference& y)
{
    if (x.negative != y.negative) {
        return x.negative ? -1 : 1;
    }
    const int sizes = exact::compare(x.size * y.d, y.size * x.d);
    return x.negative ? -sizes : sizes;
}

Big big(std::int64_t v)
{
    return Big::of(static_cast<exact::U128>(v));
}

// The value rounded half up, and its deviation from `asked` in hundredths of
// a per cent (half away from zero) and in double.
struct EndValue {
    std::int64_t microvolts = 0;
    double volts = 0;
    std::int64_t hundredths = 0;
    double deviation = 0;
};

EndValue endValue(const Fraction& f, std::int64_t asked)
{
    const Big askedBig = big(asked);
    const Difference d = difference(f.n, askedBig * f.d, f.d);
    const Big den = askedBig * f.d;
    const auto hundredths = static_cast<std::int64_t>(exact::roundedQuotient(d.size * big(10000), den));
    const auto deviation = static_cast<double>(exact::toLongDouble(d.size) / exact::toLongDouble(den));
    return EndValue{static_cast<std::int64_t>(exact::roundedQuotient(f.n, f.d)),
                    static_cast<double>(exact::toLongDouble(f.n) / exact::toLongDouble(f.d) / 1e6L),
                    d.negative ? -hundredths : hundredths, d.negative ? -deviation : deviation};
}

// One pair in the search: its parts, and its deviation in double (of the
// nominal output, or the larger of its worst case's ends).
struct Candidate {
    std::int64_t upper = 0; // micro-ohms
    std::int64_t lower = 0;
    double deviation = 0;
};

// The outputs of a request's pairs, nominal and at the corners, in double
// and exactly.
class PairOutputs {
public:
    PairOutputs(const PairRequest& request, LimitFactors factors)
        : m_kind(request.kind), m_worstCase(request.rank == PairRank::WorstCase), m_source(request.sourceMicrovolts),
          m_asked(request.outputMicrovolts), m_askedBig(big(request.outputMicrovolts))
    {
        const std::int64_t referenceShare = request.kind == PairKind::Feedback ? request.sourceTolerance.hundredths : 0;
        // A divider's output is lowest with R1 high and R2 low; a feedback
        // pair's with R1 low, R2 high and the reference low.
        if (m_kind == PairKind::Divider) {
            m_low = Corner{factors.high, factors.low, kSourceScale};
            m_high = Corner{factors.low, factors.high, kSourceScale};
        } else {
            m_low = Corner{factors.low, factors.high, kSourceScale - referenceShare};
            m_high = Corner{factors.high, factors.low, kSourceScale + referenceShare};
        }
    }

    // Where the deviation ranked by stops falling as R1 grows.
    [[nodiscard]] bool turned(std::int64_t r1, std::int64_t r2) const
    {
        return m_worstCase ? middleReached(r1, r2) : reached(r1, r2);
    }
    // The deviation ranked by, in double.
    [[nodiscard]] double deviationDouble(std::int64_t r1, std::int64_t r2) const
    {
        return m_worstCase ? worstDouble(r1, r2)
                           : std::fabs((outputDouble(r1, r2, Corner{}) / static_cast<double>(m_asked)) - 1);
    }

    // x ranks before y. Compared exactly where the doubles (within a few
    // units of the last place) are too close.
    [[nodiscard]] bool before(const Candidate& x, const Candidate& y) const
    {
        const double margin = 1e-11 * (2 + std::max(x.deviation, y.deviation));
        if (x.deviation < y.deviation - margin) {
            return true;
        }
        if (x.deviation > y.deviation + margin) {
            return false;
        }
        const Big dx = Big::of(static_cast<exact::U128>(denominator(x.upper, x.lower)));
        const Big dy = Big::of(static_cast<exact::U128>(denominator(y.upper, y.lower)));
        const int order =
            m_worstCase ? compare(worst(x.upper, x.lower), worst(y.upper, y.lower))
                        : exact::compare(Big::of(error(x.upper, x.lower)) * dy, Big::of(error(y.upper, y.lower)) * dx);
        if (order != 0) {
            return order < 0;
        }
        // The lower current: the larger denominator, R1 + R2 or R2.
        if (const int sizes = exact::compare(dx, dy); sizes != 0) {
            return sizes > 0;
        }
        // The lower output: N / D below N' / D'.
        return exact::compare(Big::of(static_cast<exact::U128>(numerator(x.upper, x.lower))) * dy,
                              Big::of(static_cast<exact::U128>(numerator(y.upper, y.lower))) * dx) < 0;
    }

    [[nodiscard]] DividerPair pair(const Candidate& p) const
    {
        DividerPair pair;
        pair.upper = Ohms::fromMicro(p.upper);
        pair.lower = Ohms::fromMicro(p.lower);
        const Wide n = numerator(p.upper, p.lower);
        const Wide den = denominator(p.upper, p.lower);
        pair.outputMicrovolts = static_cast<std::int64_t>(((2 * n) + den) / (2 * den));
        const Wide askedDen = static_cast<Wide>(m_asked) * den;
        const Wide d = n - askedDen;
        const Wide size = d < 0 ? -d : d;
        const Wide hundredths = ((2 * size * 10000) + askedDen) / (2 * askedDen);
        pair.deviationHundredths = static_cast<std::int64_t>(d < 0 ? -hundredths : hundredths);
        pair.exact = d == 0;
        pair.deviation = static_cast<double>(static_cast<long double>(d) / static_cast<long double>(askedDen));
        // Microvolts over micro-ohms are amperes.
        pair.currentMilliamps = 1000.0 * static_cast<double>(m_source) / static_cast<double>(den);
        const EndValue low = endValue(output(p.upper, p.lower, m_low), m_asked);
        const EndValue high = endValue(output(p.upper, p.lower, m_high), m_asked);
        pair.lowMicrovolts = low.microvolts;
        pair.lowVolts = low.volts;
        pair.lowHundredths = low.hundredths;
        pair.lowDeviation = low.deviation;
        pair.highMicrovolts = high.microvolts;
        pair.highVolts = high.volts;
        pair.highHundredths = high.hundredths;
        pair.highDeviation = high.deviation;
        return pair;
    }

private:
    // N / D of the nominal output: UIN R2 / (R1 + R2), or VREF (R1 + R2) / R2.
    [[nodiscard]] Wide numerator(std::int64_t r1, std::int64_t r2) const
    {
        return static_cast<Wide>(m_source) * (m_kind == PairKind::Divider ? r2 : static_cast<Wide>(r1) + r2);
    }
    [[nodiscard]] Wide denominator(std::int64_t r1, std::int64_t r2) const
    {
        return m_kind == PairKind::Divider ? static_cast<Wide>(r1) + r2 : static_cast<Wide>(r2);
    }
    // |N - UOUT D|: the nominal deviation is this over UOUT D.
    [[nodiscard]] exact::U128 error(std::int64_t r1, std::int64_t r2) const
    {
        const Wide d = numerator(r1, r2) - (static_cast<Wide>(m_asked) * denominator(r1, r2));
        return static_cast<exact::U128>(d < 0 ? -d : d);
    }
    // The nominal output has reached the output asked on its way as R1
    // grows: a divider's falls with R1, a feedback pair's rises.
    [[nodiscard]] bool reached(std::int64_t r1, std::int64_t r2) const
    {
        const Wide n = numerator(r1, r2);
        const Wide target = static_cast<Wide>(m_asked) * denominator(r1, r2);
        return m_kind == PairKind::Divider ? n <= target : n >= target;
    }

    [[nodiscard]] double outputDouble(std::int64_t r1, std::int64_t r2, const Corner& c) const
    {
        const double a = static_cast<double>(r1) * static_cast<double>(c.r1);
        const double b = static_cast<double>(r2) * static_cast<double>(c.r2);
        const double source = static_cast<double>(m_source) * static_cast<double>(c.source) / kSourceScale;
        return m_kind == PairKind::Divider ? source * b / (a + b) : source * (a + b) / b;
    }
    [[nodiscard]] Fraction output(std::int64_t r1, std::int64_t r2, const Corner& c) const
    {
        const Big a = big(r1) * big(c.r1);
        const Big b = big(r2) * big(c.r2);
        const Big source = big(m_source) * big(c.source);
        const Big scale = big(kSourceScale);
        return m_kind == PairKind::Divider ? Fraction{source * b, scale * (a + b)}
                                           : Fraction{source * (a + b), scale * b};
    }

    // The larger of UOUT - low and high - UOUT, over UOUT.
    [[nodiscard]] double worstDouble(std::int64_t r1, std::int64_t r2) const
    {
        const auto asked = static_cast<double>(m_asked);
        return std::max(asked - outputDouble(r1, r2, m_low), outputDouble(r1, r2, m_high) - asked) / asked;
    }
    // The same times UOUT, exactly.
    [[nodiscard]] Difference worst(std::int64_t r1, std::int64_t r2) const
    {
        const Fraction lo = output(r1, r2, m_low);
        const Fraction hi = output(r1, r2, m_high);
        const Difference below = difference(m_askedBig * lo.d, lo.n, lo.d);
        const Difference above = difference(hi.n, m_askedBig * hi.d, hi.d);
        return compare(below, above) >= 0 ? below : above;
    }
    // The middle of the worst case has reached the output asked as R1 grows;
    // from there on the larger deviation is the end that moves away.
    [[nodiscard]] bool middleReached(std::int64_t r1, std::int64_t r2) const
    {
        const double middle = (outputDouble(r1, r2, m_low) + outputDouble(r1, r2, m_high)) / 2;
        const auto asked = static_cast<double>(m_asked);
        int side = 0; // of the middle against the output asked
        if (middle > asked * (1 + 1e-12)) {
            side = 1;
        } else if (middle < asked * (1 - 1e-12)) {
            side = -1;
        } else {
            const Fraction lo = output(r1, r2, m_low);
            const Fraction hi = output(r1, r2, m_high);
            side = exact::compare(lo.n * hi.d + hi.n * lo.d, big(2) * m_askedBig * lo.d * hi.d);
        }
        return m_kind == PairKind::Divider ? side <= 0 : side >= 0;
    }

    PairKind m_kind;
    bool m_worstCase;
    std::int64_t m_source;
    std::int64_t m_asked;
    Big m_askedBig;
    Corner m_low;
    Corner m_high;
};

std::string currentText(std::int64_t nanoamps, std::string_view separator)
{
    return quantityLine(Decimal{std::to_string(nanoamps), -9}, Quantity::Current, separator);
}

// R1 + R2, or R2, in micro-ohms for a current range through the pair: the
// voltage across it over the current.
ValueRange forCurrent(std::int64_t microvolts, CurrentRange current)
{
    // Microvolts over nanoamperes are kilo-ohms: x 10^9 for micro-ohms.
    const Wide top = static_cast<Wide>(microvolts) * 1'000'000'000;
    const Wide low = (top + current.high - 1) / current.high;
    const Wide high = std::min<Wide>(top / current.low, kLargestSum);
    return ValueRange{Ohms::fromMicro(static_cast<std::int64_t>(std::min<Wide>(low, kLargestSum))),
                      Ohms::fromMicro(static_cast<std::int64_t>(high))};
}

} // namespace

namespace {

// Why the request cannot be answered, or empty.
std::string refusalOf(const PairRequest& request, std::string_view decimalSeparator)
{
    const bool divider = request.kind == PairKind::Divider;
    const std::int64_t source = request.sourceMicrovolts;
    const std::int64_t asked = request.outputMicrovolts;
    const auto volts = [&](std::int64_t microvolts) { return voltsText(microvolts, decimalSeparator); };
    if (source <= 0 || asked <= 0) {
        return divider ? "Напряжения делителя должны быть больше нуля." : "Напряжения должны быть больше нуля.";
    }
    if (divider && asked >= source) {
        return "Выходное напряжение " + volts(asked) + " не меньше входного " + volts(source) +
               ": делитель из двух резисторов даёт на выходе меньше, чем на входе.";
    }
    if (!divider && asked <= source) {
        return "Выходное напряжение " + volts(asked) + " не больше опорного " + volts(source) +
               ": делитель обратной связи даёт на выходе Uоп × (1 + R1/R2), больше опорного.";
    }
    if (const Outcome<LimitFactors> factors = checkedLimitFactors(request.limits, decimalSeparator); !factors) {
        return factors.message;
    }
    if (!divider && request.sourceTolerance.hundredths >= kSourceScale) {
        return "Допуск опорного напряжения " + toleranceText(request.sourceTolerance, decimalSeparator) +
               " не подходит: он должен быть меньше 100%.";
    }
    return {};
}

// Where R1 + R2 and R2 may lie.
struct PairBounds {
    ValueRange sum;
    std::optional<ValueRange> lower;
};

PairBounds boundsOf(const PairRequest& request)
{
    if (!request.current) {
        return PairBounds{request.total, std::nullopt};
    }
    const ValueRange across = forCurrent(request.sourceMicrovolts, *request.current);
    if (request.kind == PairKind::Divider) {
        return PairBounds{across, std::nullopt};
    }
    // A feedback pair's current runs through R2 at the reference's voltage.
    return PairBounds{ValueRange{Ohms{}, Ohms::fromMicro(kLargestSum)}, across};
}

// For each R2 the output moves one way as R1 grows, and so does each end of
// its worst case: the deviation, and the larger of the ends', falls and then
// rises. Only the `count` nearest R1 on either side of where it turns can be
// among the best `count`.
std::vector<Candidate> candidatesOf(const std::vector<std::int64_t>& parts, const PairOutputs& outputs,
                                    const PairBounds& bounds, int count)
{
    std::vector<Candidate> candidates;
    for (const std::int64_t lower : parts) {
        if (bounds.lower && (lower < bounds.lower->low.micro || lower > bounds.lower->high.micro)) {
            continue;
        }
        const auto begin = parts.begin();
        const auto first = std::lower_bound(begin, parts.end(), bounds.sum.low.micro - lower);
        const auto end = std::upper_bound(begin, parts.end(), bounds.sum.high.micro - lower);
        if (first >= end) {
            continue;
        }
        const auto split =
            std::partition_point(first, end, [&](std::int64_t r1) { return !outputs.turned(r1, lower); });
        const auto from = std::max(first, split - std::min<std::ptrdiff_t>(count, split - begin));
        const auto to = std::min(end, split + std::min<std::ptrdiff_t>(count, parts.end() - split));
        for (auto r1 = from; r1 < to; ++r1) {
            candidates.push_back({*r1, lower, outputs.deviationDouble(*r1, lower)});
        }
    }
    return candidates;
}

} // namespace

Outcome<std::vector<DividerPair>> bestPairs(const PairRequest& request, std::string_view decimalSeparator)
{
    using Result = Outcome<std::vector<DividerPair>>;
    if (std::string refusal = refusalOf(request, decimalSeparator); !refusal.empty()) {
        return Result::refused(std::move(refusal));
    }
    const int count = std::max(request.count, 1);
    const PairBounds bounds = boundsOf(request);
    const std::vector<Ohms> values = seriesValuesIn(
        request.series, ValueRange{kSmallestValue, std::min(bounds.sum.high, Ohms::fromMicro(kMaxMicroohms))});
    std::vector<std::int64_t> parts;
    parts.reserve(values.size());
    for (const Ohms v : values) {
        parts.push_back(v.micro);
    }
    const PairOutputs outputs(request, limitFactors(request.limits));
    std::vector<Candidate> candidates = candidatesOf(parts, outputs, bounds, count);
    if (candidates.empty()) {
        const std::string series(seriesName(request.series));
        if (request.current) {
            return Result::refused("Из номиналов ряда " + series + " не подобрать пару с током от " +
                                   currentText(request.current->low, decimalSeparator) + " до " +
                                   currentText(request.current->high, decimalSeparator) + ".");
        }
        return Result::refused("Из номиналов ряда " + series + " не сложить сумму R1 + R2 от " +
                               valueLine(request.total.low, decimalSeparator) + " до " +
                               valueLine(request.total.high, decimalSeparator) + ".");
    }
    std::ranges::sort(candidates, [&](const Candidate& x, const Candidate& y) { return outputs.before(x, y); });

    std::vector<DividerPair> best;
    std::vector<Candidate> kept;
    for (const Candidate& p : candidates) {
        if (std::ssize(best) >= count) {
            break;
        }
        const auto s = static_cast<exact::U128>(p.upper) + static_cast<exact::U128>(p.lower);
        const bool seen = std::ranges::any_of(kept, [&](const Candidate& k) {
            return static_cast<exact::U128>(k.lower) * s ==
                   static_cast<exact::U128>(p.lower) *
                       (static_cast<exact::U128>(k.upper) + static_cast<exact::U128>(k.lower));
        });
        if (!seen) {
            kept.push_back(p);
            best.push_back(outputs.pair(p));
        }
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

std::string pairLine(const DividerPair& pair, const PairRequest& request, std::string_view decimalSeparator)
{
    const auto deviation = [&](std::int64_t hundredths, double exactDeviation) {
        return deviationText(hundredths, exactDeviation, exactDeviation == 0, decimalSeparator);
    };
    const Tolerance reference = request.kind == PairKind::Feedback ? request.sourceTolerance : Tolerance{};
    return dividerLine(pair, decimalSeparator) + "; при " + limitsText(request.limits, decimalSeparator, reference) +
           ": " + voltsText(pair.lowVolts, decimalSeparator) + " … " + voltsText(pair.highVolts, decimalSeparator) +
           " (" + deviation(pair.lowHundredths, pair.lowDeviation) + " … " +
           deviation(pair.highHundredths, pair.highDeviation) + ")";
}

} // namespace quorbel::marking

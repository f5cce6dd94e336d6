#include "marking/network.h"

#include "marking/exact_ratio.h"
#include "marking/value_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace quorbel::marking {

namespace {

using exact::Big;
using exact::Ratio;

// Every network value here is computed from positive doubles by +, x and /
// only, at most a dozen operations deep, so its relative error stays below
// 20 units of the last place (about 2.2e-15). A comparison that a margin of
// 1e-12 decides is therefore right; anything closer is decided exactly.
constexpr double kValueMargin = 1e-12;
// A deviation |v / t - 1| from such values errs by less than
// (2 + deviation) x 2.2e-15.
constexpr double kDeviationMargin = 1e-11;

// The families of networks searched. Every series-parallel network of up to
// four parts splits at its top into two smaller ones joined in series or in
// parallel. A family fixes all but its last member and finds that one in a
// sorted table: the values, or the table of every two-part network. The
// value grows with the last member in every family, and the deviation
// |v / t - 1| falls as v rises to t and grows beyond it, so of each family
// with its other members fixed only the last member below the target and
// the first at or above it can be the best.

// Where a member is found.
enum class Table : std::uint8_t { None, Values, Pairs };
// Where a loop over a member starts: at the table's start, or at the first
// or second member's index, so that each multiset of parts is met once.
enum class From : std::uint8_t { Start, First, Second };
// How the members x (first), y (second) and z (last) are joined, by the
// family's join j: z alone; x j z, or (x j y) j z with a second member; or
// x j (y j' z), j' the other join.
enum class Shape : std::uint8_t { Alone, Joined, Nested };
// Three parts are searched without the pair table, which takes longer to
// build than that search takes (the values fit in the cache, the table does
// not), until a four-part search has built it.
enum class PairTable : std::uint8_t { Either, Absent, Built };

struct Family {
    int parts;
    PairTable pairTable;
    Table first;  // fixed by the outer loop
    Table second; // fixed by the inner loop: None or Values
    From secondFrom;
    Table last; // found by the search
    From lastFrom;
    Shape shape;
    Join join;
    // The smallest network of a step (its last member at the start of its
    // loop) grows from step to step: once it is at or above the target (the
    // search returns its first member), no later step can do better. An
    // inner loop ended at its first step ends the outer one too.
    bool stops;
};

constexpr std::array kFamilies{
    // a
    Family{1, PairTable::Either, Table::None, Table::None, From::Start, Table::Values, From::Start, Shape::Alone,
           Join::Series, false},
    // a + b, a || b
    Family{2, PairTable::Either, Table::Values, Table::None, From::Start, Table::Values, From::First, Shape::Joined,
           Join::Series, false},
    Family{2, PairTable::Either, Table::Values, Table::None, From::Start, Table::Values, From::First, Shape::Joined,
           Join::Parallel, false},
    // a + b + c, a || b || c: a <= b <= c
    Family{3, PairTable::Absent, Table::Values, Table::Values, From::First, Table::Values, From::Second, Shape::Joined,
           Join::Series, true},
    Family{3, PairTable::Absent, Table::Values, Table::Values, From::First, Table::Values, From::Second, Shape::Joined,
           Join::Parallel, true},
    // a + (b || c), a || (b + c): b <= c
    Family{3, PairTable::Absent, Table::Values, Table::Values, From::Start, Table::Values, From::Second, Shape::Nested,
           Join::Series, true},
    Family{3, PairTable::Absent, Table::Values, Table::Values, From::Start, Table::Values, From::Second, Shape::Nested,
           Join::Parallel, true},
    // a + pair, a || pair
    Family{3, PairTable::Built, Table::Values, Table::None, From::Start, Table::Pairs, From::Start, Shape::Joined,
           Join::Series, false},
    Family{3, PairTable::Built, Table::Values, Table::None, From::Start, Table::Pairs, From::Start, Shape::Joined,
           Join::Parallel, false},
    // pair + pair (a+b+c+d, a+b+(c||d), (a||b)+(c||d)), pair || pair: each
    // unordered couple once
    Family{4, PairTable::Built, Table::Pairs, Table::None, From::Start, Table::Pairs, From::First, Shape::Joined,
           Join::Series, true},
    Family{4, PairTable::Built, Table::Pairs, Table::None, From::Start, Table::Pairs, From::First, Shape::Joined,
           Join::Parallel, true},
    // a + (c || pair): a + (b||c||d), a + (b || (c+d)); a || (c + pair)
    Family{4, PairTable::Built, Table::Values, Table::Values, From::Start, Table::Pairs, From::Start, Shape::Nested,
           Join::Series, true},
    Family{4, PairTable::Built, Table::Values, Table::Values, From::Start, Table::Pairs, From::Start, Shape::Nested,
           Join::Parallel, true},
};

// A loop that starts at another member's index runs over that member's table.
constexpr bool wellFormed(const Family& f)
{
    return (f.second == Table::None || f.second == Table::Values) &&
           (f.shape != Shape::Nested || f.second == Table::Values) &&
           (f.secondFrom != From::First || f.second == f.first) && (f.lastFrom != From::First || f.last == f.first) &&
           (f.lastFrom != From::Second || f.last == f.second);
}
static_assert(std::ranges::all_of(kFamilies, wellFormed));

constexpr Join otherJoin(Join join)
{
    return join == Join::Series ? Join::Parallel : Join::Series;
}

struct Candidate {
    std::uint8_t family = 0; // in kFamilies
    std::uint32_t x = 0;     // the members' indices, each in its family's table
    std::uint32_t y = 0;
    std::uint32_t z = 0;
};

constexpr std::uint32_t kParallelBit = 1U << 31U;
static_assert(kMaxPairedValues <= 2048, "a pair's indices are held in 11 bits each");

std::uint32_t packPair(std::uint32_t i, std::uint32_t j, bool parallel)
{
    return (i << 15U) | j | (parallel ? kParallelBit : 0U);
}
std::uint32_t pairFirst(std::uint32_t packed)
{
    return (packed >> 15U) & 0x7fffU;
}
std::uint32_t pairSecond(std::uint32_t packed)
{
    return packed & 0x7fffU;
}
bool pairParallel(std::uint32_t packed)
{
    return (packed & kParallelBit) != 0;
}
// The pair in 23 bits (11 for each index, kMaxPairedValues being 2^11) and back.
std::uint64_t compact(std::uint32_t packed)
{
    return (static_cast<std::uint64_t>(pairFirst(packed)) << 12U) | (pairSecond(packed) << 1U) |
           (pairParallel(packed) ? 1U : 0U);
}
std::uint32_t expand(std::uint32_t bits)
{
    return packPair(bits >> 12U, (bits >> 1U) & 0x7ffU, (bits & 1U) != 0);
}

Network part(Ohms value)
{
    return Network{value, Join::Series, {}};
}

// x and y joined, a member of the same join merged into the group.
Network joined(Join join, Network x, Network y)
{
    Network group{Ohms{}, join, {}};
    for (Network* member : {&x, &y}) {
        if (!member->isPart() && member->join == join) {
            for (Network& inner : member->members) {
                group.members.push_back(std::move(inner));
            }
        } else {
            group.members.push_back(std::move(*member));
        }
    }
    return group;
}

// "2 резистора", "из 2 резисторов".
std::string russianCount(int parts)
{
    return std::to_string(parts) + (parts == 1 ? " резистор" : " резистора");
}
std::string fromCount(int parts)
{
    return std::to_string(parts) + (parts == 1 ? " резистора" : " резисторов");
}

NetworkValue valueOf(const Ratio& r)
{
    NetworkValue value;
    value.rounded = Ohms::fromMicro(static_cast<std::int64_t>(exact::roundedQuotient(r.p, r.q)));
    value.whole = exact::compare(r.q * Big::of(static_cast<exact::U128>(value.rounded.micro)), r.p) == 0;
    value.ohms = static_cast<double>(exact::toLongDouble(r.p) / exact::toLongDouble(r.q) / 1e6L);
    return value;
}

// The network with every part times factor / kLimitScale.
Ratio scaledValue(const Network& network, std::int64_t factor)
{
    if (network.isPart()) {
        return Ratio{Big::of(static_cast<exact::U128>(network.part.micro) * static_cast<exact::U128>(factor)),
                     Big::of(static_cast<exact::U128>(kLimitScale))};
    }
    Ratio value = scaledValue(network.members.front(), factor);
    for (std::size_t i = 1; i < network.members.size(); ++i) {
        const Ratio member = scaledValue(network.members[i], factor);
        value = network.join == Join::Series ? exact::inSeries(value, member) : exact::inParallel(value, member);
    }
    return value;
}

// A value by valueLine, one that is no whole number of micro-ohms to five
// significant figures.
std::string shownValue(const NetworkValue& value, std::string_view decimalSeparator)
{
    Ohms shown = value.rounded;
    // From 0,1 Ом on, five figures are whole micro-ohms.
    if (const double micro = value.ohms * 1e6; !value.whole && micro >= 1e5) {
        const Decimal five = roundedDecimal(micro, 5);
        std::int64_t digits = 0;
        std::from_chars(five.digits.data(), five.digits.data() + five.digits.size(), digits);
        if (const std::optional<Ohms> r = fromDigits(digits, five.exponent - 6)) {
            shown = *r;
        }
    }
    return valueLine(shown, decimalSeparator);
}

} // namespace

int Network::partCount() const
{
    if (isPart()) {
        return 1;
    }
    int count = 0;
    for (const Network& member : members) {
        count += member.partCount();
    }
    return count;
}

Outcome<ValueRange> parseValueRange(std::string_view text, std::string_view decimalSeparator)
{
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        return Outcome<ValueRange>::refused("Диапазон " + quotedText(text) +
                                            " не понят: ожидаются два значения через «..», например 1..10M.");
    }
    const Outcome<Ohms> low = parseValue(text.substr(0, dots), decimalSeparator);
    if (!low) {
        return Outcome<ValueRange>::refused(low.message);
    }
    const Outcome<Ohms> high = parseValue(text.substr(dots + 2), decimalSeparator);
    if (!high) {
        return Outcome<ValueRange>::refused(high.message);
    }
    if (low->micro == 0 || high->micro == 0) {
        return Outcome<ValueRange>::refused("В диапазоне " + quotedText(text) +
                                            " есть ноль: резисторы диапазона должны быть больше нуля.");
    }
    if (*high < *low) {
        return Outcome<ValueRange>::refused("В диапазоне " + quotedText(text) +
                                            " начало больше конца: сначала меньшее значение, затем большее.");
    }
    return Outcome<ValueRange>::ok(ValueRange{*low, *high});
}

std::vector<Ohms> seriesValuesIn(Series series, ValueRange range)
{
    std::vector<Ohms> values;
    const std::span<const int> decade = seriesValues(series);
    const int figures = seriesFigures(series);
    // 1 mΩ, the smallest value read, is 10^-3 Ω: the first decade whose
    // values can reach it.
    for (int exponent = -3 - figures; exponent <= 18; ++exponent) {
        for (const int digits : decade) {
            const std::optional<Ohms> value = fromDigits(digits, exponent);
            if (value && *value >= range.low && *value <= range.high) {
                values.push_back(*value);
            }
        }
    }
    std::ranges::sort(values);
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

Outcome<std::vector<Ohms>> parseStock(std::string_view contents, std::string_view decimalSeparator)
{
    if (contents.starts_with("\xEF\xBB\xBF")) {
        contents.remove_prefix(3);
    }
    std::vector<Ohms> values;
    int number = 0;
    while (!contents.empty()) {
        ++number;
        const std::size_t end = contents.find('\n');
        std::string_view line = contents.substr(0, end);
        contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const Outcome<Ohms> value = parseValue(line, decimalSeparator);
        if (!value) {
            return Outcome<std::vector<Ohms>>::refused("Строка " + std::to_string(number) +
                                                       " запаса: " + value.message);
        }
        if (value->micro == 0) {
            return Outcome<std::vector<Ohms>>::refused("Строка " + std::to_string(number) +
                                                       " запаса: " + quotedText(line) +
                                                       " — нулевое сопротивление, в цепь нужны резисторы больше нуля.");
        }
        values.push_back(*value);
    }
    if (values.empty()) {
        return Outcome<std::vector<Ohms>>::refused(
            "В запасе нет ни одного номинала: нужен хотя бы один, по одному значению в строке.");
    }
    std::ranges::sort(values);
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return Outcome<std::vector<Ohms>>::ok(std::move(values));
}

Combiner::Combiner(std::vector<Ohms> values) : m_values(std::move(values))
{
    m_valueOhms.reserve(m_values.size());
    for (const Ohms v : m_values) {
        m_valueOhms.push_back(static_cast<double>(v.micro) / 1e6);
    }
}

Outcome<Combiner> Combiner::fromSeries(Series series, ValueRange range, std::string_view decimalSeparator)
{
    std::vector<Ohms> values = seriesValuesIn(series, range);
    if (values.empty()) {
        return Outcome<Combiner>::refused("В диапазоне " + valueLine(range.low, decimalSeparator) + " … " +
                                          valueLine(range.high, decimalSeparator) + " нет ни одного номинала ряда " +
                                          std::string(seriesName(series)) + ".");
    }
    return Outcome<Combiner>::ok(Combiner(std::move(values)));
}

Outcome<Combiner> Combiner::fromStock(std::vector<Ohms> values)
{
    std::erase_if(values, [](Ohms v) { return v.micro <= 0; });
    std::ranges::sort(values);
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (values.empty()) {
        return Outcome<Combiner>::refused(
            "В запасе нет ни одного номинала: нужен хотя бы один, по одному значению в строке.");
    }
    return Outcome<Combiner>::ok(Combiner(std::move(values)));
}

ValueRange Combiner::reach(int parts) const
{
    const std::int64_t k = std::max(parts, 1);
    // The smallest: low / k, rounded up to a whole micro-ohm so that the
    // range holds only values that can be made.
    const std::int64_t low = (m_values.front().micro + k - 1) / k;
    return ValueRange{Ohms::fromMicro(low), Ohms::fromMicro(m_values.back().micro * k)};
}

namespace {

// A pair's value as (first, second, parallel) from the value table.
struct PairTables {
    std::span<const Ohms> values;
    std::span<const double> ohms;
    std::span<const double> pairValue;
    std::span<const std::uint32_t> pairParts;

    [[nodiscard]] double pairDouble(std::uint32_t packed) const
    {
        const double x = ohms[pairFirst(packed)];
        const double y = ohms[pairSecond(packed)];
        return pairParallel(packed) ? x * y / (x + y) : x + y;
    }
    [[nodiscard]] Ratio leaf(std::uint32_t i) const { return exact::whole(values[i].micro); }
    [[nodiscard]] Ratio pairRatio(std::uint32_t packed) const
    {
        const Ratio x = leaf(pairFirst(packed));
        const Ratio y = leaf(pairSecond(packed));
        return pairParallel(packed) ? exact::inParallel(x, y) : exact::inSeries(x, y);
    }
    [[nodiscard]] Network pairNetwork(std::uint32_t packed) const
    {
        return joined(pairParallel(packed) ? Join::Parallel : Join::Series, part(values[pairFirst(packed)]),
                      part(values[pairSecond(packed)]));
    }

    [[nodiscard]] std::span<const double> column(Table table) const
    {
        return table == Table::Values ? ohms : (table == Table::Pairs ? pairValue : std::span<const double>{});
    }

    // The candidate's network built of `member(table, index)`s by
    // `join(join, x, y)`: its exact value, or the network itself.
    template <class T, class Member, class Joined>
    [[nodiscard]] static T assembled(const Candidate& c, Member member, Joined join)
    {
        const Family& f = kFamilies[c.family];
        T z = member(f.last, c.z);
        if (f.shape == Shape::Alone) {
            return z;
        }
        T x = member(f.first, c.x);
        if (f.shape == Shape::Nested) {
            return join(f.join, std::move(x), join(otherJoin(f.join), member(Table::Values, c.y), std::move(z)));
        }
        if (f.second != Table::None) {
            x = join(f.join, std::move(x), member(Table::Values, c.y));
        }
        return join(f.join, std::move(x), std::move(z));
    }

    [[nodiscard]] Ratio ratio(const Candidate& c) const
    {
        return assembled<Ratio>(
            c, [&](Table table, std::uint32_t i) { return table == Table::Pairs ? pairRatio(pairParts[i]) : leaf(i); },
            [](Join join, const Ratio& x, const Ratio& y) {
                return join == Join::Series ? exact::inSeries(x, y) : exact::inParallel(x, y);
            });
    }

    [[nodiscard]] Network network(const Candidate& c) const
    {
        return assembled<Network>(
            c,
            [&](Table table, std::uint32_t i) {
                return table == Table::Pairs ? pairNetwork(pairParts[i]) : part(values[i]);
            },
            [](Join join, Network x, Network y) { return joined(join, std::move(x), std::move(y)); });
    }
};

// The search for one target: the best candidate so far, its deviation in
// double, and its exact value once an exact comparison has needed it.
class Search {
public:
    Search(const PairTables& tables, Ohms target)
        : m_tables(tables), m_target(exact::Big::of(static_cast<exact::U128>(target.micro))),
          m_targetOhms(static_cast<double>(target.micro) / 1e6)
    {
    }

    // Among members lo..hi-1 of an ascending table, the last whose network
    // is below the target and the first at or above it are offered; the
    // first at or above it is returned (hi for none).
    // `value(i)` is the network's value in double with member i, `make(i)`
    // the candidate. The search starts from `hint`, the first member at or
    // above the target of the previous search, and leaves this one's there:
    // neighbouring searches of a family end near each other.
    template <class Value, class Make>
    std::size_t nearestIn(std::size_t lo, std::size_t hi, Value value, Make make, std::size_t& hint)
    {
        if (lo >= hi) {
            return hi;
        }
        // Inline: the search's every step asks it, millions of times for
        // four parts.
        const auto atLeast = [&](std::size_t i) __attribute__((always_inline))
        {
            const double v = value(i);
            if (v > m_targetOhms * (1 + kValueMargin)) {
                return true;
            }
            if (v < m_targetOhms * (1 - kValueMargin)) {
                return false;
            }
            return exactAtLeast(make(i));
        };
        std::size_t first = 0; // the first member at or above the target
        if (atLeast(lo)) {
            first = lo;
        } else if (!atLeast(hi - 1)) {
            first = hi;
        } else {
            // Below the target at `below`, at or above it at `above`: found
            // by steps doubling away from the hint, then halved.
            std::size_t below = lo;
            std::size_t above = hi - 1;
            const std::size_t start = std::clamp(hint, lo + 1, hi - 1);
            if (atLeast(start)) {
                above = start;
                for (std::size_t step = 1; above - below > 1; step *= 2) {
                    const std::size_t probe = above - std::min(step, above - below - 1);
                    if (!atLeast(probe)) {
                        below = probe;
                        break;
                    }
                    above = probe;
                }
            } else {
                below = start;
                for (std::size_t step = 1; above - below > 1; step *= 2) {
                    const std::size_t probe = below + std::min(step, above - below - 1);
                    if (atLeast(probe)) {
                        above = probe;
                        break;
                    }
                    below = probe;
                }
            }
            while (above - below > 1) {
                const std::size_t mid = below + ((above - below) / 2);
                (atLeast(mid) ? above : below) = mid;
            }
            first = above;
        }
        hint = first;
        if (first > lo) {
            offer(make(first - 1), value(first - 1));
        }
        if (first < hi) {
            offer(make(first), value(first));
        }
        return first;
    }

    [[nodiscard]] bool found() const { return m_found; }
    [[nodiscard]] const Candidate& best() const { return m_best; }

private:
    [[nodiscard]] bool exactAtLeast(const Candidate& c) const
    {
        const Ratio r = m_tables.ratio(c);
        return exact::compare(r.p, r.q * m_target) >= 0;
    }

    void offer(const Candidate& c, double value)
    {
        const double deviation = std::fabs(value - m_targetOhms) / m_targetOhms;
        if (!m_found) {
            take(c, deviation);
            return;
        }
        const double margin = kDeviationMargin * (2 + std::max(deviation, m_bestDeviation));
        if (deviation < m_bestDeviation - margin) {
            take(c, deviation);
            return;
        }
        if (deviation > m_bestDeviation + margin) {
            return;
        }
        if (!m_bestRatioKnown) {
            m_bestRatio = m_tables.ratio(m_best);
            m_bestRatioKnown = true;
        }
        const Ratio r = m_tables.ratio(c);
        // |p/q - t| / t compared as |p - q t| q' against |p' - q' t| q.
        const Big mine = exact::absDifference(r.p, r.q * m_target) * m_bestRatio.q;
        const Big theirs = exact::absDifference(m_bestRatio.p, m_bestRatio.q * m_target) * r.q;
        const int order = exact::compare(mine, theirs);
        if (order < 0 || (order == 0 && exact::compare(r, m_bestRatio) < 0)) {
            take(c, deviation);
            m_bestRatio = r;
            m_bestRatioKnown = true;
        }
    }

    void take(const Candidate& c, double deviation)
    {
        m_best = c;
        m_bestDeviation = deviation;
        m_found = true;
        m_bestRatioKnown = false;
    }

    const PairTables& m_tables;
    Big m_target;
    double m_targetOhms;
    bool m_found = false;
    Candidate m_best;
    double m_bestDeviation = 0;
    bool m_bestRatioKnown = false;
    Ratio m_bestRatio;
};

// x and y joined, in double.
template <Join J> double joinedValue(double x, double y)
{
    if constexpr (J == Join::Series) {
        return x + y;
    } else {
        return x * y / (x + y);
    }
}

// A network's value in double from its members' values, as assembled puts
// them together; a second member of a Joined family is in x already.
template <Shape S, Join J> double networkValue(double x, double y, double z)
{
    if constexpr (S == Shape::Alone) {
        return z;
    } else if constexpr (S == Shape::Joined) {
        return joinedValue<J>(x, z);
    } else {
        return joinedValue<J>(x, joinedValue<otherJoin(J)>(y, z));
    }
}

// One family's search: a loop over its first member, one inside it over its
// second, and the search of its last. Compiled for each family, its row
// known, so that each is as fast as a loop written for it alone.
template <std::uint8_t I> void walk(const PairTables& tables, Search& search)
{
    constexpr Family f = kFamilies[I];
    const std::span<const double> first = tables.column(f.first);
    const std::span<const double> second = tables.column(f.second);
    const std::span<const double> last = tables.column(f.last);
    const std::size_t firstCount = f.first == Table::None ? 1 : first.size();
    const auto u32 = [](std::size_t i) { return static_cast<std::uint32_t>(i); };
    std::size_t hint = 0; // carried from one search of the family to the next
    for (std::size_t a = 0; a < firstCount; ++a) {
        const double x = f.first == Table::None ? 0 : first[a];
        const std::size_t from = f.secondFrom == From::First ? a : 0;
        const std::size_t to = f.second == Table::None ? from + 1 : second.size();
        std::size_t b = from;
        for (; b < to; ++b) {
            const double y = f.second == Table::None ? 0 : second[b];
            const double fixed = f.shape == Shape::Joined && f.second != Table::None ? joinedValue<f.join>(x, y) : x;
            std::size_t lo = 0;
            if constexpr (f.lastFrom == From::First) {
                lo = a;
            } else if constexpr (f.lastFrom == From::Second) {
                lo = b;
            }
            const std::size_t found = search.nearestIn(
                lo, last.size(),
                [fixed, y, values = last.data()](std::size_t z) {
                    return networkValue<kFamilies[I].shape, kFamilies[I].join>(fixed, y, values[z]);
                },
                [a, b, u32](std::size_t z) {
                    return Candidate{I, u32(a), u32(b), u32(z)};
                },
                hint);
            if (f.stops && found == lo) {
                break;
            }
        }
        if (f.stops && b == from) {
            break;
        }
    }
}

template <std::size_t... I> constexpr auto walksOf(std::index_sequence<I...> /*families*/)
{
    return std::array{&walk<I>...};
}
// Each family's walk, in the order of kFamilies.
constexpr auto kWalks = walksOf(std::make_index_sequence<kFamilies.size()>{});

} // namespace

namespace {

// A pair's exact value p / q: a + b over 1, or a b over a + b.
struct PairFraction {
    exact::U128 p;
    std::uint64_t q;
};
// p x q in 192 bits: high x 2^64 + low.
struct Product {
    exact::U128 high;
    std::uint64_t low;
};
Product times(exact::U128 p, std::uint64_t q)
{
    const exact::U128 low = static_cast<exact::U128>(static_cast<std::uint64_t>(p)) * q;
    const exact::U128 high = (static_cast<exact::U128>(static_cast<std::uint64_t>(p >> 64U)) * q) + (low >> 64U);
    return Product{high, static_cast<std::uint64_t>(low)};
}

} // namespace

void Combiner::buildPairs()
{
    if (m_pairsBuilt) {
        return;
    }
    m_pairsBuilt = true;
    const auto pairFraction = [&](std::uint32_t packed) {
        const auto x = static_cast<std::uint64_t>(m_values[pairFirst(packed)].micro);
        const auto y = static_cast<std::uint64_t>(m_values[pairSecond(packed)].micro);
        return pairParallel(packed) ? PairFraction{static_cast<exact::U128>(x) * y, x + y}
                                    : PairFraction{static_cast<exact::U128>(x) + y, 1};
    };
    const PairTables tables{m_values, m_valueOhms, {}, {}};

    // Each pair as one word: the top 40 bits of its value's double (whose
    // bits order as the double does, the value being positive) above the
    // pair's 24 bits. Sorting the words orders the pairs to within 2^-28 of
    // their value, in a few passes of a radix sort over a single array.
    const auto n = static_cast<std::uint32_t>(m_values.size());
    const std::size_t count = static_cast<std::size_t>(n) * (n + 1);
    std::vector<std::uint64_t> words(count);
    std::size_t at = 0;
    const auto word = [](double value, std::uint32_t packed) {
        return ((std::bit_cast<std::uint64_t>(value) >> 24U) << 24U) | compact(packed);
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        const double x = m_valueOhms[i];
        for (std::uint32_t j = i; j < n; ++j) {
            const double y = m_valueOhms[j];
            words[at++] = word(x + y, packPair(i, j, false));
            words[at++] = word(x * y / (x + y), packPair(i, j, true));
        }
    }
    const std::uint64_t lowest = (std::ranges::min(words) >> 24U) << 24U;
    const std::uint64_t span = std::ranges::max(words) - lowest;
    {
        std::vector<std::uint64_t> sorted(words.size());
        std::vector<std::size_t> counts(1U << 11U);
        for (unsigned shift = 24; shift < 64 && (span >> shift) != 0; shift += 11) {
            std::ranges::fill(counts, 0);
            for (const std::uint64_t w : words) {
                ++counts[((w - lowest) >> shift) & 0x7ffU];
            }
            std::size_t total = 0;
            for (std::size_t& c : counts) {
                const std::size_t here = c;
                c = total;
                total += here;
            }
            for (const std::uint64_t w : words) {
                sorted[counts[((w - lowest) >> shift) & 0x7ffU]++] = w;
            }
            words.swap(sorted);
        }
    }
    m_pairParts.resize(words.size());
    m_pairValue.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        m_pairParts[i] = expand(static_cast<std::uint32_t>(words[i] & 0xffffffU));
        m_pairValue[i] = tables.pairDouble(m_pairParts[i]);
    }
    words = {};

    // Two pairs whose exact order the sort may have swapped lie within
    // 1e-8 of each other, and so does everything between them: sorting each
    // chain of such neighbours exactly makes the whole table exact.
    const auto exactLess = [&](std::uint32_t x, std::uint32_t y) {
        const PairFraction fx = pairFraction(x);
        const PairFraction fy = pairFraction(y);
        const Product left = times(fx.p, fy.q);
        const Product right = times(fy.p, fx.q);
        if (left.high != right.high) {
            return left.high < right.high;
        }
        if (left.low != right.low) {
            return left.low < right.low;
        }
        return x < y;
    };
    for (std::size_t start = 0; start < m_pairParts.size();) {
        std::size_t end = start + 1;
        while (end < m_pairParts.size() &&
               std::fabs(m_pairValue[end] - m_pairValue[end - 1]) <= 1e-8 * m_pairValue[end]) {
            ++end;
        }
        if (end - start > 1) {
            std::sort(m_pairParts.begin() + static_cast<std::ptrdiff_t>(start),
                      m_pairParts.begin() + static_cast<std::ptrdiff_t>(end), exactLess);
            for (std::size_t i = start; i < end; ++i) {
                m_pairValue[i] = tables.pairDouble(m_pairParts[i]);
            }
        }
        start = end;
    }
}

void Combiner::prepare(int parts)
{
    if (parts == kMaxNetworkParts && m_values.size() <= kMaxPairedValues) {
        buildPairs();
    }
}

Outcome<Combination> Combiner::nearest(Ohms target, int parts, std::string_view decimalSeparator)
{
    if (parts < 1 || parts > kMaxNetworkParts) {
        return Outcome<Combination>::refused("Число резисторов " + std::to_string(parts) +
                                             " не подходит: цепь собирается из 1, 2, 3 или 4 резисторов.");
    }
    if (target.micro <= 0) {
        return Outcome<Combination>::refused(
            "Нулевое сопротивление из резисторов не собрать: нужно значение больше нуля.");
    }
    const ValueRange limits = reach(parts);
    if (target < limits.low || target > limits.high) {
        const auto write = [&](Ohms value) { return valueLine(value, decimalSeparator); };
        return Outcome<Combination>::refused("Значение " + write(target) + " не собрать из " + fromCount(parts) +
                                             " от " + write(m_values.front()) + " до " + write(m_values.back()) +
                                             ": достижимы " + write(limits.low) + " … " + write(limits.high) + ".");
    }
    if (parts >= 3) {
        if (m_values.size() > kMaxPairedValues) {
            return Outcome<Combination>::refused("Номиналов слишком много для цепи из " + fromCount(parts) + ": " +
                                                 std::to_string(m_values.size()) + ", а можно не больше " +
                                                 std::to_string(kMaxPairedValues) + ". Сузьте диапазон.");
        }
        prepare(parts);
    }

    const PairTables tables{m_values, m_valueOhms, m_pairValue, m_pairParts};
    Search search(tables, target);
    for (std::size_t i = 0; i < kFamilies.size(); ++i) {
        const Family& f = kFamilies[i];
        if (f.parts == parts &&
            (f.pairTable == PairTable::Either || (f.pairTable == PairTable::Built) == m_pairsBuilt)) {
            kWalks[i](tables, search);
        }
    }

    const Candidate& best = search.best();
    const Ratio r = tables.ratio(best);
    const Big t = Big::of(static_cast<exact::U128>(target.micro));
    Combination result;
    result.network = tables.network(best);
    result.parts = parts;
    const NetworkValue value = valueOf(r);
    result.ohms = value.ohms;
    result.rounded = value.rounded;
    result.whole = value.whole;
    const Big qt = r.q * t;
    const int side = exact::compare(r.p, qt);
    result.exact = side == 0;
    const auto hundredths =
        static_cast<std::int64_t>(exact::roundedQuotient(exact::absDifference(r.p, qt) * Big::of(10000), qt));
    result.deviationHundredths = side < 0 ? -hundredths : hundredths;
    const long double valueMicro = exact::toLongDouble(r.p) / exact::toLongDouble(r.q);
    result.deviation = static_cast<double>((valueMicro - static_cast<long double>(target.micro)) /
                                           static_cast<long double>(target.micro));
    if (result.exact) {
        result.deviation = 0;
    }
    return Outcome<Combination>::ok(std::move(result));
}

Outcome<std::vector<Combination>> nearestUpTo(Combiner& combiner, Ohms target, int maxParts,
                                              std::string_view decimalSeparator)
{
    using Result = Outcome<std::vector<Combination>>;
    const auto within = [&](int parts) {
        const ValueRange reach = combiner.reach(parts);
        return target >= reach.low && target <= reach.high;
    };
    if (maxParts < 1 || maxParts > kMaxNetworkParts || target.micro <= 0 || !within(maxParts)) {
        return Result::refused(combiner.nearest(target, maxParts, decimalSeparator).message);
    }
    std::vector<Combination> found;
    for (int parts = 1; parts <= maxParts; ++parts) {
        if (!within(parts)) {
            continue;
        }
        Outcome<Combination> best = combiner.nearest(target, parts, decimalSeparator);
        if (!best) {
            return Result::refused(best.message);
        }
        found.push_back(std::move(*best.value));
        if (found.back().exact) {
            break;
        }
    }
    return Result::ok(std::move(found));
}

std::vector<const Network*> orderedMembers(const Network& network)
{
    std::vector<const Network*> members;
    for (const Network& member : network.members) {
        members.push_back(&member);
    }
    std::ranges::stable_sort(members, [](const Network* x, const Network* y) {
        if (x->isPart() != y->isPart()) {
            return x->isPart();
        }
        return x->isPart() && x->part > y->part;
    });
    return members;
}

std::string networkText(const Network& network, const std::function<std::string(Ohms)>& writeValue)
{
    if (network.isPart()) {
        return writeValue(network.part);
    }
    std::string text;
    for (const Network* member : orderedMembers(network)) {
        if (!text.empty()) {
            text += network.join == Join::Series ? " + " : " || ";
        }
        text += member->isPart() ? networkText(*member, writeValue) : "(" + networkText(*member, writeValue) + ")";
    }
    return text;
}

std::string deviationText(std::int64_t hundredths, double deviation, bool exact, std::string_view decimalSeparator)
{
    if (hundredths != 0 || exact || deviation == 0) {
        return deviationText(hundredths, decimalSeparator);
    }
    return doubleText(deviation * 100, 2, {decimalSeparator, true}) + "%";
}

std::string combinationLine(const Combination& combination, std::string_view decimalSeparator)
{
    const auto write = [&](Ohms value) { return valueLine(value, decimalSeparator); };
    const NetworkValue value{combination.ohms, combination.rounded, combination.whole};
    return russianCount(combination.parts) + ": " + networkText(combination.network, write) + " = " +
           shownValue(value, decimalSeparator) + " " +
           deviationText(combination.deviationHundredths, combination.deviation, combination.exact, decimalSeparator);
}

NetworkRange worstCase(const Network& network, const PartLimits& limits)
{
    // Each part's value raises the network's, so the network is lowest with
    // every part at its lowest and highest with every part at its highest.
    const LimitFactors factors = limitFactors(limits);
    return NetworkRange{valueOf(scaledValue(network, factors.low)), valueOf(scaledValue(network, factors.high))};
}

std::string combinationLine(const Combination& combination, const NetworkRange& range, const PartLimits& limits,
                            std::string_view decimalSeparator)
{
    return combinationLine(combination, decimalSeparator) + "; при " + limitsText(limits, decimalSeparator) + ": " +
           shownValue(range.low, decimalSeparator) + " … " + shownValue(range.high, decimalSeparator);
}

} // namespace quorbel::marking

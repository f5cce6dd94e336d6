// Networks of one to four resistors and the divider pair, checked against
// exhaustive searches written here: every series-parallel form of k parts,
// generated here and counted, with every assignment of the parts, in exact
// integers of this test's own; the series derived here from their rounding
// rule. Then the refusals, the stock file and the texts.
#include "marking/divider.h"
#include "marking/network.h"
#include "support/pair_request.h"
#include "support/series_rule.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <vector>

using namespace quorbel::marking;
using quorbel::test::pairRequest;

// Sets the library's answers against slow reference answers worked out here, field by field. Most
// reference data starts as a sorted list of candidate values in micro-ohms, is divided by its
// greatest common unit, and is then combined in every possible way as 128-bit fractions, so no
// reference result depends on floating point. For networks, generated shapes are filled with
// values and a target object ranks the results; for pairs, every R1 and R2 is valued and sorted.
// The test slots then run the library on the same input and compare the choice, the rounding and
// the flags. A combiner keeps what it built between calls, so three-part searches are checked both
// before and after a four-part one.
Q_DECLARE_METATYPE(Series)

namespace {

// Products of parts, targets and denominators pass 64 bits, so the reference arithmetic runs in
// 128. The __extension__ keyword keeps GCC and Clang from warning about this non-standard type in
// pedantic builds.
__extension__ using Int = __int128;

// Every member of the series between low and high micro-ohms, whole micro-ohms only.
std::vector<std::int64_t> members(Series series, std::int64_t low, std::int64_t high)
{
    // Two-figure series hold numbers such as 47 and three-figure ones such as 475, so the power of
    // ten below has to shift by a different amount. The comparison relies on the enumerators
    // rising from the coarse series to the fine ones, with E48 the first of three figures.
    const int figures = series >= Series::E48 ? 3 : 2;
    std::vector<std::int64_t> out;
    // The range begins at the milliohm decade, where both kinds of series start at 1,000
    // micro-ohms. Its top decades lie beyond a 64-bit count of micro-ohms, and the check against
    // high drops them.
    for (int power = -3; power <= 15; ++power) { // the first figure's power of ten, in ohms
        for (const int d : quorbel::test::seriesByRule(series)) {
            // d x 10^(power - figures + 1) ohms = d x 10^(power - figures + 7) micro-ohms
            const int shift = power - figures + 7;
            // Kept in 128 bits until the range check has passed, since 10^15 ohms is 10^21
            // micro-ohms and would not fit 64. For 4.7 kOhm, d is 47, power is 3 and shift is 3 -
            // 2 + 7 = 8, which gives 47 x 10^8 = 4,700,000,000 micro-ohms.
            Int micro = d;
            bool whole = true;
            for (int i = 0; i < shift; ++i) {
                micro *= 10;
            }
            for (int i = 0; i > shift; --i) {
                whole = whole && micro % 10 == 0;
                micro /= 10;
            }
            if (whole && micro >= low && micro <= high) {
                out.push_back(static_cast<std::int64_t>(micro));
            }
        }
    }
    // Callers depend on rising order: valueOf looks parts up with a binary search, the range of
    // targets is taken from the first and last value, and the list is compared element by element
    // with what the library returns.
    std::sort(out.begin(), out.end());
    return out;
}

// A form: a part, or a group of two or more members joined in series ('S')
// or in parallel ('P'), a member group being of the other join.
struct Form {
    // The letter does double duty: it selects the arithmetic in evaluate and exactValue, and it
    // opens the canonical text by which formsOf recognises duplicates.
    char join = 0; // 0 for a part
    std::vector<Form> members;
    std::string text;
};

// Every form of n parts with the given join at its top, once each: the
// members' forms as a multiset, written in a canonical order.
std::vector<Form> formsOf(int n, char join);

// One part has a single form. For more parts the series-topped and parallel-topped forms are
// simply put together; the two sets cannot overlap, because the top join differs, so no duplicate
// check is needed here.
std::vector<Form> allForms(int n)
{
    if (n == 1) {
        return {Form{0, {}, "R"}};
    }
    std::vector<Form> forms = formsOf(n, 'S');
    for (Form& f : formsOf(n, 'P')) {
        forms.push_back(std::move(f));
    }
    return forms;
}

// Builds groups by choosing members recursively until n parts are used up. For n = 3 and 'S' the
// results are S(R,R,R) and S(P(R,R),R). A series group directly inside a series group is left out,
// since it would be the same circuit as the flat group and would be counted twice.
std::vector<Form> formsOf(int n, char join)
{
    const char other = join == 'S' ? 'P' : 'S';
    // A member of k parts: a part, or a group of the other join.
    const auto memberForms = [&](int k) { return k == 1 ? allForms(1) : formsOf(k, other); };
    // Keyed by canonical text, so the same members picked in another order land on one entry. The
    // map also makes the order of the returned forms the same on every run, which keeps seeded
    // random picks tied to the same forms.
    std::map<std::string, Form> unique;
    // Members chosen in order of size; their texts sorted make one canonical
    // text for a multiset.
    std::vector<Form> chosen;
    // A std::function rather than a plain lambda, because the body calls itself by name. The
    // argument left is the number of parts still to place, and chosen is shared by all levels as a
    // stack.
    const std::function<void(int)> extend = [&](int left) {
        if (left == 0) {
            if (chosen.size() < 2) {
                return;
            }
            std::vector<std::string> texts;
            texts.reserve(chosen.size());
            for (const Form& f : chosen) {
                texts.push_back(f.text);
            }
            // Only the texts are sorted; the members stay in the order chosen. R then P(R,R) and
            // P(R,R) then R both become S(P(R,R),R), and emplace keeps whichever came first.
            // Evaluation is unaffected, because every assignment of values is tried on the form.
            std::sort(texts.begin(), texts.end());
            std::string text(1, join);
            text += "(";
            for (std::size_t i = 0; i < texts.size(); ++i) {
                text += (i ? "," : "") + texts[i];
            }
            text += ")";
            unique.emplace(text, Form{join, chosen, text});
            return;
        }
        // The bound n - 1 does two jobs. It rules out a group whose only member is as large as
        // itself, and it ends the recursion: a member of n parts would make the series case call
        // the parallel case for the same n, and that one call the series case again.
        for (int k = 1; k <= std::min(left, n - 1); ++k) {
            for (const Form& f : memberForms(k)) {
                // Push, recurse, pop: after each branch chosen is back to what it was, so the next
                // candidate starts from the same partial group. Without the pop, members of one
                // attempt would leak into the next.
                chosen.push_back(f);
                extend(left - k);
                chosen.pop_back();
            }
        }
    };
    extend(n);
    std::vector<Form> forms;
    forms.reserve(unique.size());
    for (auto& [text, form] : unique) {
        forms.push_back(std::move(form));
    }
    return forms;
}

// Counts the parts by walking the form, independently of the sizes used to build it, so that
// formsAreCounted can tell a form with the wrong number of parts from a right one.
int leaves(const Form& form)
{
    if (form.join == 0) {
        return 1;
    }
    int n = 0;
    for (const Form& m : form.members) {
        n += leaves(m);
    }
    return n;
}

// p / q in this test's integers. The parts are counted in a unit that
// divides them all, and the cases keep them small enough (at most 10^5 units
// for four parts, 10^7 for three, 10^9 for two) that every product below
// fits in 127 bits.
struct Q {
    // The denominator is positive in every real value. The pair 0/0 is used by exhaustive to mark
    // a target that has no candidate yet, so it must not reach the arithmetic or the comparisons.
    Int p;
    Int q;
};
// The result is not reduced, so denominators multiply with each join. Code that chains many joins
// or large parts has to call reduced in between or go through joinedExactly.
Q inSeries(Q x, Q y)
{
    return {x.p * y.q + y.p * x.q, x.q * y.q};
}
// From xy / (x + y), with the denominators of x and y cancelled. Two parts of 2 units give 4/4,
// which is 1 but stays unreduced.
Q inParallel(Q x, Q y)
{
    return {x.p * y.p, x.p * y.q + y.p * x.q};
}
// Written out because the standard library does not guarantee an abs that accepts a 128-bit
// integer.
Int magnitude(Int x)
{
    return x < 0 ? -x : x;
}
// Divides both numbers by their greatest common divisor, found by Euclid's method. It expects a
// numerator of zero or more and a positive denominator: zero becomes 0/1, while a negative
// numerator could move the sign to the denominator and upset later comparisons. Callers pass
// magnitudes where a difference may be negative.
Q reduced(Q x)
{
    Int a = x.p;
    Int b = x.q;
    while (b != 0) {
        const Int r = a % b;
        a = b;
        b = r;
    }
    return {x.p / a, x.q / a};
}
// -1, 0, 1 as positive x is below, equal to or above positive y, by their
// continued fractions, so that no product can overflow.
int compareQ(Q x, Q y)
{
    // Each round compares whole parts; if they agree, the remainders are turned upside down, which
    // reverses the order, hence the alternating sign. For 7/3 and 5/2 both whole parts are 2, then
    // 3/1 meets 2/1 with the sign flipped, so 7/3 is reported as the smaller.
    for (bool flipped = false;; flipped = !flipped) {
        const Int a = x.p / x.q;
        const Int b = y.p / y.q;
        const int sign = flipped ? -1 : 1;
        if (a != b) {
            return a < b ? -sign : sign;
        }
        const Int rx = x.p % x.q;
        const Int ry = y.p % y.q;
        // A zero remainder means that side has no fraction left, so it is the smaller one in this
        // round, or the larger if the order is flipped. This also ends the loop for equal values,
        // and makes a deviation of zero compare correctly.
        if (rx == 0 || ry == 0) {
            return rx == ry ? 0 : (rx == 0 ? -sign : sign);
        }
        x = Q{x.q, rx};
        y = Q{y.q, ry};
    }
}

// Values are taken from parts in the order in which the walk meets the form's parts, and next
// carries the position across the recursion. It must be zero at the outermost call and parts must
// hold one value for each part of the form. Nothing here guards against overflow; exactValue is
// the variant that does.
Q evaluate(const Form& form, const std::vector<Int>& parts, std::size_t& next)
{
    if (form.join == 0) {
        return {parts[next++], 1};
    }
    Q value{};
    bool first = true;
    for (const Form& m : form.members) {
        const Q v = evaluate(m, parts, next);
        // The first member is taken as it is, because the initial 0/0 is no neutral element for
        // either join.
        value = first ? v : (form.join == 'S' ? inSeries(value, v) : inParallel(value, v));
        first = false;
    }
    return value;
}

// x and y joined, in lowest terms; none where this test's integers would
// overflow, as for parts far apart (tens of kiloohms beside fractions of an
// ohm).
std::optional<Q> joinedExactly(char join, Q x, Q y)
{
    // The cross products a and b and their sum are shared by both joins: the sum is the numerator
    // in series and the denominator in parallel. The checks run left to right and stop at the
    // first overflow, so the sum is formed only from valid products. Reducing the result leaves
    // the most room for the next join.
    Int a = 0;
    Int b = 0;
    Int sum = 0;
    Int product = 0;
    if (__builtin_mul_overflow(x.p, y.q, &a) || __builtin_mul_overflow(y.p, x.q, &b) ||
        __builtin_add_overflow(a, b, &sum) ||
        __builtin_mul_overflow(join == 'S' ? x.q : x.p, join == 'S' ? y.q : y.p, &product)) {
        return std::nullopt;
    }
    return join == 'S' ? reduced({sum, product}) : reduced({product, sum});
}

// The same walk as evaluate, but every join is checked and reduced, so it bears parts that lie far
// apart. When it gives up, next is left in the middle of the parts, and the caller has to start
// again from zero for the next network.
std::optional<Q> exactValue(const Form& form, const std::vector<Int>& parts, std::size_t& next)
{
    if (form.join == 0) {
        return Q{parts[next++], 1};
    }
    std::optional<Q> value;
    for (const Form& m : form.members) {
        const std::optional<Q> v = exactValue(m, parts, next);
        if (!v) {
            return std::nullopt;
        }
        value = !value ? v : joinedExactly(form.join, *value, *v);
        if (!value) {
            return std::nullopt;
        }
    }
    return value;
}

// Calls f(form, parts) for every form of k parts with every assignment of
// the values to its parts.
template <class F> void forEachNetwork(const std::vector<Int>& values, int k, F f)
{
    // The list must not be empty, since the first assignment reads a value for every part at once.
    // One value may be used for several parts, so a stock is treated as having any number of each.
    const std::size_t n = values.size();
    for (const Form& form : allForms(k)) {
        std::vector<std::size_t> at(static_cast<std::size_t>(k), 0);
        std::vector<Int> chosen(static_cast<std::size_t>(k));
        // The indices in at work like the digits of a counter in base n, giving n^k assignments
        // for each form. Symmetric forms meet the same circuit more than once, such as a + b and b
        // + a; that costs time but cannot change which network is best.
        while (true) {
            for (std::size_t i = 0; i < at.size(); ++i) {
                chosen[i] = values[at[i]];
            }
            f(form, chosen);
            std::size_t i = 0;
            // Adds one to the first digit and carries on a wrap to zero. With two values and two
            // parts the order is (0,0), (1,0), (0,1), (1,1); the next carry runs past the last
            // digit, i equals the part count, and the form is finished.
            while (i < at.size() && ++at[i] == n) {
                at[i++] = 0;
            }
            if (i == at.size()) {
                break;
            }
        }
    }
}

// The target t micro-ohms, the parts in units of u micro-ohms: the deviation
// |p u / q - t| / t orders as |p u - q t| / q.
struct Target {
    // Both numbers are needed to compare at all: a fraction p/q counts units, so it has to be
    // multiplied by u before it can be set against t.
    Int t;
    Int u;

    // -1, 0, 1 as x's deviation is below, equal to or above y's.
    [[nodiscard]] int compareDeviation(Q x, Q y) const
    {
        // Both sides are multiplied by the other's denominator, which avoids division, and the
        // common divisor t is left out. With t = 1050 and u = 100, the values 10/1 and 11/1 are
        // both 50 away, and the result is 0.
        const Int left = magnitude(x.p * u - x.q * t) * y.q;
        const Int right = magnitude(y.p * u - y.q * t) * x.q;
        return left < right ? -1 : (left > right ? 1 : 0);
    }
    // x before y: the smaller deviation, then the lower value.
    [[nodiscard]] bool better(Q x, Q y) const
    {
        // For equal deviations one value lies below the target and one above, or the two are the
        // same. The cross product picks the lower, and for identical values it is false both ways
        // round, which exhaustive uses to recognise a draw.
        const int d = compareDeviation(x, y);
        return d != 0 ? d < 0 : x.p * y.q < y.p * x.q;
    }
};

// Starts from zero because the gcd of zero and p is p. An empty list gives zero, and callers
// divide by the result, so the list needs at least one value. For 10,194,000, 20,394,000,
// 10,196,000 and 20,386,000 the unit is 2,000, which brings the first down to 5,097.
Int unitOf(const std::vector<std::int64_t>& parts)
{
    std::int64_t g = 0;
    for (const std::int64_t p : parts) {
        g = std::gcd(g, p);
    }
    return g;
}

// The best network of k parts for each target, over every form and every
// assignment of the parts.
std::vector<Q> exhaustive(const std::vector<std::int64_t>& parts, int k, const std::vector<Target>& targets,
                          std::set<std::string>* winningForms = nullptr)
{
    // The networks are walked once and each is offered to all targets, rather than walking them
    // again for every target. The targets must carry the same unit as the one computed here,
    // otherwise their comparisons would be out of scale.
    const Int u = unitOf(parts);
    std::vector<Int> scaled;
    scaled.reserve(parts.size());
    for (const std::int64_t p : parts) {
        scaled.push_back(p / u);
    }
    std::vector<Q> best(targets.size(), Q{0, 0});
    std::vector<std::set<std::string>> bestForms(targets.size()); // every form that meets the best
    forEachNetwork(scaled, k, [&](const Form& form, const std::vector<Int>& chosen) {
        std::size_t next = 0;
        const Q v = evaluate(form, chosen, next);
        for (std::size_t t = 0; t < targets.size(); ++t) {
            // A denominator of zero means that this target has seen no network yet. A strictly
            // better value discards the forms collected so far, since they met only the old best.
            if (best[t].q == 0 || targets[t].better(v, best[t])) {
                best[t] = v;
                bestForms[t] = {form.text};
            } else if (!targets[t].better(best[t], v)) {
                bestForms[t].insert(form.text);
            }
        }
    });
    if (winningForms != nullptr) {
        for (const std::set<std::string>& forms : bestForms) {
            winningForms->insert(forms.begin(), forms.end());
        }
    }
    return best;
}

// The network's value in the test's integers, in lowest terms, its parts
// checked to be from `parts`, its groups to have two or more members of the
// other join.
std::optional<Q> valueOf(const Network& network, const std::vector<std::int64_t>& parts, Int unit, int& count,
                         std::optional<Join> outer = std::nullopt)
{
    // A part must be one of the allowed values, and the search needs that list sorted. Passing the
    // test also means that unit divides the part exactly, so the division below loses nothing. The
    // count grows by one for each part, and the caller must set it to zero first.
    if (network.isPart()) {
        if (!std::binary_search(parts.begin(), parts.end(), network.part.micro)) {
            return std::nullopt;
        }
        ++count;
        return Q{network.part.micro / unit, 1};
    }
    // A group with one member, or one nested in a group of the same join, is the same circuit
    // written less simply. Such a result is turned down even if its value is right, so the library
    // has to return the flattened form.
    if (network.members.size() < 2 || (outer && *outer == network.join)) {
        return std::nullopt;
    }
    std::optional<Q> value;
    for (const Network& member : network.members) {
        const std::optional<Q> v = valueOf(member, parts, unit, count, network.join);
        if (!v) {
            return std::nullopt;
        }
        // Uses the checked join because the network comes from the code under test and its parts
        // may be far apart. An overflow gives no value, which callers report as a failure instead
        // of comparing a wrapped number.
        value = !value ? v : joinedExactly(network.join == Join::Series ? 'S' : 'P', *value, *v);
        if (!value) {
            return std::nullopt;
        }
    }
    return value;
}

// The value of every network of k parts from the values (micro-ohms), in
// micro-ohms: each rounded half up, or only those that are whole. None where
// this test's integers would overflow.
std::optional<std::set<std::int64_t>> networkValues(const std::vector<std::int64_t>& values, int k, bool wholeOnly)
{
    const Int unit = unitOf(values);
    std::vector<Int> scaled;
    scaled.reserve(values.size());
    for (const std::int64_t v : values) {
        scaled.push_back(v / unit);
    }
    std::set<std::int64_t> out;
    // The callback can return only from itself and cannot stop the walk, so an overflow is noted
    // here and the whole set is thrown away afterwards. A partial set would quietly leave targets
    // untested.
    bool overflow = false;
    forEachNetwork(scaled, k, [&](const Form& form, const std::vector<Int>& chosen) {
        std::size_t next = 0;
        const std::optional<Q> v = exactValue(form, chosen, next);
        Int micro = 0;
        // The value is doubled at once so that a half can be rounded with integers alone. For 5/2
        // with unit 1, micro is 10 and (10 + 2) / 4 gives 3. The value is whole exactly when the
        // doubled numerator divides by twice the denominator.
        if (!v || __builtin_mul_overflow(v->p, 2 * unit, &micro)) {
            overflow = true;
            return;
        }
        if (!wholeOnly || micro % (2 * v->q) == 0) {
            out.insert(static_cast<std::int64_t>((micro + v->q) / (2 * v->q)));
        }
    });
    if (overflow) {
        return std::nullopt;
    }
    return out;
}

std::vector<std::int64_t> microOf(std::span<const Ohms> values)
{
    std::vector<std::int64_t> out;
    for (const Ohms v : values) {
        out.push_back(v.micro);
    }
    return out;
}

// Deviation in hundredths of a per cent, half away from zero, from p u / q
// against t.
std::int64_t hundredthsOf(Q v, const Target& target)
{
    // The sign is taken off before rounding and put back after, so both directions round alike. A
    // value of 1,000,150 against 1,000,000 is 1.5 hundredths and becomes 2; 999,850 becomes -2.
    const Int num = (v.p * target.u - v.q * target.t) * 10000;
    const Int den = v.q * target.t;
    const Int rounded = (2 * magnitude(num) + den) / (2 * den);
    return static_cast<std::int64_t>(num < 0 ? -rounded : rounded);
}

// A combiner of values in micro-ohms as a stock.
Outcome<Combiner> stockCombiner(const std::vector<std::int64_t>& micro)
{
    std::vector<Ohms> stock;
    stock.reserve(micro.size());
    for (const std::int64_t v : micro) {
        stock.push_back(Ohms::fromMicro(v));
    }
    return Combiner::fromStock(std::move(stock));
}

// The network found for the target against the best of all: from the
// values, of the part count, the same deviation and of equal ones the lower
// value, and what it reports of its value as this test's integers have it.
void checkNearest(Combiner& combiner, const std::vector<std::int64_t>& values, const Target& target, Q best, int parts)
{
    // The checks below return from this function only, not from the test that called it. A caller
    // with more work to do has to ask QTest::currentTestFailed() afterwards.
    const Outcome<Combination> found = combiner.nearest(Ohms::fromMicro(static_cast<std::int64_t>(target.t)), parts);
    QVERIFY2(found, found.message.c_str());
    const Int unit = target.u;
    int count = 0;
    const std::optional<Q> value = valueOf(found->network, values, unit, count);
    const std::string where = "target " + std::to_string(static_cast<std::int64_t>(target.t)) +
                              " µOhm: " + networkText(found->network, [](Ohms v) { return valueLine(v, ","); });
    QVERIFY2(value, where.c_str());
    // The part count is confirmed three ways: by walking the network here, by the network's own
    // count and by the number stored in the result. All of them must equal the number asked for,
    // since a network of fewer parts is not an answer.
    QCOMPARE(count, parts);
    QCOMPARE(found->network.partCount(), parts);
    QCOMPARE(found->parts, parts);
    QVERIFY2(target.compareDeviation(*value, best) == 0, where.c_str());
    // An equal deviation alone would accept the value on the wrong side of the target when two are
    // equally far off. Requiring the same fraction pins the lower one, while still leaving open
    // which of several circuits with that value was returned.
    QVERIFY2(value->p * best.q == best.p * value->q, where.c_str());
    // The sign of this exact difference decides what the flags must say. A network less than a
    // double's last place away from the target must still be reported as not exact and with the
    // right sign of deviation.
    const Int side = value->p * unit - value->q * target.t;
    QCOMPARE(found->exact, side == 0);
    QCOMPARE(found->deviation > 0, side > 0);
    QCOMPARE(found->deviation < 0, side < 0);
    QCOMPARE(found->deviationHundredths, hundredthsOf(*value, target));
    // In micro-ohms the value is p x unit / q. It is whole when that division leaves no remainder,
    // and the next check rounds it half up. The two are separate facts: a value can round to the
    // target and still not be whole.
    QCOMPARE(found->whole, (value->p * unit) % value->q == 0);
    QCOMPARE(found->rounded.micro, static_cast<std::int64_t>((2 * value->p * unit + value->q) / (2 * value->q)));
}

// The test's own search of divider and feedback pairs: every pair of
// members, each valued at every corner of its parts' limits (each resistor
// low or high, and a feedback pair's reference low or high), in this test's
// integers: voltages in millivolts, parts in units that divide them all.
struct PairCase {
    // Selects the formula and the meaning of the source: the input voltage of a divider, or the
    // reference voltage of a feedback pair. It also decides which resistance the current flows
    // through when a current bounds the pair.
    bool feedback = false;
    Series series = Series::E24;
    std::int64_t sourceMillivolts = 0;
    std::int64_t outputMillivolts = 0;
    std::int64_t totalLow = 0; // micro-ohms; both zero when the current bounds the pair instead
    std::int64_t totalHigh = 0;
    // A positive currentHigh switches the search from the total resistance to the current, so a
    // case fills in one of the two ranges and leaves the other at zero.
    std::int64_t currentLow = 0; // nanoamperes
    std::int64_t currentHigh = 0;
    int tolerance = 0; // hundredths of a per cent
    // In ppm per kelvin, counted from 25 °C. The default temperatures are both 25, so a case that
    // sets only the tolerance has no drift.
    int tcr = 0;
    int coldest = 25;
    int hottest = 25;
    // Tolerance of the reference voltage in hundredths of a per cent. It is applied only to
    // feedback pairs; the input voltage of a divider is taken as exact.
    int reference = 0;
    // Ranks pairs by their largest deviation over all corners in place of the deviation at nominal
    // values. The corner limits are worked out in both cases.
    bool worst = false;
};

// What a returned pair must show, already rounded the way the library reports it. The two doubles
// hold the unrounded limits in millivolts, because the library also gives them in volts and prints
// them to five figures from there.
struct ExpectedPair {
    std::int64_t r1;
    std::int64_t r2;
    std::int64_t outputMicrovolts;
    std::int64_t lowMicrovolts;
    std::int64_t highMicrovolts;
    std::int64_t lowHundredths;
    std::int64_t highHundredths;
    double lowMillivolts;
    double highMillivolts;
};

Q times(Q x, Q y)
{
    return reduced({x.p * y.p, x.q * y.q});
}
// Division as multiplication by the reciprocal, so y must not be zero. Like times it reduces at
// once, which keeps the chains of factors in the corner values within 128 bits.
Q over(Q x, Q y)
{
    return reduced({x.p * y.q, x.q * y.p});
}

std::vector<ExpectedPair> exhaustivePairs(const PairCase& c)
{
    const bool byCurrent = c.currentHigh > 0;
    // With a total given, no part can exceed its upper end. A current sets no such simple bound,
    // so the search then runs up to 10^18 micro-ohms, which is 1 TOhm.
    const std::int64_t largest = byCurrent ? 1'000'000'000'000'000'000 : c.totalHigh;
    const std::vector<std::int64_t> parts = members(c.series, 1'000, largest);
    const Int unit = unitOf(parts);
    // The widest swing from 25 °C over every temperature of the range.
    int swing = 0;
    // Only the distance from 25 °C matters: -40 to 85 gives 65 K, and 30 to 70 gives 45 K although
    // 25 lies outside the range. Trying every whole degree avoids reasoning about which end is
    // farther.
    for (int t = c.coldest; t <= c.hottest; ++t) {
        swing = std::max(swing, std::abs(t - 25));
    }
    const Q drift{Int(c.tcr) * swing, 1'000'000};
    const Q one{1, 1};
    const auto plus = [](Q x, Q y) { return reduced(inSeries(x, y)); };
    const auto minus = [](Q x, Q y) { return reduced({x.p * y.q - y.p * x.q, x.q * y.q}); };
    const Q share{c.tolerance, 10'000};
    // The low and the high factor of a resistor. Tolerance and drift multiply rather than add: at
    // 5 % and 100 ppm/K over 65 K the low end is 0.95 x 0.9935, not 0.9435.
    const std::array<Q, 2> ends{times(minus(one, share), minus(one, drift)), times(plus(one, share), plus(one, drift))};
    const Q referenceShare{c.reference, 10'000};
    const std::array<Q, 2> sources{minus(one, referenceShare), plus(one, referenceShare)};
    // The factors f1, f2 and fv move R1, R2 and the source from their nominal values, and passing
    // one for each gives the nominal output. A divider yields V x R2 / (R1 + R2), a feedback pair
    // V x (R1 + R2) / R2.
    const auto output = [&](std::int64_t r1, std::int64_t r2, Q f1, Q f2, Q fv) {
        const Q a = times(Q{r1 / unit, 1}, f1);
        const Q b = times(Q{r2 / unit, 1}, f2);
        const Q v = times(Q{c.sourceMillivolts, 1}, fv);
        return c.feedback ? times(v, over(plus(a, b), b)) : times(v, over(b, plus(a, b)));
    };
    const auto deviation = [&](Q q) {
        return reduced({magnitude(q.p - c.outputMillivolts * q.q), c.outputMillivolts * q.q});
    };
    struct Entry {
        std::int64_t r1;
        std::int64_t r2;
        Q nominal;
        Q key;
        Q low;
        Q high;
    };
    std::vector<Entry> all;
    for (const std::int64_t r1 : parts) {
        for (const std::int64_t r2 : parts) {
            const Int sum = Int(r1) + r2;
            // The current at nominal values: UIN / (R1 + R2), or VREF / R2.
            const Int across = c.feedback ? Int(r2) : sum;
            const Int top =
                Int(c.sourceMillivolts) * 1'000 * 1'000'000'000; // microvolts x 10^9: nanoamperes x micro-ohms
            // The current is top / across in nanoamperes; multiplying instead of dividing keeps
            // the bounds exact and inclusive. For 10 V and at least 100,000 nA, top is 10^16 and
            // across may be at most 10^11 micro-ohms, which is 100 kOhm.
            if (byCurrent ? (c.currentLow * across > top || c.currentHigh * across < top)
                          : (sum < c.totalLow || sum > c.totalHigh)) {
                continue;
            }
            Entry e{r1, r2, output(r1, r2, one, one, one), {}, {}, {}};
            std::optional<Q> low;
            std::optional<Q> high;
            std::optional<Q> worst;
            // The output rises or falls steadily with each part and with the reference, so its
            // extremes lie at the corners. R1 and R2 take their ends independently, giving four
            // corners for a divider and eight for a feedback pair.
            for (const Q f1 : ends) {
                for (const Q f2 : ends) {
                    for (int v = 0; v < (c.feedback ? 2 : 1); ++v) {
                        const Q q = output(r1, r2, f1, f2, c.feedback ? sources[std::size_t(v)] : one);
                        if (!low || compareQ(q, *low) < 0) {
                            low = q;
                        }
                        if (!high || compareQ(q, *high) > 0) {
                            high = q;
                        }
                        // The largest deviation is tracked apart from low and high because it may
                        // come from either end, depending on where the nominal output lies
                        // relative to the wanted one.
                        if (!worst || compareQ(deviation(q), *worst) > 0) {
                            worst = deviation(q);
                        }
                    }
                }
            }
            e.low = *low;
            e.high = *high;
            e.key = c.worst ? *worst : deviation(e.nominal);
            all.push_back(e);
        }
    }
    // Keys are compared as continued fractions because multiplying two reduced corner deviations
    // could overflow. The later steps leave no draw between different pairs: the same resistance
    // across the source and the same nominal output fix both R1 and R2, so an unstable sort still
    // gives one order.
    std::sort(all.begin(), all.end(), [&](const Entry& x, const Entry& y) {
        if (const int d = compareQ(x.key, y.key); d != 0) {
            return d < 0;
        }
        // Then the lower current, then the lower output.
        const Int ax = c.feedback ? Int(x.r2) : Int(x.r1) + x.r2;
        const Int ay = c.feedback ? Int(y.r2) : Int(y.r1) + y.r2;
        // A larger resistance across the same voltage means a smaller current, so the greater
        // value comes first.
        if (ax != ay) {
            return ax > ay;
        }
        return compareQ(x.nominal, y.nominal) < 0;
    });
    // Turns millivolts into microvolts and rounds half up. Outputs are positive, so no sign needs
    // care here, unlike in hundredths below.
    const auto micro = [](Q q) { return static_cast<std::int64_t>((2 * q.p * 1000 + q.q) / (2 * q.q)); };
    const auto hundredths = [&](Q q) {
        const Int num = (q.p - c.outputMillivolts * q.q) * 10'000;
        const Int den = c.outputMillivolts * q.q;
        const Int rounded = (2 * magnitude(num) + den) / (2 * den);
        return static_cast<std::int64_t>(num < 0 ? -rounded : rounded);
    };
    std::vector<ExpectedPair> best;
    for (const Entry& e : all) {
        // Pairs with the same R2 / (R1 + R2) give the same output, for example 1k with 1k and 10k
        // with 10k. Since the list is sorted, the one kept is the one that ranks first, with the
        // lowest current. The products may pass 64 bits, hence the casts.
        const bool sameRatio = std::any_of(best.begin(), best.end(), [&](const ExpectedPair& b) {
            return Int(b.r2) * (Int(e.r1) + e.r2) == Int(e.r2) * (Int(b.r1) + b.r2);
        });
        if (!sameRatio && best.size() < 5) {
            best.push_back({e.r1, e.r2, micro(e.nominal), micro(e.low), micro(e.high), hundredths(e.low),
                            hundredths(e.high), double(e.low.p) / double(e.low.q),
                            double(e.high.p) / double(e.high.q)});
        }
    }
    return best;
}

// Builds a single resistor for tests that need a network of known shape without running a search.
// The join is a filler; valueOf, for one, does not look at it when the network is a part.
Network part(std::int64_t micro)
{
    return Network{Ohms::fromMicro(micro), Join::Series, {}};
}
// The members are kept in the order given, which lets networkTexts hand them over in an order that
// differs from the printed one.
Network group(Join join, std::vector<Network> members)
{
    return Network{Ohms{}, join, std::move(members)};
}

} // namespace

// Needed so that a whole case can be one column of a data table. The macro has to stand at global
// scope, outside the unnamed namespace that holds the type.
Q_DECLARE_METATYPE(PairCase)

class TestNetwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formsAreCounted()
    {
        // 1, 2, 4, 10, 24, 66: the series-parallel networks of n parts.
        const std::vector<std::size_t> expected{1, 2, 4, 10, 24, 66};
        // Goes on to six parts although networks have at most four, since the larger counts
        // exercise deeper nesting. Every brute-force result rests on this generator: a missing
        // form would make a network that is merely good look like the best.
        for (int n = 1; n <= 6; ++n) {
            const std::vector<Form> forms = allForms(n);
            QCOMPARE(forms.size(), expected[static_cast<std::size_t>(n - 1)]);
            for (const Form& f : forms) {
                QCOMPARE(leaves(f), n);
            }
        }
    }

    void seriesMembersInARange_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<qint64>("low");
        QTest::addColumn<qint64>("high");
        QTest::addColumn<int>("count");
        // Seven full decades of 24 values plus the closing 10 MOhm make 169. Both ends are members
        // of the series and both count, so an off-by-one at either end shows.
        QTest::newRow("E24, 1 Ohm to 10 MOhm") << Series::E24 << qint64(1'000'000) << qint64(10'000'000'000'000) << 169;
        QTest::newRow("E96, 1 Ohm to 10 MOhm") << Series::E96 << qint64(1'000'000) << qint64(10'000'000'000'000) << 673;
        QTest::newRow("E192, 1 Ohm to 10 MOhm")
            << Series::E192 << qint64(1'000'000) << qint64(10'000'000'000'000) << 1345;
        QTest::newRow("E3, 1 mOhm to 1 kOhm") << Series::E3 << qint64(1'000) << qint64(1'000'000'000) << 19;
        QTest::newRow("E192, the 1 mOhm decade") << Series::E192 << qint64(1'000) << qint64(10'000) << 193;
        // Here neither end is a member. 4.7 Ohm falls just outside, leaving 5.6, 6.8 and 8.2; then
        // come two decades of 12 and the nine values from 1 to 4.7 kOhm, 3 + 24 + 9 = 36.
        QTest::newRow("E12, ends between members") << Series::E12 << qint64(4'800'000) << qint64(5'000'000'000) << 36;
    }
    void seriesMembersInARange()
    {
        QFETCH(Series, series);
        QFETCH(qint64, low);
        QFETCH(qint64, high);
        QFETCH(int, count);
        const std::vector<std::int64_t> expected = members(series, low, high);
        // The fixed count checks the reference list itself before the library is compared with it.
        // Without it, an error shared by both would go unseen.
        QCOMPARE(static_cast<int>(expected.size()), count);
        QCOMPARE(microOf(seriesValuesIn(series, ValueRange{Ohms::fromMicro(low), Ohms::fromMicro(high)})), expected);
    }

    // The network found against every network of its part count, for random
    // targets from a fixed seed and for targets made by a network of every
    // form, so that each form has a target it meets.
    void nearestIsTheTrueOptimum_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("source"); // a series name, "stock" or "near pairs"
        QTest::addColumn<qint64>("low");
        QTest::addColumn<qint64>("high");
        QTest::addColumn<int>("randomTargets");
        QTest::addColumn<bool>("everyNetwork"); // each network's value a target too
        QTest::newRow("1 part, E96, 1 Ohm to 10 MOhm")
            << 1 << "E96" << qint64(1'000'000) << qint64(10'000'000'000'000) << 40 << false;
        QTest::newRow("2 parts, E96, 1 Ohm to 10 MOhm")
            << 2 << "E96" << qint64(1'000'000) << qint64(10'000'000'000'000) << 12 << false;
        QTest::newRow("2 parts, E192, 10 kOhm to 1 MOhm")
            << 2 << "E192" << qint64(10'000'000'000) << qint64(1'000'000'000'000) << 8 << false;
        QTest::newRow("3 parts, E12, 1 Ohm to 100 kOhm")
            << 3 << "E12" << qint64(1'000'000) << qint64(100'000'000'000) << 8 << false;
        QTest::newRow("3 parts, E24, 10 Ohm to 10 kOhm")
            << 3 << "E24" << qint64(10'000'000) << qint64(10'000'000'000) << 8 << false;
        QTest::newRow("3 parts, stock of odd values") << 3 << "stock" << qint64(0) << qint64(0) << 10 << false;
        QTest::newRow("2 parts, E24, 1 mOhm to 1 Ohm")
            << 2 << "E24" << qint64(1'000) << qint64(1'000'000) << 10 << false;
        QTest::newRow("3 parts, E48, 1 mOhm to 10 mOhm") << 3 << "E48" << qint64(1'000) << qint64(10'000) << 8 << false;
        QTest::newRow("4 parts, E6, 1 Ohm to 1 kOhm")
            << 4 << "E6" << qint64(1'000'000) << qint64(1'000'000'000) << 10 << false;
        QTest::newRow("4 parts, E3, 100 kOhm to 10 MOhm")
            << 4 << "E3" << qint64(100'000'000'000) << qint64(10'000'000'000'000) << 10 << false;
        QTest::newRow("4 parts, stock of odd values") << 4 << "stock" << qint64(0) << qint64(0) << 10 << false;
        // Two parallel pairs 4 parts in 10^12 apart (10,194 || 20,394 and
        // 10,196 || 20,386 Ом), nearer than the pair table's first sort can
        // tell apart: the table is right only once such runs are sorted exactly.
        QTest::newRow("3 parts, near-equal pairs") << 3 << "near pairs" << qint64(0) << qint64(0) << 0 << true;
        QTest::newRow("4 parts, near-equal pairs") << 4 << "near pairs" << qint64(0) << qint64(0) << 0 << true;
    }

    void nearestIsTheTrueOptimum()
    {
        QFETCH(int, parts);
        QFETCH(QString, source);
        QFETCH(qint64, low);
        QFETCH(qint64, high);
        QFETCH(int, randomTargets);
        QFETCH(bool, everyNetwork);

        std::vector<std::int64_t> values;
        std::optional<Combiner> combiner;
        if (source == "near pairs") {
            values = {10'194'000, 20'394'000, 10'196'000, 20'386'000};
        } else if (source == "stock") {
            // Values of no series, one repeated, a few decades apart.
            values = {1'234'000, 3'300'000, 3'300'000, 27'100'000, 68'000'000, 99'900'000};
            // The extra values are for three parts only. The unit of this stock is 2,000
            // micro-ohms, so 2,222 Ohm is 1,111,000 units: within the limit of 10^7 for three
            // parts but above the 10^5 allowed for four.
            if (parts == 3) {
                values.insert(values.end(), {150'500'000, 999'000'000, 2'222'000'000});
            }
        }
        if (!values.empty()) {
            Outcome<Combiner> made = stockCombiner(values);
            QVERIFY(made);
            // The combiner was given the stock unsorted and with 3.3 Ohm twice. The local copy is
            // sorted and stripped of repeats only afterwards, so the comparison of values further
            // down shows that the combiner did the same by itself.
            std::sort(values.begin(), values.end());
            values.erase(std::unique(values.begin(), values.end()), values.end());
            combiner = std::move(*made.value);
        } else {
            const Series series = *parseSeriesName(source.toStdString());
            values = members(series, low, high);
            Outcome<Combiner> made =
                Combiner::fromSeries(series, ValueRange{Ohms::fromMicro(low), Ohms::fromMicro(high)});
            QVERIFY(made);
            combiner = std::move(*made.value);
        }
        QCOMPARE(microOf(combiner->values()), values);
        const Int unit = unitOf(values);
        // Small enough for this test's integers.
        const std::array<Int, 5> largest{0, Int(1) << 60, 1'000'000'000, 10'000'000, 100'000};
        // Enforces the size limits stated at Q, indexed by part count, with entry 0 a filler. A
        // new row that breaks them stops here instead of producing wrapped products and a false
        // optimum. E96 from 1 Ohm to 10 MOhm has a unit of 10,000 micro-ohms and just meets the
        // limit of 10^9.
        QVERIFY(values.back() / unit <= largest[static_cast<std::size_t>(parts)]);

        // Targets: log-uniform over what k parts can reach, then the value of
        // a random network of each form, to the milliohm.
        std::mt19937_64 random(25);
        // The smallest reachable value is all parts at the lowest value in parallel, the largest
        // all parts at the highest in series. Targets must stay inside, because nearest refuses
        // those out of reach. Drawing the logarithm gives each decade an equal share.
        const double lowest = std::log10(std::ceil(double(values.front()) / parts));
        const double highest = std::log10(double(values.back()) * parts);
        std::uniform_real_distribution<double> logs(lowest, highest);
        std::vector<std::int64_t> targets;
        targets.reserve(static_cast<std::size_t>(randomTargets));
        for (int i = 0; i < randomTargets; ++i) {
            targets.push_back(std::llround(std::pow(10.0, logs(random))));
        }
        targets.push_back(values.front() * 7 / 3); // between parts, and
        targets.push_back(values.back());          // a part itself
        std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
        // Random targets alone would seldom favour the rarer shapes. Two targets made from each
        // form, rounded to a whole micro-ohm, give it a value that it can meet almost exactly,
        // which the last check of this test depends on.
        for (const Form& form : allForms(parts)) {
            for (int round = 0; round < 2; ++round) {
                std::vector<Int> chosen;
                chosen.reserve(static_cast<std::size_t>(parts));
                for (int i = 0; i < parts; ++i) {
                    chosen.push_back(values[pick(random)] / unit);
                }
                std::size_t next = 0;
                const Q v = evaluate(form, chosen, next);
                targets.push_back(static_cast<std::int64_t>((v.p * unit + v.q / 2) / v.q));
            }
        }
        if (everyNetwork) {
            const std::optional<std::set<std::int64_t>> all = networkValues(values, parts, false);
            QVERIFY(all);
            targets.insert(targets.end(), all->begin(), all->end());
        }
        std::vector<Target> exactTargets;
        exactTargets.reserve(targets.size());
        for (const std::int64_t t : targets) {
            exactTargets.push_back(Target{t, unit});
        }

        std::set<std::string> winning;
        // One walk serves both passes, since the true optimum does not depend on how the combiner
        // searches.
        const std::vector<Q> best = exhaustive(values, parts, exactTargets, &winning);
        // Three parts are searched without the pair table until a search of
        // four parts has built it, and with it after: both ways are checked.
        for (int pass = 0; pass < (parts == 3 ? 2 : 1); ++pass) {
            if (pass == 1) {
                // Asked only for its side effect of building the table. The target is known to be
                // reachable, because whatever three parts can span lies within the span of four.
                QVERIFY(combiner->nearest(Ohms::fromMicro(targets.back()), 4));
            }
            for (std::size_t i = 0; i < targets.size(); ++i) {
                checkNearest(*combiner, values, exactTargets[i], best[i], parts);
                // A failed check inside checkNearest returns only from there. Stopping here avoids
                // a long run of further reports after the first wrong network.
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
        }
        // Every form of this part count won for some target.
        QCOMPARE(winning.size(), allForms(parts).size());
    }

    // Every value a network of the stock makes, as a whole number of
    // micro-ohms, is met exactly. Each stock holds a parallel pair less than
    // a unit of a double's last place from a series pair (0,47 + 0,53 Ом and
    // 1,000014 Ом || 71,429571429 кОм, 8e-17 apart): only an exact
    // comparison tells a network with the one from the same with the other.
    void networkValuesAreMetExactly_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<qint64>>("stock"); // micro-ohms
        const QList<qint64> first{470'000, 530'000, 1'000'014, 71'429'571'429};
        const QList<qint64> second{473'721, 534'198, 1'007'934, 67'727'721'956};
        QTest::newRow("3 parts, a pair 8e-17 above 1 Ом") << 3 << first;
        QTest::newRow("4 parts, a pair 8e-17 above 1 Ом") << 4 << first;
        QTest::newRow("4 parts, a pair 9e-17 below 1,007919 Ом") << 4 << second;
    }
    void networkValuesAreMetExactly()
    {
        QFETCH(int, parts);
        QFETCH(QList<qint64>, stock);
        std::vector<std::int64_t> values(stock.begin(), stock.end());
        std::sort(values.begin(), values.end());
        Outcome<Combiner> made = stockCombiner(values);
        QVERIFY(made);
        Combiner& combiner = *made.value;
        // Only networks whose value is a whole number of micro-ohms are kept, because a target can
        // express nothing finer. For each of them a deviation of exactly zero is attainable, so
        // anything else is a wrong choice.
        const std::optional<std::set<std::int64_t>> targets = networkValues(values, parts, true);
        QVERIFY(targets);
        for (int pass = 0; pass < (parts == 3 ? 2 : 1); ++pass) {
            if (pass == 1) {
                QVERIFY(combiner.nearest(Ohms::fromMicro(*targets->rbegin()), 4)); // builds the pair table
            }
            for (const std::int64_t target : *targets) {
                const Outcome<Combination> found = combiner.nearest(Ohms::fromMicro(target), parts);
                QVERIFY2(found, found.message.c_str());
                const std::string where = "target " + std::to_string(target) + " µOhm: " +
                                          networkText(found->network, [](Ohms v) { return valueLine(v, ","); });
                int count = 0;
                // The unit is 1 here, so values are plain micro-ohms and p = q x target states
                // equality with no scaling. The parts are large, and valueOf copes because each
                // join is checked for overflow.
                const std::optional<Q> value = valueOf(found->network, values, 1, count);
                QVERIFY2(value && count == parts, where.c_str());
                QVERIFY2(value->p == value->q * target, where.c_str());
                QVERIFY2(found->exact && found->deviationHundredths == 0, where.c_str());
            }
        }
    }

    // Networks at the edge of a rounding: a hair from a whole micro-ohm or
    // from half of one (each a parallel pair within a unit of a double's
    // last place of it), a deviation of exactly half a hundredth of a per
    // cent, which a double holds a little below or above the half.
    void roundingEdges_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<qint64>>("stock"); // micro-ohms
        QTest::addColumn<qint64>("target");
        // Fourteen micro-ohms over 1 Ohm against 71 kOhm gives a value about 8 x 10^-11 micro-ohms
        // above the target. It must round to 1,000,000 and show 0 hundredths, yet be neither whole
        // nor exact, and its deviation must be positive.
        QTest::newRow("8e-17 above 1 Ом") << 2 << QList<qint64>{1'000'014, 71'429'571'429} << qint64(1'000'000);
        // The value is just short of 1,000,000.5 micro-ohms, so it has to round down to 1,000,000.
        // A double that lands on the half would round up to 1,000,001.
        QTest::newRow("a hair below 1,0000005 Ом")
            << 2 << QList<qint64>{1'000'006, 181'819'363'636} << qint64(1'000'000);
        // 150 micro-ohms in a million are 1.5 hundredths of a per cent, which rounds away from
        // zero to 2. The next row mirrors it below the target and expects -2.
        QTest::newRow("exactly +0,015 %") << 1 << QList<qint64>{800'000, 1'000'150} << qint64(1'000'000);
        QTest::newRow("exactly -0,015 %") << 1 << QList<qint64>{999'850, 1'200'000} << qint64(1'000'000);
    }
    void roundingEdges()
    {
        QFETCH(int, parts);
        QFETCH(QList<qint64>, stock);
        QFETCH(qint64, target);
        // Taken over as listed, without sorting. The stocks in the rows above are in rising order,
        // and a new row must be too, because checkNearest looks parts up with a binary search.
        const std::vector<std::int64_t> values(stock.begin(), stock.end());
        Outcome<Combiner> made = stockCombiner(values);
        QVERIFY(made);
        const Target exactTarget{target, unitOf(values)};
        checkNearest(*made.value, values, exactTarget, exhaustive(values, parts, {exactTarget}).front(), parts);
    }

    void theDividerIsTheTrueOptimum_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<qint64>("input");  // microvolts
        QTest::addColumn<qint64>("output"); // microvolts
        QTest::addColumn<qint64>("low");
        QTest::addColumn<qint64>("high");
        QTest::newRow("E24, 12 V to 3.3 V, 1k..1M") << Series::E24 << qint64(12'000'000) << qint64(3'300'000)
                                                    << qint64(1'000'000'000) << qint64(1'000'000'000'000);
        // Two equal resistors meet 5 V exactly in each decade, so many pairs tie with no error at
        // all. They share one ratio, so only the pair with the largest allowed total may be
        // returned; the remaining places go to other ratios.
        QTest::newRow("E12, 10 V to 5 V: exact in every decade")
            << Series::E12 << qint64(10'000'000) << qint64(5'000'000) << qint64(1'000'000'000)
            << qint64(100'000'000'000);
        QTest::newRow("E96, 5 V to 1.25 V, 10k..100k") << Series::E96 << qint64(5'000'000) << qint64(1'250'000)
                                                       << qint64(10'000'000'000) << qint64(100'000'000'000);
        QTest::newRow("E6, 230 V to 1.1 V") << Series::E6 << qint64(230'000'000) << qint64(1'100'000)
                                            << qint64(100'000'000'000) << qint64(10'000'000'000'000);
        QTest::newRow("E3, a narrow total")
            << Series::E3 << qint64(3'300'000) << qint64(1'800'000) << qint64(5'000'000'000) << qint64(7'000'000'000);
        QTest::newRow("E24, 5 V to 1 V, a total of 10 mOhm to 1 Ohm")
            << Series::E24 << qint64(5'000'000) << qint64(1'000'000) << qint64(10'000) << qint64(1'000'000);
        // 300 кОм and 330 кОм give 6,2857142857 V: within half a microvolt, not exact.
        QTest::newRow("E24, 12 V to 6,285714 V: the best a fraction of a microvolt off")
            << Series::E24 << qint64(12'000'000) << qint64(6'285'714) << qint64(1'000'000'000)
            << qint64(1'000'000'000'000);
    }
    void theDividerIsTheTrueOptimum()
    {
        QFETCH(Series, series);
        QFETCH(qint64, input);
        QFETCH(qint64, output);
        QFETCH(qint64, low);
        QFETCH(qint64, high);
        struct Pair {
            std::int64_t r1;
            std::int64_t r2;
        };
        // No part can be larger than the greatest allowed total, so the list stops at high. Both
        // resistors are drawn from the same list, in either position.
        const std::vector<std::int64_t> parts = members(series, 1'000, high); // from 1 mOhm, the smallest value read
        std::vector<Pair> all;
        for (const std::int64_t r1 : parts) {
            for (const std::int64_t r2 : parts) {
                if (r1 + r2 >= low && r1 + r2 <= high) {
                    all.push_back({r1, r2});
                }
            }
        }
        const Int in = input;
        const Int out = output;
        // |R2 UIN - UOUT S| / (UOUT S); then the larger S; then the lower R2 / S.
        const auto error = [&](const Pair& p) { return magnitude(Int(p.r2) * in - out * (p.r1 + p.r2)); };
        std::sort(all.begin(), all.end(), [&](const Pair& x, const Pair& y) {
            const Int sx = x.r1 + x.r2;
            const Int sy = y.r1 + y.r2;
            // The error is the numerator of the deviation over UOUT x S. UOUT is common to both
            // sides, so multiplying each numerator by the other's total is enough for an exact
            // comparison.
            if (error(x) * sy != error(y) * sx) {
                return error(x) * sy < error(y) * sx;
            }
            if (sx != sy) {
                return sx > sy;
            }
            return Int(x.r2) * sy < Int(y.r2) * sx;
        });
        std::vector<Pair> expected;
        for (const Pair& p : all) {
            const bool sameRatio = std::any_of(expected.begin(), expected.end(), [&](const Pair& e) {
                return Int(e.r2) * (p.r1 + p.r2) == Int(p.r2) * (e.r1 + e.r2);
            });
            if (!sameRatio && expected.size() < 5) {
                expected.push_back(p);
            }
        }

        const auto found = bestPairs(pairRequest(PairKind::Divider, input, output, series,
                                                 ValueRange{Ohms::fromMicro(low), Ohms::fromMicro(high)}));
        QVERIFY2(found, found.message.c_str());
        // A narrow total or a coarse series may offer fewer than five distinct ratios. The library
        // then has to return just those and must not fill up with repeats.
        QCOMPARE(found->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const DividerPair& pair = (*found)[i];
            const Pair& e = expected[i];
            const std::string where = "pair " + std::to_string(i) + ": " + dividerLine(pair, ",");
            QVERIFY2(pair.upper.micro == e.r1 && pair.lower.micro == e.r2, where.c_str());
            const Int s = e.r1 + e.r2;
            // UIN x R2 / S rounded half up to a microvolt. For 300k and 330k from 12 V this gives
            // 6,285,714, the wanted output, although the pair does not meet it exactly; that is
            // why exact is checked from the unrounded difference.
            QCOMPARE(pair.outputMicrovolts, static_cast<std::int64_t>((2 * in * e.r2 + s) / (2 * s)));
            const Int num = (Int(e.r2) * in - out * s) * 10000;
            const Int den = out * s;
            const Int hundredths = (2 * magnitude(num) + den) / (2 * den);
            QCOMPARE(pair.deviationHundredths, static_cast<std::int64_t>(num < 0 ? -hundredths : hundredths));
            QCOMPARE(pair.exact, num == 0);
            // Microvolts over micro-ohms are amperes, hence the factor of 1000. QCOMPARE compares
            // doubles with a small relative tolerance, so the library may order the operations
            // differently.
            QCOMPARE(pair.currentMilliamps, 1000.0 * double(input) / double(s));
        }
    }

    // The divider's and the feedback pair's search with the parts' limits,
    // against every pair valued at every corner: the best five by the
    // nominal or by the worst deviation, and each one's worst case.
    void pairsWithTheirWorstCase_data()
    {
        QTest::addColumn<PairCase>("pairCase");
        const auto divider = [](Series series, std::int64_t in, std::int64_t out, std::int64_t low, std::int64_t high) {
            PairCase c;
            c.series = series;
            c.sourceMillivolts = in;
            c.outputMillivolts = out;
            c.totalLow = low;
            c.totalHigh = high;
            return c;
        };
        // The variable c is carried from row to row and copied into the table at each insertion.
        // Settings such as tolerance or worst stay in force until c is assigned afresh, so moving
        // a row or putting one in between changes the case it describes.
        PairCase c = divider(Series::E24, 12'000, 3'300, 1'000'000'000, 1'000'000'000'000);
        c.tolerance = 500;
        QTest::newRow("divider, E24 at 5 %, 12 V to 3,3 V") << c;
        c.worst = true;
        QTest::newRow("divider, the same ranked by the worst case") << c;
        c = divider(Series::E96, 5'000, 1'250, 10'000'000'000, 100'000'000'000);
        c.tolerance = 100;
        c.tcr = 100;
        c.coldest = -40;
        c.hottest = 85;
        QTest::newRow("divider, E96 at 1 % and 100 ppm/K over -40..85 °C") << c;
        c.worst = true;
        c.coldest = 30;
        c.hottest = 70;
        QTest::newRow("divider, worst case, 30..70 °C, all above 25 °C") << c;
        c = divider(Series::E12, 10'000, 5'000, 0, 0);
        c.currentLow = 100'000; // 0,1 to 1 mA: R1 + R2 from 10 to 100 kOhm
        c.currentHigh = 1'000'000;
        c.tolerance = 1000;
        QTest::newRow("divider, E12 at 10 %, by the current") << c;
        // 470 кОм and 470 кОм at 0,1 %: 2,5025 V is exactly +25,125 %.
        c = divider(Series::E3, 5'000, 2'000, 1'000'000'000, 1'000'000'000'000);
        c.tolerance = 10;
        QTest::newRow("divider, E3 at 0,1 %, 5 V to 2 V: an end half a hundredth") << c;
        c = divider(Series::E24, 800, 3'300, 1'000'000'000, 1'000'000'000'000);
        c.feedback = true;
        c.tolerance = 100;
        c.reference = 200;
        QTest::newRow("feedback, E24 at 1 %, reference at 2 %") << c;
        c.worst = true;
        QTest::newRow("feedback, the same ranked by the worst case") << c;
        c = divider(Series::E96, 1'250, 5'000, 10'000'000'000, 1'000'000'000'000);
        // The helper that builds c knows only dividers, so feedback is switched on after the call.
        // The source then stands for the reference, which is why the output is higher than the
        // source in these rows.
        c.feedback = true;
        c.tolerance = 100;
        c.tcr = 50;
        c.coldest = -40;
        c.hottest = 125;
        c.worst = true;
        QTest::newRow("feedback, E96 at 1 %, 50 ppm/K over -40..125 °C, worst case") << c;
        c = divider(Series::E12, 600, 1'800, 0, 0);
        c.feedback = true;
        c.currentLow = 50'000; // 50 to 200 uA through R2: 3 to 12 kOhm
        c.currentHigh = 200'000;
        c.tolerance = 500;
        QTest::newRow("feedback, E12 at 5 %, by the current through R2") << c;
    }
    void pairsWithTheirWorstCase()
    {
        QFETCH(PairCase, pairCase);
        const PairCase& c = pairCase;
        const std::vector<ExpectedPair> expected = exhaustivePairs(c);
        // Each case is chosen to fill all five places. A range that turned out too narrow would
        // otherwise weaken the comparison without anyone noticing.
        QCOMPARE(expected.size(), std::size_t(5));

        PairRequest request;
        request.kind = c.feedback ? PairKind::Feedback : PairKind::Divider;
        request.sourceMicrovolts = c.sourceMillivolts * 1000;
        request.outputMicrovolts = c.outputMillivolts * 1000;
        request.series = c.series;
        // The request carries one bound, current or total, by the same rule that exhaustivePairs
        // applies. If the two rules differed, the searches would run over different sets of pairs.
        if (c.currentHigh > 0) {
            request.current = CurrentRange{c.currentLow, c.currentHigh};
        } else {
            request.total = ValueRange{Ohms::fromMicro(c.totalLow), Ohms::fromMicro(c.totalHigh)};
        }
        request.limits = PartLimits{Tolerance{c.tolerance}, c.tcr, TemperatureRange{c.coldest, c.hottest}};
        request.sourceTolerance = Tolerance{c.reference};
        request.rank = c.worst ? PairRank::WorstCase : PairRank::Nominal;
        const auto found = bestPairs(request);
        QVERIFY2(found, found.message.c_str());
        QCOMPARE(found->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const DividerPair& pair = (*found)[i];
            const ExpectedPair& e = expected[i];
            const std::string where = "pair " + std::to_string(i) + ": " + pairLine(pair, request, ",") +
                                      "; expected R1 " + std::to_string(e.r1) + ", R2 " + std::to_string(e.r2);
            // The pair itself is compared first, since every later figure follows from it. The
            // message carries the expected R1 and R2 in micro-ohms, so a different choice can be
            // told from a wrong calculation.
            QVERIFY2(pair.upper.micro == e.r1 && pair.lower.micro == e.r2, where.c_str());
            QVERIFY2(pair.outputMicrovolts == e.outputMicrovolts, where.c_str());
            QVERIFY2(pair.lowMicrovolts == e.lowMicrovolts && pair.highMicrovolts == e.highMicrovolts, where.c_str());
            QVERIFY2(pair.lowHundredths == e.lowHundredths && pair.highHundredths == e.highHundredths, where.c_str());
            QVERIFY(pair.lowMicrovolts <= pair.outputMicrovolts && pair.outputMicrovolts <= pair.highMicrovolts);
            // These doubles are what the printed limits are made from, so they must keep the
            // precision that the microvolt fields lose. A relative bound of 10^-12 allows for a
            // few rounding steps and no more.
            QVERIFY2(std::fabs(pair.lowVolts * 1e3 - e.lowMillivolts) <= 1e-12 * e.lowMillivolts, where.c_str());
            QVERIFY2(std::fabs(pair.highVolts * 1e3 - e.highMillivolts) <= 1e-12 * e.highMillivolts, where.c_str());
        }
    }

    void pairLines_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tcr");
        QTest::addColumn<int>("reference");
        QTest::addColumn<QString>("line");
        // 12 V over 240k and 91k at 5 %: 12 x 86,45 / 338,45 = 3,06514995 (to five figures
        // from the value itself, not from its microvolts) and 12 x 95,55 / 323,55; with
        // 100 ppm/K over 65 K each part x 0,95 x 0,9935 and x 1,05 x 1,0065. A reference of
        // 0,8 V at 2 %: 0,784 x (1 + 712,5 / 252) and 0,816 x (1 + 787,5 / 228).
        QTest::newRow("divider at 5 %") << "divider" << 0 << 0
                                        << "R1 = 240 кОм, R2 = 91 кОм: Uвых = 3,2991 В -0,03%, ток 36,254 мкА; при "
                                           "допуске ±5%: 3,0651 В … 3,5438 В (-7,12% … +7,39%)";
        QTest::newRow("divider with drift") << "divider" << 100 << 0
                                            << "R1 = 240 кОм, R2 = 91 кОм: Uвых = 3,2991 В -0,03%, ток 36,254 мкА; "
                                               "при допуске ±5% и ТКС ±100 ppm/K от -40 до 85 °C: 3,0356 В … 3,5764 "
                                               "В (-8,01% … +8,37%)";
        QTest::newRow("feedback with its reference")
            << "feedback" << 0 << 200
            << "R1 = 750 кОм, R2 = 240 кОм: Uвых = 3,3 В 0%, ток 3,3333 мкА; при допуске резисторов ±5% и "
               "опорного ±2%: 3,0007 В … 3,6344 В (-9,07% … +10,13%)";
    }
    void pairLines()
    {
        QFETCH(QString, kind);
        QFETCH(int, tcr);
        QFETCH(int, reference);
        QFETCH(QString, line);
        // The last argument asks for a single pair. The request begins as a divider, and a
        // feedback row then replaces the kind and the source while the 3.3 V output stays. The
        // reference column is read for feedback rows only.
        PairRequest request =
            pairRequest(PairKind::Divider, 12'000'000, 3'300'000, Series::E24, kDefaultDividerTotal, 1);
        if (kind == "feedback") {
            request.kind = PairKind::Feedback;
            request.sourceMicrovolts = 800'000;
            request.sourceTolerance = Tolerance{reference};
        }
        // The temperature range is set in every row, even where tcr is 0. The text must then leave
        // out drift and temperatures, as the first and third rows expect.
        request.limits = PartLimits{Tolerance{500}, tcr, TemperatureRange{-40, 85}};
        const auto found = bestPairs(request);
        QVERIFY2(found, found.message.c_str());
        QCOMPARE(QString::fromStdString(pairLine(found->front(), request, ",")), line);
    }

    void theDividerLine()
    {
        // 12 V over 240k and 91k: 12 x 91 / 331 = 3,29909 V, 0,0362538 mA.
        const auto found =
            bestPairs(pairRequest(PairKind::Divider, 12'000'000, 3'300'000, Series::E24, kDefaultDividerTotal, 1));
        QVERIFY(found);
        QCOMPARE(found->size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(dividerLine(found->front(), ",")),
                 QString("R1 = 240 кОм, R2 = 91 кОм: Uвых = 3,2991 В -0,03%, ток 36,254 мкА"));
    }

    void refusals_data()
    {
        // Works as a small command: the first word picks a branch in refusals and the rest are its
        // arguments. A new row needs a branch that understands it, otherwise it ends in the last
        // block and runs the default divider request.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("says");
        QTest::newRow("no parts") << "parts 0"
                                  << "1, 2, 3 или 4";
        QTest::newRow("five parts") << "parts 5"
                                    << "1, 2, 3 или 4";
        QTest::newRow("zero target") << "target 0"
                                     << "Нулевое";
        QTest::newRow("above the reach of two parts") << "target 20000001k/2"
                                                      << "достижимы 0,5 Ом … 20 МОм";
        QTest::newRow("below the reach of three parts") << "target 0.3/3"
                                                        << "достижимы 0,333334 Ом … 30 МОм";
        QTest::newRow("too many values for three parts") << "wide 3"
                                                         << "не больше 2048";
        QTest::newRow("no member in the range") << "range 1.25..1.29"
                                                << "нет ни одного номинала ряда E24";
        QTest::newRow("output at the input") << "divider 5 5"
                                             << "не меньше входного 5 В";
        QTest::newRow("output above the input") << "divider 5 12"
                                                << "не меньше входного 5 В";
        QTest::newRow("no total reachable") << "divider narrow"
                                            << "не сложить сумму";
        QTest::newRow("empty stock") << "stock"
                                     << "нет ни одного номинала";
        QTest::newRow("feedback, the output at the reference")
            << "feedback 1,25 1,25"
            << "Выходное напряжение 1,25 В не больше опорного 1,25 В";
        QTest::newRow("feedback, the output below the reference")
            << "feedback 2,5 1,8"
            << "Выходное напряжение 1,8 В не больше опорного 2,5 В";
        QTest::newRow("a tolerance of 100 %") << "tolerance 10000"
                                              << "допуск должен быть меньше 100%";
        QTest::newRow("a drift that reaches zero") << "tcr 5000"
                                                   << "уход должен быть меньше 100%";
        QTest::newRow("a reference tolerance of 100 %") << "reference 10000"
                                                        << "он должен быть меньше 100%";
        QTest::newRow("a current no pair carries")
            << "current"
            << "Из номиналов ряда E3 не подобрать пару с током от 5,01 мА до 5,26 мА";
    }
    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, says);
        std::string message;
        Outcome<Combiner> e24 = Combiner::fromSeries(Series::E24, kDefaultPartRange);
        QVERIFY(e24);
        if (what.startsWith("parts ")) {
            message = e24.value->nearest(Ohms::fromMicro(1'000'000'000), what.mid(6).toInt()).message;
        } else if (what == "target 0") {
            message = e24.value->nearest(Ohms{}, 2).message;
        } else if (what == "target 20000001k/2") {
            // The limit itself must be accepted and the next micro-ohm refused, which pins the
            // edge from both sides. Two 10 MOhm parts in series make 20,000,000,000,000
            // micro-ohms.
            QVERIFY(e24.value->nearest(Ohms::fromMicro(20'000'000'000'000), 2)); // two 10 MOhm in series
            message = e24.value->nearest(Ohms::fromMicro(20'000'000'000'001), 2).message;
        } else if (what == "target 0.3/3") {
            // Three 1 Ohm parts in parallel make 333,333.33 micro-ohms. The target 333,333 lies
            // below that, so the first whole target within reach is 333,334, the figure quoted in
            // the message.
            QVERIFY(e24.value->nearest(Ohms::fromMicro(333'334), 3)); // three 1 Ohm in parallel, to the micro-ohm
            message = e24.value->nearest(Ohms::fromMicro(333'333), 3).message;
        } else if (what == "wide 3") {
            // E192 from 10 mOhm to 10 GOhm: 12 decades, 2305 values, fine for two parts.
            Outcome<Combiner> wide =
                Combiner::fromSeries(Series::E192, ValueRange{milliohms(10), Ohms::fromMicro(10'000'000'000'000'000)});
            QVERIFY(wide);
            QCOMPARE(wide->values().size(), std::size_t(2305));
            // The same combiner answers for two parts before it refuses three, so the limit of
            // 2048 values belongs to the part count asked for and not to the making of the
            // combiner.
            QVERIFY(wide.value->nearest(Ohms::fromMicro(4'800'000'000), 2));
            message = wide.value->nearest(Ohms::fromMicro(4'800'000'000), 3).message;
        } else if (what.startsWith("range ")) {
            // The range itself is valid and must parse. It lies between the neighbours 1.2 and 1.3
            // of E24, so the refusal has to come from the combiner.
            const Outcome<ValueRange> range = parseValueRange(what.mid(6).toStdString());
            QVERIFY(range);
            message = Combiner::fromSeries(Series::E24, *range).message;
        } else if (what == "divider 5 5") {
            message = bestPairs(pairRequest(PairKind::Divider, 5'000'000, 5'000'000, Series::E24, kDefaultDividerTotal))
                          .message;
        } else if (what == "divider 5 12") {
            message =
                bestPairs(pairRequest(PairKind::Divider, 5'000'000, 12'000'000, Series::E24, kDefaultDividerTotal))
                    .message;
        } else if (what == "divider narrow") {
            // E3 sums near 1 kOhm: 470 + 470 = 940 and 470 + 1000 = 1470.
            message = bestPairs(pairRequest(PairKind::Divider, 5'000'000, 1'000'000, Series::E3,
                                            ValueRange{Ohms::fromMicro(950'000'000), Ohms::fromMicro(999'000'000)}))
                          .message;
        } else if (what == "stock") {
            message = Combiner::fromStock({}).message;
        } else {
            PairRequest request =
                pairRequest(PairKind::Divider, 12'000'000, 3'300'000, Series::E24, kDefaultDividerTotal);
            // The remaining rows share one valid divider request and spoil a single aspect of it.
            // That way the message can come only from the part that was changed.
            const QStringList words = what.split(' ');
            if (words[0] == "feedback") {
                request.kind = PairKind::Feedback;
                request.sourceMicrovolts = *parseVoltage(words[1].toStdString());
                request.outputMicrovolts = *parseVoltage(words[2].toStdString());
            } else if (words[0] == "tolerance") {
                // The argument is in hundredths of a per cent, so 10000 is 100 %. At that
                // tolerance the low end of a resistor would be zero.
                request.limits.tolerance = Tolerance{words[1].toInt()};
            } else if (words[0] == "tcr") {
                // 5000 ppm/K x 200 K from 25 °C: the whole value.
                request.limits = PartLimits{Tolerance{100}, words[1].toInt(), TemperatureRange{-175, 25}};
            } else if (words[0] == "reference") {
                request.kind = PairKind::Feedback;
                request.sourceMicrovolts = 800'000;
                request.sourceTolerance = Tolerance{words[1].toInt()};
            } else if (words[0] == "current") {
                // 5,01 to 5,26 mA from 5 V: R1 + R2 from 951 to 998 Ohm, which no two
                // E3 values make (470 + 470 = 940, 1000 + 1 mOhm is above).
                request.sourceMicrovolts = 5'000'000;
                request.outputMicrovolts = 1'000'000;
                request.series = Series::E3;
                request.current = CurrentRange{5'010'000, 5'260'000};
            }
            QVERIFY(what.startsWith("tcr") || !bestPairs(request));
            message = bestPairs(request).message;
        }
        QVERIFY2(QString::fromStdString(message).contains(says), message.c_str());
    }

    void stockFiles_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<QString>("says");
        // 4k7 and 4,7 кОм are one value written twice, and the expected list holds it once. It is
        // also in rising order, unlike the lines of the file.
        QTest::newRow("forms the value parser reads")
            << QByteArray("4k7\n4,7 кОм\n100\n1M\n0R47\n2.2 kOhm\n")
            << QList<qint64>{470'000, 100'000'000, 2'200'000'000, 4'700'000'000, 1'000'000'000'000} << "";
        QTest::newRow("CRLF, a byte-order mark, blanks, comments, no last newline")
            << QByteArray("\xEF\xBB\xBF# drawer 3\r\n  330 \r\n\r\n\t1k\r\n# empty\r\n68")
            << QList<qint64>{68'000'000, 330'000'000, 1'000'000'000} << "";
        QTest::newRow("a line that is no value")
            << QByteArray("100\n\n4k7\nfoo\n") << QList<qint64>{} << "Строка 4 запаса: ";
        QTest::newRow("a zero") << QByteArray("100\n0\n") << QList<qint64>{} << "Строка 2 запаса: «0» — нулевое";
        QTest::newRow("only comments") << QByteArray("# nothing\n\n") << QList<qint64>{} << "нет ни одного номинала";
        QTest::newRow("empty") << QByteArray() << QList<qint64>{} << "нет ни одного номинала";
    }
    void stockFiles()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QList<qint64>, values);
        QFETCH(QString, says);
        // The length is passed explicitly, so the text is not cut at a zero byte, and an empty
        // array becomes a view of length zero.
        const auto stock =
            parseStock(std::string_view(contents.constData(), static_cast<std::size_t>(contents.size())));
        // The column says decides the branch: empty means that the stock must parse and equal the
        // list, anything else that it must be refused with this text in the message.
        if (says.isEmpty()) {
            QVERIFY2(stock, stock.message.c_str());
            QList<qint64> got;
            for (const Ohms v : *stock) {
                got.append(v.micro);
            }
            QCOMPARE(got, values);
        } else {
            QVERIFY(!stock);
            QVERIFY2(QString::fromStdString(stock.message).contains(says), stock.message.c_str());
        }
    }

    // Ranges of values and of currents: two ends joined by "..", the low first.
    void ranges_data()
    {
        QTest::addColumn<QString>("kind"); // "ohms" (micro-ohms) or "current" (nanoamperes)
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("low"); // -1: refused
        QTest::addColumn<qint64>("high");
        QTest::newRow("1..10M") << "ohms"
                                << "1..10M" << qint64(1'000'000) << qint64(10'000'000'000'000);
        QTest::newRow("units and a comma") << "ohms"
                                           << "4,7 кОм..100 кОм" << qint64(4'700'000'000) << qint64(100'000'000'000);
        QTest::newRow("one value") << "ohms"
                                   << "1k..1k" << qint64(1'000'000'000) << qint64(1'000'000'000);
        QTest::newRow("reversed") << "ohms"
                                  << "10M..1" << qint64(-1) << qint64(0);
        QTest::newRow("no dots") << "ohms"
                                 << "1-10M" << qint64(-1) << qint64(0);
        QTest::newRow("a zero end") << "ohms"
                                    << "0..1k" << qint64(-1) << qint64(0);
        QTest::newRow("no value") << "ohms"
                                  << "1..x" << qint64(-1) << qint64(0);
        QTest::newRow("milliamperes without a unit") << "current"
                                                     << "0,1..1" << qint64(100'000) << qint64(1'000'000);
        QTest::newRow("Russian units") << "current"
                                       << "100 мкА..1,5 мА" << qint64(100'000) << qint64(1'500'000);
        QTest::newRow("Latin units and amperes") << "current"
                                                 << "10uA..2A" << qint64(10'000) << qint64(2'000'000'000);
        // A number without a unit is in milliamperes, so 0,000001 is exactly one nanoampere, the
        // smallest current that can be stored. A tenth of that rounds to zero and is refused two
        // rows down, like a plain zero.
        QTest::newRow("a nanoampere") << "current"
                                      << "0,000001..1" << qint64(1) << qint64(1'000'000);
        QTest::newRow("finer than a nanoampere, rounded to none") << "current"
                                                                  << "0,0000001..1" << qint64(-1) << qint64(0);
        QTest::newRow("a zero current") << "current"
                                        << "0..1" << qint64(-1) << qint64(0);
        QTest::newRow("currents reversed") << "current"
                                           << "1..0,1" << qint64(-1) << qint64(0);
        QTest::newRow("volts for amperes") << "current"
                                           << "1 В..2 В" << qint64(-1) << qint64(0);
        QTest::newRow("above a kiloampere") << "current"
                                            << "1..1001 А" << qint64(-1) << qint64(0);
    }
    void ranges()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(qint64, low);
        QFETCH(qint64, high);
        // Brings both kinds of range into one shape so that the checks below are written once. It
        // stays empty on a refusal, while message is copied in either case so that a failure can
        // print it.
        std::optional<std::pair<qint64, qint64>> ends;
        std::string message;
        if (kind == "ohms") {
            const Outcome<ValueRange> range = parseValueRange(text.toStdString());
            if (range) {
                ends = std::pair{range->low.micro, range->high.micro};
            }
            message = range.message;
        } else {
            const Outcome<CurrentRange> range = parseCurrentRange(text.toStdString());
            if (range) {
                ends = std::pair{range->low, range->high};
            }
            message = range.message;
        }
        if (low < 0) {
            QVERIFY(!ends);
            // Only the presence of a message is required here. A refusal without text would leave
            // the user with no reason.
            QVERIFY(!message.empty());
        } else {
            QVERIFY2(ends, message.c_str());
            QCOMPARE(ends->first, low);
            QCOMPARE(ends->second, high);
        }
    }

    void voltages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("micro"); // -1: refused
        QTest::addColumn<QString>("says"); // of a refusal
        QTest::newRow("whole volts") << "12" << qint64(12'000'000) << QString();
        QTest::newRow("a comma and В") << "3,3 В" << qint64(3'300'000) << QString();
        QTest::newRow("a point and V") << "3.3V" << qint64(3'300'000) << QString();
        QTest::newRow("millivolts") << "500 мВ" << qint64(500'000) << QString();
        QTest::newRow("a microvolt") << "0.000001" << qint64(1) << QString();
        QTest::newRow("kilovolts") << "1,5 кВ" << qint64(1'500'000'000) << QString();
        QTest::newRow("an exponent") << "3.3e0" << qint64(3'300'000) << QString();
        QTest::newRow("printf %g") << "1.2E+01 В" << qint64(12'000'000) << QString();
        QTest::newRow("a negative exponent and millivolts") << "5e-1 мВ" << qint64(500) << QString();
        // The stored unit is a microvolt, so 3,300,000.4 goes down to 3,300,000, and in the next
        // row 3,300,000.5 goes up to 3,300,001.
        QTest::newRow("finer than a microvolt, rounded down") << "3.3000004" << qint64(3'300'000) << QString();
        QTest::newRow("finer than a microvolt, rounded up") << "3.3000005" << qint64(3'300'001) << QString();
        // This rounds to zero but was not typed as zero, so it has a message of its own about
        // being below a microvolt. The row for a plain 0 expects the other text.
        QTest::newRow("below half a microvolt") << "0.0000004" << qint64(-1) << "не подходит: оно меньше микровольта";
        QTest::newRow("zero") << "0" << qint64(-1) << "«0» не подходит: напряжение должно быть больше нуля.";
        QTest::newRow("negative") << "-5" << qint64(-1) << "«-5» не подходит: напряжение должно быть больше нуля.";
        QTest::newRow("no number") << "В" << qint64(-1) << "«В» не понято: ожидается число вольт";
        QTest::newRow("an unknown unit") << "5 A" << qint64(-1) << "«5 A» не понято: после числа ожидается «В»";
        QTest::newRow("above a megavolt") << "1000001" << qint64(-1) << "«1000001» не подходит: оно больше 1 МВ.";
        QTest::newRow("an exponent above a megavolt") << "1e7" << qint64(-1) << "не подходит: оно больше 1 МВ.";
    }
    void voltages()
    {
        QFETCH(QString, text);
        QFETCH(qint64, micro);
        QFETCH(QString, says);
        const Outcome<std::int64_t> v = parseVoltage(text.toStdString());
        if (micro < 0) {
            QVERIFY(!v);
            QVERIFY2(QString::fromStdString(v.message).contains(says), v.message.c_str());
        } else {
            QVERIFY2(v, v.message.c_str());
            QCOMPARE(*v, micro);
        }
    }

    void temperatureRanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("says"); // the refusal, or empty
        QTest::newRow("industrial") << "-40..85" << -40 << 85 << "";
        // The first minus is the Unicode sign U+2212, as text copied from a datasheet may have it,
        // and not the ASCII hyphen. The plus sign and the degree units have to be skipped as well.
        QTest::newRow("a Unicode minus, a plus and units") << "−55 °C..+125 °C" << -55 << 125 << "";
        QTest::newRow("one temperature") << "25..25" << 25 << 25 << "";
        // Both limits are themselves allowed. The following row, one degree lower, must be
        // refused.
        QTest::newRow("the lowest and the highest") << "-273..1000" << -273 << 1000 << "";
        QTest::newRow("below absolute zero")
            << "-274..25" << 0 << 0 << "Температура «-274» вне пределов: от -273 до 1000 °C.";
        QTest::newRow("reversed") << "85..-40" << 0 << 0
                                  << "В диапазоне температур «85..-40» начало больше конца: сначала меньшая "
                                     "температура, затем большая.";
        QTest::newRow("a fraction of a degree") << "-40..85,5" << 0 << 0
                                                << "Температура «85,5» не понята: ожидается целое число градусов "
                                                   "Цельсия, например -40 или 85.";
        QTest::newRow("no dots") << "-40-85" << 0 << 0
                                 << "Диапазон температур «-40-85» не понят: ожидаются две температуры в °C через "
                                    "«..», например -40..85.";
        QTest::newRow("an end missing") << "-40.." << 0 << 0
                                        << "Температура «» не понята: ожидается целое число градусов Цельсия, "
                                           "например -40 или 85.";
    }
    void temperatureRanges()
    {
        QFETCH(QString, text);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QString, says);
        const Outcome<TemperatureRange> range = parseTemperatureRange(text.toStdString());
        if (says.isEmpty()) {
            QVERIFY2(range, range.message.c_str());
            QCOMPARE(range->low, low);
            QCOMPARE(range->high, high);
        } else {
            QVERIFY(!range);
            // The whole message is compared, not a part of it, so a change of wording has to be
            // made here too. For refusals the low and high columns are zeros that nothing reads.
            QCOMPARE(QString::fromStdString(range.message), says);
        }
    }

    void networkTexts_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::newRow("series, the larger first") << 0 << "3,9 кОм + 910 Ом";
        QTest::newRow("a group in parentheses, after the parts") << 1 << "1 кОм || (2,2 кОм + 470 Ом)";
        QTest::newRow("groups in both") << 2 << "(1 кОм || 1 кОм) + (4,7 кОм || 2,2 кОм)";
        QTest::newRow("three deep") << 3 << "10 Ом + (100 Ом || (47 Ом + 22 Ом))";
        QTest::newRow("parts of a few milliohms") << 4 << "0,0047 Ом || 0,0022 Ом";
    }
    void networkTexts()
    {
        QFETCH(int, which);
        QFETCH(QString, text);
        // In most of these networks the members are listed in another order than the expected text
        // shows them, for example 910 Ohm before 3.9 kOhm. The order in the text is therefore the
        // work of networkText: single parts first, from large to small, then groups in
        // parentheses.
        const std::vector<Network> networks{
            group(Join::Series, {part(910'000'000), part(3'900'000'000)}),
            group(Join::Parallel, {group(Join::Series, {part(2'200'000'000), part(470'000'000)}), part(1'000'000'000)}),
            group(Join::Series, {group(Join::Parallel, {part(1'000'000'000), part(1'000'000'000)}),
                                 group(Join::Parallel, {part(2'200'000'000), part(4'700'000'000)})}),
            group(Join::Series, {group(Join::Parallel,
                                       {part(100'000'000), group(Join::Series, {part(47'000'000), part(22'000'000)})}),
                                 part(10'000'000)}),
            group(Join::Parallel, {part(2'200), part(4'700)}),
        };
        const std::string written =
            networkText(networks[static_cast<std::size_t>(which)], [](Ohms v) { return valueLine(v, ","); });
        QCOMPARE(QString::fromStdString(written), text);
    }

    void combinationLines_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<QString>("line");
        // The neighbours of 4.8 kOhm are 4.7 and 5.1, at distances of 100 and 300 Ohm, so the
        // lower wins with -100 / 4800 = -2.08 %. For 9.7 kOhm the nearer neighbour is 10 kOhm,
        // above the target.
        QTest::newRow("one part below") << 1 << qint64(4'800'000'000) << "1 резистор: 4,7 кОм = 4,7 кОм -2,08%";
        QTest::newRow("one part above") << 1 << qint64(9'700'000'000) << "1 резистор: 10 кОм = 10 кОм +3,09%";
        QTest::newRow("one part, exact") << 1 << qint64(4'700'000'000) << "1 резистор: 4,7 кОм = 4,7 кОм 0%";
    }
    void combinationLines()
    {
        QFETCH(int, parts);
        QFETCH(qint64, target);
        QFETCH(QString, line);
        Outcome<Combiner> e24 = Combiner::fromSeries(Series::E24, kDefaultPartRange);
        QVERIFY(e24);
        const Outcome<Combination> found = e24.value->nearest(Ohms::fromMicro(target), parts);
        QVERIFY(found);
        QCOMPARE(QString::fromStdString(combinationLine(*found, ",")), line);
    }

    void equalDeviationsGoToTheLowerValue_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<qint64>>("stock");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<QString>("line");
        QTest::newRow("1 kOhm and 1.1 kOhm around 1.05 kOhm")
            << 1 << QList<qint64>{1'000'000'000, 1'100'000'000} << qint64(1'050'000'000)
            << "1 резистор: 1 кОм = 1 кОм -4,76%";
        // Two parts from this stock reach 1.5 kOhm and 2 kOhm, both 250 Ohm from the target, one
        // by a parallel and one by a series join. The lower must win whichever join the search
        // tries first.
        QTest::newRow("3k || 3k and 1k + 1k around 1.75 kOhm")
            << 2 << QList<qint64>{1'000'000'000, 3'000'000'000} << qint64(1'750'000'000)
            << "2 резистора: 3 кОм || 3 кОм = 1,5 кОм -14,29%";
        // 3k || 6k is 2 kOhm and 1k + 1.5k is 2.5 kOhm, each 250 Ohm away. This carries the same
        // rule over to nested groups.
        QTest::newRow("3k || (3k + 3k) and 1k + (3k || 3k) around 2.25 kOhm")
            << 3 << QList<qint64>{1'000'000'000, 3'000'000'000} << qint64(2'250'000'000)
            << "3 резистора: 3 кОм || (3 кОм + 3 кОм) = 2 кОм -11,11%";
    }
    void equalDeviationsGoToTheLowerValue()
    {
        QFETCH(int, parts);
        QFETCH(QList<qint64>, stock);
        QFETCH(qint64, target);
        QFETCH(QString, line);
        std::vector<Ohms> values;
        for (const qint64 v : stock) {
            values.push_back(Ohms::fromMicro(v));
        }
        Outcome<Combiner> combiner = Combiner::fromStock(values);
        QVERIFY(combiner);
        const Outcome<Combination> found = combiner.value->nearest(Ohms::fromMicro(target), parts);
        QVERIFY2(found, found.message.c_str());
        QCOMPARE(QString::fromStdString(combinationLine(*found, ",")), line);
    }

    // A network's worst case against every corner: each of its parts at the
    // low or the high end of its tolerance, all 2^k ways, valued in this
    // test's integers; the range is the lowest and the highest of them.
    void networkRangesAreTheCorners_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("source"); // a series name, or "stock"
        QTest::addColumn<int>("tolerance");  // hundredths of a per cent
        QTest::newRow("1 part, E12 at 10 %") << 1 << "E12" << 1000;
        QTest::newRow("2 parts, E6 at 20 %") << 2 << "E6" << 2000;
        QTest::newRow("3 parts, E12 at 10 %") << 3 << "E12" << 1000;
        QTest::newRow("4 parts, E12 at 10 %") << 4 << "E12" << 1000;
        QTest::newRow("4 parts, E192 at 0,5 %") << 4 << "E192" << 50;
        QTest::newRow("3 parts, a stock at 1 %") << 3 << "stock" << 100;
        QTest::newRow("2 parts, E24 at 0 %") << 2 << "E24" << 0;
    }
    void networkRangesAreTheCorners()
    {
        QFETCH(int, parts);
        QFETCH(QString, source);
        QFETCH(int, tolerance);
        // Whole ohms up to 1 kOhm (the stock's in tenths), so that every
        // corner of four parts fits this test's integers.
        std::vector<std::int64_t> values;
        if (source == "stock") {
            values = {1'300'000, 27'100'000, 68'000'000, 150'500'000, 999'900'000};
        } else {
            values = members(*parseSeriesName(source.toStdString()), 10'000'000, 1'000'000'000);
        }
        std::vector<Ohms> stock;
        stock.reserve(values.size());
        for (const std::int64_t v : values) {
            stock.push_back(Ohms::fromMicro(v));
        }
        Outcome<Combiner> combiner = Combiner::fromStock(stock);
        QVERIFY(combiner);
        const Int unit = unitOf(values);
        // With a tcr of 0 the temperatures have no effect, so the corners below need only the
        // tolerance.
        const PartLimits limits{Tolerance{tolerance}, 0, {}};

        std::mt19937_64 random(35);
        // Targets spread evenly by logarithm from 30 to 900 Ohm, which each listed source can
        // reach even with a single part.
        std::uniform_real_distribution<double> logs(std::log10(30e6), std::log10(900e6));
        for (int round = 0; round < 12; ++round) {
            const auto target = Ohms::fromMicro(std::llround(std::pow(10.0, logs(random))));
            const Outcome<Combination> found = combiner.value->nearest(target, parts);
            QVERIFY2(found, found.message.c_str());
            const Network& network = found->network;
            const std::string where = networkText(network, [](Ohms v) { return valueLine(v, ","); });

            // Every corner: bit i of `corner` puts the i-th part met at its high end.
            std::optional<Q> lowest;
            std::optional<Q> highest;
            // All corners are tried, although a network's resistance can only rise when one of its
            // parts rises. The test thus does not build in the assumption that the extremes are
            // all parts low and all parts high.
            for (unsigned corner = 0; corner < (1U << parts); ++corner) {
                unsigned at = 0;
                // The counter at advances with each part met, so every part gets its own bit. It
                // is set to zero for each corner, and the check after the walk confirms that all
                // bits were used.
                const std::function<Q(const Network&)> value = [&](const Network& n) -> Q {
                    if (n.isPart()) {
                        const bool high = ((corner >> at++) & 1U) != 0;
                        // The part is scaled by 10000 plus or minus the tolerance, over 10000; 10
                        // % low is 9000/10000. Reducing here and after every join keeps four parts
                        // with such factors within 128 bits.
                        return reduced({Int(n.part.micro / unit) * (10000 + (high ? tolerance : -tolerance)), 10000});
                    }
                    std::optional<Q> v;
                    for (const Network& m : n.members) {
                        const Q x = value(m);
                        v = reduced(!v ? x : (n.join == Join::Series ? inSeries(*v, x) : inParallel(*v, x)));
                    }
                    return *v;
                };
                const Q v = value(network);
                QCOMPARE(int(at), parts);
                if (!lowest || compareQ(v, *lowest) < 0) {
                    lowest = v;
                }
                if (!highest || compareQ(v, *highest) > 0) {
                    highest = v;
                }
            }
            const NetworkRange range = worstCase(network, limits);
            // Both ends go through the same three checks: the half-up rounding, the flag for a
            // whole number of micro-ohms and the value as a double. The last is compared to one
            // part in 10^9, the other two exactly.
            for (const auto& [end, shown] : {std::pair{*lowest, range.low}, std::pair{*highest, range.high}}) {
                const Int micro = end.p * unit;
                QVERIFY2(shown.rounded.micro == static_cast<std::int64_t>((2 * micro + end.q) / (2 * end.q)),
                         where.c_str());
                QVERIFY2(shown.whole == (micro % end.q == 0), where.c_str());
                QVERIFY2(std::fabs(shown.ohms * 1e6 - double(micro) / double(end.q)) <= 1e-9 * shown.ohms * 1e6,
                         where.c_str());
            }
            // The nominal value must lie within its own limits, ends included. The limits may
            // coincide only at a tolerance of zero, so a range that ignored the tolerance would
            // fail the next line.
            QVERIFY(range.low.rounded <= found->rounded && found->rounded <= range.high.rounded);
            QCOMPARE(range.low.rounded == range.high.rounded, tolerance == 0);
        }
    }

    void aNetworkLineWithItsRange()
    {
        // 4,7 kOhm + 110 Ohm at 5 %: 4569,5 to 5050,5 Ohm.
        Outcome<Combiner> e24 = Combiner::fromSeries(Series::E24, kDefaultPartRange);
        QVERIFY(e24);
        // The target is 4.7 kOhm + 110 Ohm exactly, so the line shows 0%. All parts move by the
        // same factor at an end, so the limits are 4810 x 0.95 and 4810 x 1.05.
        const Outcome<Combination> found = e24.value->nearest(Ohms::fromMicro(4'810'000'000), 2);
        QVERIFY(found);
        const PartLimits limits{Tolerance{500}, 0, {}};
        QCOMPARE(QString::fromStdString(combinationLine(*found, worstCase(found->network, limits), limits, ",")),
                 QString("2 резистора: 4,7 кОм + 110 Ом = 4,81 кОм 0%; при допуске ±5%: 4,5695 кОм … 5,0505 кОм"));
        // 1 kOhm || 3,3 kOhm at 1 %: 767,44 Ohm x 0,99 and x 1,01, to five figures.
        Combination c;
        // Filled in by hand rather than searched for, which fixes the circuit and makes the test
        // one of formatting alone. The fields must agree with each other: ohms is 1000 x 3300 /
        // 4300, and rounded is the same value in whole micro-ohms.
        c.network = group(Join::Parallel, {part(1'000'000'000), part(3'300'000'000)});
        c.parts = 2;
        c.ohms = 3300.0 / 4.3;
        c.rounded = Ohms::fromMicro(767'441'860);
        c.whole = false;
        c.deviationHundredths = -7;
        const PartLimits one{Tolerance{100}, 0, {}};
        QCOMPARE(QString::fromStdString(combinationLine(c, worstCase(c.network, one), one, ".")),
                 QString("2 резистора: 3.3 кОм || 1 кОм = 767.44 Ом -0.07%; при допуске ±1%: 759.77 Ом … 775.12 Ом"));
    }

    void aValueOfNoWholeMicroohmHasFiveFigures()
    {
        // 1 kOhm || 3,3 kOhm = 767,44186... Ohm.
        Combination c;
        c.network = group(Join::Parallel, {part(1'000'000'000), part(3'300'000'000)});
        c.parts = 2;
        c.ohms = 3300.0 / 4.3;
        c.rounded = Ohms::fromMicro(767'441'860);
        // Marks the rounded value as an approximation. The line then shows five significant
        // figures from ohms, 767.44, and not all the digits of 767.44186 held in rounded.
        c.whole = false;
        c.deviationHundredths = -7;
        QCOMPARE(QString::fromStdString(combinationLine(c, ".")),
                 QString("2 резистора: 3.3 кОм || 1 кОм = 767.44 Ом -0.07%"));
        // A deviation below 0,005 % keeps its sign: "0%" is the target itself.
        c.deviationHundredths = 0;
        // The deviation is a fraction, so -2.84 x 10^-5 is -0.00284 %. As the hundredths are zero,
        // the text has to be taken from this field, giving -0,0028%.
        c.deviation = -2.84e-5;
        QCOMPARE(QString::fromStdString(combinationLine(c, ",")),
                 QString("2 резистора: 3,3 кОм || 1 кОм = 767,44 Ом -0,0028%"));
        // Even 0.00004 % is written out in plain digits with its sign. Otherwise the line could
        // not be told from that of a network that meets the target.
        c.deviation = 4.0e-7;
        QCOMPARE(QString::fromStdString(combinationLine(c, ",")),
                 QString("2 резистора: 3,3 кОм || 1 кОм = 767,44 Ом +0,00004%"));
    }
};

// The code under test needs no application object or event loop, so the main function generated
// here creates none.
QTEST_APPLESS_MAIN(TestNetwork)
#include "test_network.moc"

#pragma once
// A value no series has, built from one to four resistors in series and in
// parallel: for a target, the network of exactly k parts, each a member of a
// series within a range of values (or each a value from the user's stock),
// whose value lies nearest the target by relative deviation, over every
// series-parallel form of k parts (1, 2, 4 and 10 forms for one to four).
// The answer is the true optimum: the search works in double and decides
// every comparison the doubles cannot settle in exact integers.
//
// A Combiner is built once for a series and range (or a stock) and answers
// any number of targets; the command line and the value-finding window show
// its networks with networkText and combinationLine.

#include "marking/ohms.h"
#include "marking/outcome.h"
#include "marking/part_limits.h"
#include "marking/series.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::marking {

// Both ends included.
struct ValueRange {
    Ohms low;
    Ohms high;
};
// Parts from 1 Ом to 10 МОм.
inline constexpr ValueRange kDefaultPartRange{Ohms::fromMicro(1'000'000), Ohms::fromMicro(10'000'000'000'000)};
inline constexpr int kMaxNetworkParts = 4;
// The four-part search keeps a table of every pair of values (E192 from
// 1 Ом to 10 МОм: 1345 values, 1.8 million pairs, 22 MB); more distinct
// values than this are refused for three and four parts instead of taking
// too much memory or time (E192 over ten decades holds 1921).
inline constexpr std::size_t kMaxPairedValues = 2048;

// "1..10M", "1k..1M", "4,7 кОм..100 кОм": two values as value_text reads
// them, joined by "..". Refused when an end is no value, is zero, or the low
// end is above the high one.
[[nodiscard]] Outcome<ValueRange> parseValueRange(std::string_view text, std::string_view decimalSeparator = ",");

// The members of the series within the range, ascending; none that cannot be
// held as a whole number of micro-ohms.
[[nodiscard]] std::vector<Ohms> seriesValuesIn(Series series, ValueRange range);

// A stock file's contents: one value a line, in any form value_text reads;
// blank lines and lines starting with '#' are skipped, a repeated value
// counts once. Refused, with the line's number, for a line that is no value
// or is zero, and for a stock without a value. The values ascending.
[[nodiscard]] Outcome<std::vector<Ohms>> parseStock(std::string_view contents, std::string_view decimalSeparator = ",");

enum class Join : std::uint8_t { Series, Parallel };

// A part (no members) or a group of two or more members joined one way; a
// group's members are parts or groups of the other join.
struct Network {
    Ohms part;
    Join join = Join::Series;
    std::vector<Network> members;

    [[nodiscard]] bool isPart() const { return members.empty(); }
    [[nodiscard]] int partCount() const;
    friend bool operator==(const Network&, const Network&) = default;
};

struct Combination {
    Network network;
    int parts = 0;
    double ohms = 0;      // the network's value
    Ohms rounded;         // the value to the nearest micro-ohm
    bool whole = true;    // the value is a whole number of micro-ohms, `rounded` itself
    bool exact = false;   // the value is the target itself
    double deviation = 0; // (value - target) / target
    // The deviation in hundredths of a per cent, half away from zero, for
    // deviationText.
    std::int64_t deviationHundredths = 0;
};

class Combiner {
public:
    // Refused when the range holds no member of the series.
    [[nodiscard]] static Outcome<Combiner> fromSeries(Series series, ValueRange range,
                                                      std::string_view decimalSeparator = ",");
    // The values as given (parseStock's); refused when there are none.
    [[nodiscard]] static Outcome<Combiner> fromStock(std::vector<Ohms> values);

    [[nodiscard]] std::span<const Ohms> values() const { return m_values; }
    // The smallest and largest value k parts can make: the smallest part k
    // times in parallel, the largest k times in series.
    [[nodiscard]] ValueRange reach(int parts) const;

    // The network of exactly `parts` parts nearest the target; of two with
    // the same deviation, the lower value; of networks of the same value,
    // the first the search meets (a fixed choice, but no rule of its own). Refused for a part count outside
    // 1..4, a zero target, a target outside reach(parts), and for three or
    // four parts from more than kMaxPairedValues values.
    [[nodiscard]] Outcome<Combination> nearest(Ohms target, int parts, std::string_view decimalSeparator = ",");
    // Builds now what searches of `parts` parts need and would otherwise build
    // at their first target: the table of every pair for four parts (none
    // for fewer, or for more values than kMaxPairedValues). A window calls it
    // on a thread of its own while the user types; the combiner is then
    // handed over, never used on two threads at once.
    void prepare(int parts);

private:
    explicit Combiner(std::vector<Ohms> values);
    void buildPairs();

    std::vector<Ohms> m_values;
    std::vector<double> m_valueOhms;
    // Every pair of values in series and in parallel, ascending by exact
    // value: its value and (first index, second index, parallel bit); built
    // by the first four-part search, and used by three-part ones after it.
    std::vector<double> m_pairValue;
    std::vector<std::uint32_t> m_pairParts;
    bool m_pairsBuilt = false;
};

// The nearest network for each part count from 1 to maxParts, stopping after
// an exact one. A count too small to reach the target is left out (reach
// widens with every part); refused as nearest refuses, and when maxParts
// cannot reach the target either.
[[nodiscard]] Outcome<std::vector<Combination>> nearestUpTo(Combiner& combiner, Ohms target, int maxParts,
                                                            std::string_view decimalSeparator = ",");

// A group's members in the order they are written and drawn: the single
// parts first, the larger first, then the groups.
[[nodiscard]] std::vector<const Network*> orderedMembers(const Network& network);

// "3,9 кОм + 910 Ом", "1 кОм || (2,2 кОм + 470 Ом)": series joined by " + ",
// parallel by " || ", a group inside another in parentheses; within a group
// the single parts first, the larger first, then the groups.
[[nodiscard]] std::string networkText(const Network& network, const std::function<std::string(Ohms)>& writeValue);
// A deviation as deviationText writes it, except that one too small for two
// decimals keeps its sign and two significant figures ("+0,0028%"), so that
// "0%" is only ever the target itself.
[[nodiscard]] std::string deviationText(std::int64_t hundredths, double deviation, bool exact,
                                        std::string_view decimalSeparator);
// "2 резистора: 3,9 кОм + 910 Ом = 4,81 кОм +0,21%": values by valueLine, a
// value that is no whole number of micro-ohms to five significant figures.
[[nodiscard]] std::string combinationLine(const Combination& combination, std::string_view decimalSeparator);

// A value that may be no whole number of micro-ohms.
struct NetworkValue {
    double ohms = 0;   // for five significant figures
    Ohms rounded;      // to the nearest micro-ohm, half up
    bool whole = true; // `rounded` is the value itself
};
// The lowest and the highest value of a network whose every part lies
// anywhere within its limits, independently: the network with each part at
// its low end and with each at its high end, computed exactly.
struct NetworkRange {
    NetworkValue low;
    NetworkValue high;
};
[[nodiscard]] NetworkRange worstCase(const Network& network, const PartLimits& limits);
// The line above, then "; при допуске ±5%: 4,5695 кОм … 5,0505 кОм".
[[nodiscard]] std::string combinationLine(const Combination& combination, const NetworkRange& range,
                                          const PartLimits& limits, std::string_view decimalSeparator);

} // namespace quorbel::marking

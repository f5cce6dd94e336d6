// The time of the network search (one to four parts, E24, E96, E192, parts
// from 1 Ом to 10 МОм) and of the divider search, beside the floor of the
// command line measured in the same run: the start of a bare Qt core
// application. A cold search is the first of a new combiner, and for four
// parts builds the pair table, as the command line does in each run; a warm
// one reuses the combiner, as the window does for the next target (three
// parts are timed without the table, as before any four-part search).
// Figures only: nothing here fails for being slow.
//
//   bench_networks [TARGETS]    default 15 targets per series and part count
#include "marking/divider.h"
#include "marking/network.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace quorbel::marking;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::ranges::sort(v);
    return v.size() % 2 != 0 ? v[v.size() / 2] : (v[(v.size() / 2) - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    const Clock::time_point appStart = Clock::now();
    const QCoreApplication app(argc, argv);
    const double floorMs = msSince(appStart);
    const int targetCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    // Awkward values first, then log-uniform ones from a fixed seed.
    std::vector<Ohms> targets{Ohms::fromMicro(4'800'000'000), Ohms::fromMicro(1'234'500'000),
                              Ohms::fromMicro(86'600'000'000), Ohms::fromMicro(10'000'000'000)};
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> decades(0.0, 7.0);
    while (std::ssize(targets) < targetCount) {
        targets.push_back(Ohms::fromMicro(std::llround(std::pow(10.0, decades(random)) * 1e6)));
    }
    targets.resize(static_cast<std::size_t>(targetCount));

    std::printf("floor: a bare QCoreApplication starts in %.3f ms\n", floorMs);
    std::printf("network search, parts 1 Ом .. 10 МОм, %d targets (4,8 кОм, 1234,5 Ом, 86,6 кОм, 10 кОм, random)\n",
                targetCount);
    std::printf("%-6s %6s %5s %12s %12s %12s %12s\n", "series", "values", "parts", "cold ms", "warm med ms",
                "warm max ms", "cold/floor");
    for (const Series series : {Series::E24, Series::E96, Series::E192}) {
        for (int parts = 1; parts <= kMaxNetworkParts; ++parts) {
            // Cold: a new combiner, its pair table built for this search.
            const Clock::time_point coldStart = Clock::now();
            Outcome<Combiner> combiner = Combiner::fromSeries(series, kDefaultPartRange);
            const Outcome<Combination> first = combiner.value->nearest(targets.front(), parts);
            const double coldMs = msSince(coldStart);
            if (!first) {
                std::printf("refused: %s\n", first.message.c_str());
                return 1;
            }
            std::vector<double> warm;
            for (const Ohms target : targets) {
                const Clock::time_point start = Clock::now();
                const Outcome<Combination> result = combiner.value->nearest(target, parts);
                warm.push_back(msSince(start));
                if (!result) {
                    std::printf("refused: %s\n", result.message.c_str());
                    return 1;
                }
            }
            std::printf("%-6s %6zu %5d %12.3f %12.3f %12.3f %12.1f\n", std::string(seriesName(series)).c_str(),
                        combiner->values().size(), parts, coldMs, median(warm), *std::ranges::max_element(warm),
                        coldMs / floorMs);
            if (series == Series::E96 && parts == 4) {
                std::printf("       e.g. %s\n", combinationLine(*first, ",").c_str());
            }
        }
    }

    std::printf("pair search, R1 + R2 1 кОм .. 1 МОм, the best 5 pairs with their ranges at the series' tolerance\n");
    struct PairCase {
        const char* name;
        PairKind kind;
        std::int64_t source;
        std::int64_t output;
        PairRank rank;
    };
    for (const PairCase& c :
         {PairCase{"divider 12 В to 3,3 В", PairKind::Divider, 12'000'000, 3'300'000, PairRank::Nominal},
          PairCase{"the same, ranked by the worst case", PairKind::Divider, 12'000'000, 3'300'000, PairRank::WorstCase},
          PairCase{"feedback 0,8 В to 3,3 В, worst case", PairKind::Feedback, 800'000, 3'300'000,
                   PairRank::WorstCase}}) {
        for (const Series series : {Series::E24, Series::E96, Series::E192}) {
            std::vector<double> times;
            Outcome<std::vector<DividerPair>> pairs;
            PairRequest request;
            request.kind = c.kind;
            request.sourceMicrovolts = c.source;
            request.outputMicrovolts = c.output;
            request.series = series;
            request.limits.tolerance = seriesTolerance(series);
            request.rank = c.rank;
            for (int round = 0; round < 5; ++round) {
                const Clock::time_point start = Clock::now();
                pairs = bestPairs(request);
                times.push_back(msSince(start));
            }
            std::printf("%-36s %-6s median %7.3f ms; best %s\n", c.name, std::string(seriesName(series)).c_str(),
                        median(times), pairs ? pairLine(pairs->front(), request, ",").c_str() : pairs.message.c_str());
        }
    }
    return 0;
}

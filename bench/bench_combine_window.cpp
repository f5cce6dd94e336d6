// The value-finding window's search for four parts of E192 (1 Ом .. 10 МОм):
// the first one in a window just opened, right after the series and the part
// count are chosen and after the pause a person takes to type a value, and
// the later ones in the same window, beside the floor measured in the same
// run: the core's own search over a combiner whose table of pairs is built,
// the least the window can take, for the same value (each row's last column
// is the median of the searches' ratios to it). Beside them, what a first search costs that
// builds that table itself, as the command line's does. Figures only:
// nothing here fails for being slow.
//
//   bench_combine_window [ROUNDS]    default 5 windows opened, 12 targets
#include "marking/command_line_rules.h"
#include "marking/network.h"
#include "support/bench_readings.h"
#include "tools/combine_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace quorbel;
using test::medianMs;
using test::timed;

namespace {

// Values that no network of fewer than four parts meets exactly, so that
// every search goes on to four parts: pi kilo-ohms, then log-uniform ones to
// the micro-ohm from a fixed seed.
std::vector<marking::Ohms> targets(int count)
{
    std::vector<marking::Ohms> list{marking::Ohms::fromMicro(3'141'592'654)};
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> decades(1.0, 7.0);
    while (std::ssize(list) < count) {
        list.push_back(marking::Ohms::fromMicro(std::llround(std::pow(10.0, decades(random)) * 1e6)));
    }
    return list;
}

QString typed(marking::Ohms value)
{
    return QString::fromStdString(marking::plainOhms(value));
}

void type(QLineEdit* field, const QString& text)
{
    field->selectAll();
    field->insert(text);
}

double maxMs(std::vector<qint64> ns)
{
    return static_cast<double>(*std::ranges::max_element(ns)) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<marking::Ohms> values = targets(12);
    constexpr int kParts = marking::kMaxNetworkParts;
    // A person chooses the series and the part count, then types a value
    // before pressing Enter: half a second is quick.
    constexpr int kPauseMs = 500;

    // The floor: the core's search, the table built.
    auto made = marking::Combiner::fromSeries(marking::Series::E192, marking::kDefaultPartRange);
    marking::Combiner& combiner = *made.value;
    combiner.prepare(kParts);
    std::vector<qint64> floorNs;
    floorNs.reserve(values.size());
    for (const marking::Ohms target : values) {
        floorNs.push_back(timed([&] { (void)marking::nearestUpTo(combiner, target, kParts); }));
    }
    // A first search that builds the table, as the command line's does.
    std::vector<qint64> buildingNs;
    buildingNs.reserve(static_cast<std::size_t>(rounds));
    for (int round = 0; round < rounds; ++round) {
        buildingNs.push_back(timed([&] {
            auto fresh = marking::Combiner::fromSeries(marking::Series::E192, marking::kDefaultPartRange);
            (void)marking::nearestUpTo(*fresh.value, values[static_cast<std::size_t>(round) % values.size()], kParts);
        }));
    }

    test::FullLogWindow main(QUORBEL_DATA_DIR, {"yellow,violet,red,gold"});
    std::vector<qint64> pausedNs;
    std::vector<qint64> rightAwayNs;
    std::vector<qint64> laterNs;
    for (int round = 0; round < rounds; ++round) {
        for (const bool pause : {true, false}) {
            tools::CombineWindow window(main.form());
            window.show();
            if (!QTest::qWaitForWindowExposed(&window)) {
                std::printf("the window was not shown\n");
                return 1;
            }
            window.series()->setCurrentIndex(window.series()->findText("E192"));
            window.parts()->setCurrentIndex(window.parts()->findText(QString::number(kParts)));
            type(window.targetEdit(), typed(values[static_cast<std::size_t>(round) % values.size()]));
            if (pause) {
                QTest::qWait(kPauseMs);
            }
            (pause ? pausedNs : rightAwayNs).push_back(timed([&] { window.find(); }));
            if (window.networkPictures().empty()) {
                std::printf("refused: %s\n", qPrintable(window.networkError()->text()));
                return 1;
            }
            if (round == rounds - 1 && pause) {
                for (const marking::Ohms target : values) {
                    type(window.targetEdit(), typed(target));
                    laterNs.push_back(timed([&] { window.find(); }));
                }
            }
        }
    }

    // Each search beside the core's own for the same value: the values'
    // searches differ more than the window adds.
    const auto row = [&](const char* what, const std::vector<qint64>& ns) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < ns.size(); ++i) {
            ratios.push_back(static_cast<double>(ns[i]) / static_cast<double>(floorNs[i % floorNs.size()]));
        }
        std::ranges::sort(ratios);
        std::printf("  %-58s %7.1f %7.1f %8.2f\n", what, medianMs(ns), maxMs(ns), ratios[ratios.size() / 2]);
    };
    std::printf("four parts of E192 (%zu values, 1 Ом .. 10 МОм), one to four parts a search; %d windows, %zu "
                "values\n",
                combiner.values().size(), rounds, values.size());
    std::printf("  %-58s %7s %7s %8s\n", "", "med ms", "max ms", "× floor");
    row("floor: the core's search, its table of pairs built", floorNs);
    row("a first search that builds the table (the command line's)", buildingNs);
    row("window, first search, 0,5 s after choosing the series", pausedNs);
    row("window, first search, right after choosing the series", rightAwayNs);
    row("window, later searches", laterNs);
    return 0;
}

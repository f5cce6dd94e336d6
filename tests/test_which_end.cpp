// Which end a band sequence is read from: the verdict of the other readings,
// checked against the colour code and the preferred series written out here
// and the rule docs/command-line.md gives for the verdict.
#include "marking/bands.h"
#include "marking/other_readings.h"

#include <QTest>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

using namespace quorbel::marking;
using Bands = std::vector<BandColour>;

Q_DECLARE_METATYPE(Bands)
Q_DECLARE_METATYPE(Verdict)
Q_DECLARE_METATYPE(BandColour)

namespace {

using enum BandColour;

// IEC 60062: digits black 0 .. white 9; multipliers 10^digit, gold 10^-1,
// silver 10^-2, pink 10^-3; tolerances in hundredths of a per cent.
std::optional<int> digitOf(BandColour c)
{
    const int i = static_cast<int>(c);
    return i <= 9 ? std::optional<int>(i) : std::nullopt;
}
int powerOf(BandColour c)
{
    switch (c) {
    case Gold: return -1;
    case Silver: return -2;
    case Pink: return -3;
    default: return static_cast<int>(c);
    }
}
std::optional<int> toleranceOf(BandColour c)
{
    switch (c) {
    case Brown: return 100;
    case Red: return 200;
    case Orange: return 5;
    case Yellow: return 2;
    case Green: return 50;
    case Blue: return 25;
    case Violet: return 10;
    case Grey: return 5; // ±0,01 % in the standard, ±0,05 % in the main window: E192 either way
    case Gold: return 500;
    case Silver: return 1000;
    default: return std::nullopt;
    }
}
bool hasTcr(BandColour c)
{
    return static_cast<int>(c) <= 9; // black 250 .. grey 1; white read as 1 but doubtful
}

// IEC 60063: E24 as listed; E192 is 10^(i/192) to three figures, except 920
// where the rounding gives 919; E96 and E48 take every second and fourth of
// E192, E12 and E6 every second and fourth of E24.
const std::vector<int>& e24()
{
    static const std::vector<int> v{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                    33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    return v;
}
std::vector<int> e192()
{
    std::vector<int> v;
    for (int i = 0; i < 192; ++i) {
        const int x = static_cast<int>(std::lround(100.0 * std::pow(10.0, i / 192.0)));
        v.push_back(x == 919 ? 920 : x);
    }
    return v;
}
std::vector<int> every(const std::vector<int>& all, int step)
{
    std::vector<int> v;
    for (std::size_t i = 0; i < all.size(); i += static_cast<std::size_t>(step)) {
        v.push_back(all[i]);
    }
    return v;
}

// digits x 10^power reduced to `figures` figures; none when it needs more.
bool hasValue(const std::vector<int>& series, int figures, long long digits)
{
    while (digits % 10 == 0 && digits >= 10) {
        digits /= 10;
    }
    long long scale = 1;
    for (int i = 0; i < figures; ++i) {
        scale *= 10;
    }
    if (digits >= scale) {
        return false;
    }
    while (digits * 10 < scale) {
        digits *= 10;
    }
    return std::find(series.begin(), series.end(), digits) != series.end();
}

// The series a tolerance calls for: ±20 % E6, ±10 % E12, ±5 % E24, ±2 % E48,
// ±1 % E96 (and E24, in which 1 % parts are sold too), finer E192.
bool inCalledSeries(long long digits, int tolerance)
{
    const std::vector<int> e192s = e192();
    if (tolerance >= 2000) {
        return hasValue(every(e24(), 4), 2, digits);
    }
    if (tolerance >= 1000) {
        return hasValue(every(e24(), 2), 2, digits);
    }
    if (tolerance >= 500) {
        return hasValue(e24(), 2, digits);
    }
    if (tolerance >= 200) {
        return hasValue(every(e192s, 4), 3, digits);
    }
    if (tolerance >= 100) {
        return hasValue(every(e192s, 2), 3, digits) || hasValue(e24(), 2, digits);
    }
    return hasValue(e192s, 3, digits);
}

struct Model {
    bool possible = false;
    bool doubtful = false;
    bool above = false; // above 1 ГОм, where no banded part is made
};

Model model(const Bands& b)
{
    const std::size_t n = b.size();
    const std::size_t figures = n >= 5 ? 3 : 2;
    long long digits = 0;
    for (std::size_t i = 0; i < figures; ++i) {
        const auto d = digitOf(b[i]);
        if (!d || (i == 0 && *d == 0)) {
            return {};
        }
        digits = (10 * digits) + *d;
    }
    int tolerance = 2000;
    if (n >= 4) {
        const auto t = toleranceOf(b[figures + 1]);
        if (!t) {
            return {};
        }
        tolerance = *t;
    }
    if (n == 6 && !hasTcr(b[5])) {
        return {};
    }
    // Above 1 ГОм: digits x 10^power > 10^9.
    const int power = powerOf(b[figures]);
    const double ohms = static_cast<double>(digits) * std::pow(10.0, power);
    const bool above = ohms > 1e9 * (1 + 1e-12);
    const bool whiteTcr = n == 6 && b[5] == White;
    return {true, !inCalledSeries(digits, tolerance) || above || whiteTcr, above};
}

struct Expected {
    bool refused = false;
    Verdict verdict = Verdict::Likely;
    Bands likely;
};

Expected expected(const Bands& entered)
{
    const Bands reversed(entered.rbegin(), entered.rend());
    const Model e = model(entered);
    const Model r = model(reversed);
    if (!e.possible && !r.possible) {
        return {true, Verdict::Likely, {}};
    }
    if (!r.possible || entered == reversed) {
        return {false, Verdict::Likely, entered};
    }
    if (!e.possible) {
        return {false, Verdict::TurnedRound, reversed};
    }
    // A value no banded part has never ties with one that parts have.
    if (e.above != r.above) {
        return e.above ? Expected{false, Verdict::TurnedRound, reversed} : Expected{false, Verdict::Likely, entered};
    }
    if (e.doubtful == r.doubtful) {
        return {false, Verdict::CannotTell, {}};
    }
    return e.doubtful ? Expected{false, Verdict::TurnedRound, reversed} : Expected{false, Verdict::Likely, entered};
}

Bands colourBands(long long digits, int figures, int power, BandColour tolerance)
{
    Bands bands;
    long long scale = 1;
    for (int i = 1; i < figures; ++i) {
        scale *= 10;
    }
    for (; scale > 0; scale /= 10) {
        bands.push_back(static_cast<BandColour>(digits / scale % 10));
    }
    bands.push_back(power == -2 ? Silver : (power == -1 ? Gold : static_cast<BandColour>(power)));
    bands.push_back(tolerance);
    return bands;
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Checks one sequence against the rule; an empty string when it agrees.
QString disagreement(const Bands& entered)
{
    const Expected want = expected(entered);
    const auto got = readingsOf(entered);
    const QString name = text(bandNames(entered));
    if (want.refused != !got) {
        return name + (want.refused ? ": expected a refusal" : ": refused: " + text(got.message));
    }
    if (want.refused) {
        return {};
    }
    if (got->verdict != want.verdict) {
        return name + ": verdict " + QString::number(static_cast<int>(got->verdict)) + ", expected " +
               QString::number(static_cast<int>(want.verdict));
    }
    const QString line = text(verdictLine(*got, ","));
    if (want.verdict == Verdict::CannotTell) {
        const Bands reversed(entered.rbegin(), entered.rend());
        if (got->list.at(0).reading.bands != entered || got->list.at(1).reading.bands != reversed ||
            !line.startsWith("По цветам не различить: ") || !line.contains("измерить")) {
            return name + ": " + line;
        }
        return {};
    }
    if (got->list.front().reading.bands != want.likely ||
        !line.startsWith("Скорее всего: " + text(bandNames(want.likely)) + " = ")) {
        return name + ": " + line;
    }
    return {};
}

} // namespace

class TestWhichEnd : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data()
    {
        QTest::addColumn<Bands>("bands");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<Bands>("likely"); // empty when the colours cannot tell
        QTest::newRow("4,7 кОм ±5 % read from the gold end: turned round")
            << Bands{Gold, Red, Violet, Yellow} << Verdict::TurnedRound << Bands{Yellow, Violet, Red, Gold};
        QTest::newRow("4,75 кОм ±1 %: the other end, 1,15 ГОм, is above what is made")
            << Bands{Yellow, Violet, Green, Brown, Brown} << Verdict::Likely
            << Bands{Yellow, Violet, Green, Brown, Brown};
        QTest::newRow("10 кОм ±1 % or 120 Ом ±1 %: both E24 values at ±1 %")
            << Bands{Brown, Black, Black, Red, Brown} << Verdict::CannotTell << Bands{};
        QTest::newRow("the same from both ends") << Bands{Red, Red, Red} << Verdict::Likely << Bands{Red, Red, Red};
        QTest::newRow("3 bands: 200 Ом is no E6 value")
            << Bands{Brown, Black, Red} << Verdict::Likely << Bands{Brown, Black, Red};
        QTest::newRow("3 bands read from the multiplier end")
            << Bands{Red, Black, Brown} << Verdict::TurnedRound << Bands{Brown, Black, Red};
        QTest::newRow("6 bands: black is no tolerance")
            << Bands{Red, Brown, Brown, Black, Black, Brown} << Verdict::TurnedRound
            << Bands{Brown, Black, Black, Brown, Brown, Red};
        QTest::newRow("6 bands: black 250 ppm/K cannot lead")
            << Bands{Black, Brown, Red, Black, Black, Brown} << Verdict::TurnedRound
            << Bands{Brown, Black, Black, Red, Brown, Black};
        QTest::newRow("6 bands: 111 Ом is no E48 value at ±2 %")
            << Bands{Brown, Brown, Brown, Black, Red, Red} << Verdict::TurnedRound
            << Bands{Red, Red, Black, Brown, Brown, Brown};
        QTest::newRow("6 bands: a white TCR and 911 Ом off E192, both doubtful")
            << Bands{Yellow, Violet, Black, Brown, Brown, White} << Verdict::CannotTell << Bands{};
        QTest::newRow("3 bands: 12 кОм and 320 Ом, both off E6")
            << Bands{Brown, Red, Orange} << Verdict::CannotTell << Bands{};
        QTest::newRow("6 bands: 2,27 кОм off E96, or 3,11 ГОм above what is made")
            << Bands{Red, Red, Violet, Brown, Brown, Orange} << Verdict::Likely
            << Bands{Red, Red, Violet, Brown, Brown, Orange};
        QTest::newRow("6 bands: 3,11 ГОм as entered, 2,27 кОм off E96 from the other end")
            << Bands{Orange, Brown, Brown, Violet, Red, Red} << Verdict::TurnedRound
            << Bands{Red, Red, Violet, Brown, Brown, Orange};
        QTest::newRow("5 bands: 1 Ом, silver cannot be a digit")
            << Bands{Brown, Silver, Black, Black, Brown} << Verdict::TurnedRound
            << Bands{Brown, Black, Black, Silver, Brown};
    }
    void verdicts()
    {
        QFETCH(Bands, bands);
        QFETCH(Verdict, verdict);
        QFETCH(Bands, likely);
        // The row agrees with the rule as this test writes it, and the program with both.
        const Expected want = expected(bands);
        QVERIFY(!want.refused);
        QCOMPARE(want.verdict, verdict);
        QCOMPARE(want.likely, likely);
        const QString wrong = disagreement(bands);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // After the ends that lead, no reading above 1 ГОм comes before one within.
        const auto got = readingsOf(bands);
        bool aboveSeen = false;
        for (std::size_t i = verdict == Verdict::CannotTell ? 2 : 1; i < got->list.size(); ++i) {
            const bool above = got->list[i].reading.value > kLargestColourCoded;
            QVERIFY2(!aboveSeen || above, qPrintable(text(otherReadingLine(got->list[i], ","))));
            aboveSeen = aboveSeen || above;
        }
    }

    void aTurnedRoundReadingListsTheLookAlikesOfItsReverse()
    {
        const auto got = readingsOf(Bands{Gold, Red, Violet, Yellow});
        QVERIFY(got);
        QCOMPARE(got->list.front().kind, ReadingKind::Reversed);
        // Red taken for brown in the reverse: 470 Ом ±5 %.
        QVERIFY(std::ranges::any_of(got->list, [](const OtherReading& r) {
            return r.kind == ReadingKind::ReversedSwapped && r.reading.bands == Bands{Yellow, Violet, Brown, Gold};
        }));
        // Each doubtful reading says why, and comes after every reading without doubts.
        bool doubtSeen = false;
        for (const OtherReading& r : got->list) {
            const QString line = text(otherReadingLine(r, ","));
            QCOMPARE(line.contains("; маловероятно: "), r.doubts != 0);
            QVERIFY2(!doubtSeen || r.doubts != 0, qPrintable(line));
            doubtSeen = doubtSeen || r.doubts != 0;
        }
        QVERIFY(doubtSeen); // 3,7 кОм, yellow taken for orange
    }

    // What to look at on the part: the gap before the tolerance band only where there is one.
    void theCannotTellLineSaysWhatToLookAt()
    {
        const QString four = text(verdictLine(*readingsOf(Bands{Brown, Black, Black, Red, Brown}), ","));
        QVERIFY2(four.contains("первая полоса ближе к краю, перед полосой допуска промежуток шире"), qPrintable(four));
        const QString three = text(verdictLine(*readingsOf(Bands{Brown, Red, Orange}), ","));
        QVERIFY2(three.contains("первая полоса ближе к краю;") && !three.contains("допуска"), qPrintable(three));
    }

    void neitherEndIsRefused()
    {
        const auto got = readingsOf(Bands{Gold, Red, Violet, Silver});
        QVERIFY(!got);
        QVERIFY(text(got.message).startsWith("Полоса 1 (золотой)"));
    }

    // Every E24 value on four bands at ±5 %, every E48 value at ±2 % and E96
    // value at ±1 % on five, 1 Ом to 1 МОм, entered from the wrong end.
    void everySeriesValueFromTheWrongEnd_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("figures");
        QTest::addColumn<BandColour>("tolerance");
        QTest::newRow("E24 at ±5 % on 4 bands") << 0 << 2 << Gold;
        QTest::newRow("E48 at ±2 % on 5 bands") << 4 << 3 << Red;
        QTest::newRow("E96 at ±1 % on 5 bands") << 2 << 3 << Brown;
    }
    void everySeriesValueFromTheWrongEnd()
    {
        QFETCH(int, step);
        QFETCH(int, figures);
        QFETCH(BandColour, tolerance);
        const std::vector<int> values = step == 0 ? e24() : every(e192(), step);
        int decided = 0;
        int undecided = 0;
        QStringList wrong;
        // 1 Ом is 10 x 10^-1 or 100 x 10^-2; 1 МОм 10 x 10^5 or 100 x 10^4.
        const int lowest = -figures + 1;
        for (int power = lowest; power <= lowest + 6; ++power) {
            for (const int v : values) {
                if (power == lowest + 6 && v != values.front()) {
                    break;
                }
                const Bands part = colourBands(v, figures, power, tolerance);
                const Bands entered(part.rbegin(), part.rend());
                const QString why = disagreement(entered);
                if (!why.isEmpty()) {
                    wrong << why;
                }
                const auto got = readingsOf(entered);
                QVERIFY(got);
                if (got->verdict == Verdict::CannotTell) {
                    ++undecided;
                } else {
                    // Never the reading as entered: the part is the reverse.
                    QCOMPARE(got->list.front().reading.bands, part);
                    ++decided;
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 5).join('\n')));
        QCOMPARE(decided + undecided, static_cast<int>(values.size()) * 6 + 1);
        qInfo("%s: %d decided, %d cannot tell", QTest::currentDataTag(), decided, undecided);
    }
};

QTEST_APPLESS_MAIN(TestWhichEnd)
#include "test_which_end.moc"

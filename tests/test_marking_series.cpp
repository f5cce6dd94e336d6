// The preferred series E3..E192 compiled into the marking tools, derived here
// from the rule that makes them, and what the tools ask of them: membership,
// the nearest values with their deviation, the series a tolerance calls for.
#include "marking/series.h"
#include "marking/value_text.h"
#include "support/series_rule.h"

#include <QFile>
#include <QTest>

#include <cmath>
#include <vector>

using namespace quorbel::marking;

// Checks the built-in series tables against two independent sources, the rule that generates them
// and the shipped data files, and then the questions asked of them: which series hold a value,
// what lies nearest, and which series suits a tolerance. Most tests are tables of rows, and the
// declaration here lets a Series be a column in them. Resistances are given as whole milliohms or
// as text for parseValue(), and tolerances and deviations as hundredths of a percent, so 500 means
// 5%.
Q_DECLARE_METATYPE(Series)

namespace {

// Reads one number per line and multiplies it by the scale, so "4.7" with scale 10 becomes 47. If
// the file cannot be opened the result is empty, and the comparison with a filled series then
// fails.
std::vector<int> shippedFile(const QString& name, int scale)
{
    QFile file(QStringLiteral(QUORBEL_SOURCE_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    std::vector<int> values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Blank lines are skipped, among them the empty piece that split() yields after a final
        // line break; it would otherwise be read as 0.
        if (!line.trimmed().isEmpty()) {
            values.push_back(static_cast<int>(std::lround(line.trimmed().toDouble() * scale)));
        }
    }
    return values;
}

} // namespace

// The tests keep no state between them. Each pair of functions shares a name, and the one ending
// in _data supplies the rows that the other fetches.
class TestMarkingSeries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seriesFollowTheirRule_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("size");
        for (const auto& [series, size] : std::vector<std::pair<Series, int>>{{Series::E3, 3},
                                                                              {Series::E6, 6},
                                                                              {Series::E12, 12},
                                                                              {Series::E24, 24},
                                                                              {Series::E48, 48},
                                                                              {Series::E96, 96},
                                                                              {Series::E192, 192}}) {
            // The temporary std::string lives until the end of the statement, and newRow() copies
            // the name, so the pointer does not outlast its text.
            QTest::newRow(std::string(seriesName(series)).c_str()) << series << size;
        }
    }
    void seriesFollowTheirRule()
    {
        QFETCH(Series, series);
        QFETCH(int, size);
        const std::span<const int> values = seriesValues(series);
        // The size is compared first, so a missing or extra entry is reported as a count before
        // the contents are compared.
        QCOMPARE(static_cast<int>(values.size()), size);
        QCOMPARE(std::vector<int>(values.begin(), values.end()), quorbel::test::seriesByRule(series));
    }

    void seriesAgreeWithTheShippedFiles()
    {
        const std::span<const int> e12 = seriesValues(Series::E12);
        const std::span<const int> e24 = seriesValues(Series::E24);
        const std::span<const int> e48 = seriesValues(Series::E48);
        // The E12 and E24 files hold values with one decimal and the tables whole numbers, hence
        // the scale of 10. The E48 file already holds whole numbers.
        QCOMPARE(shippedFile("E12.qbx", 10), std::vector<int>(e12.begin(), e12.end()));
        QCOMPARE(shippedFile("E24.qbx", 10), std::vector<int>(e24.begin(), e24.end()));
        QCOMPARE(shippedFile("E48.qbx", 1), std::vector<int>(e48.begin(), e48.end()));
    }

    void membershipInAnyDecade_data()
    {
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<uint>("mask");
        // Builds the expected mask with one bit per series, at the position of its enum value.
        // seriesMask() has to number its bits the same way.
        const auto bits = [](std::initializer_list<Series> list) {
            unsigned mask = 0;
            for (const Series s : list) {
                mask |= 1U << static_cast<unsigned>(s);
            }
            return mask;
        };
        using enum Series;
        QTest::newRow("10 kOhm is in every series") << qint64(10'000'000) << bits({E3, E6, E12, E24, E48, E96, E192});
        QTest::newRow("4.7 kOhm, E3 to E24 and E192") << qint64(4'700'000) << bits({E3, E6, E12, E24, E192});
        QTest::newRow("0.33 Ohm, E3 to E24") << qint64(330) << bits({E6, E12, E24});
        QTest::newRow("4.75 kOhm, E96 and E192") << qint64(4'750'000) << bits({E96, E192});
        QTest::newRow("920 Ohm, the E192 exception") << qint64(920'000) << bits({E192});
        QTest::newRow("919 Ohm, in none") << qint64(919'000) << 0U;
        QTest::newRow("4.8 kOhm, in none") << qint64(4'800'000) << 0U;
        QTest::newRow("121 Ohm, E48 and up") << qint64(121'000) << bits({E48, E96, E192});
        // The listed series have at most three significant figures, so a value with four is in
        // none of them, however close it is to a member.
        QTest::newRow("4.705 kOhm, four figures") << qint64(4'705'000) << 0U;
        QTest::newRow("zero") << qint64(0) << 0U;
    }
    void membershipInAnyDecade()
    {
        QFETCH(qint64, milli);
        QFETCH(uint, mask);
        QCOMPARE(seriesMask(milliohms(milli)), mask);
    }

    void nearestValues_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("exact");
        // The neighbours are compared as finished text, value and deviation together. The
        // deviation is relative to the value asked for: from 4,8k to 4,7k it is 4.7 / 4.8 - 1 =
        // -2.08%.
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("above");
        QTest::newRow("4.8k in E24") << Series::E24 << "4,8k" << false << "4,7 кОм -2,08%"
                                     << "5,1 кОм +6,25%";
        QTest::newRow("4.7k in E24 is itself") << Series::E24 << "4,7k" << true << ""
                                               << "";
        // The upper neighbour of 9,5k is not in the same decade: after 9,1 the series goes on with
        // 10, and 10 / 9.5 - 1 is +5.26%.
        QTest::newRow("9.5k in E24 crosses the decade") << Series::E24 << "9,5k" << false << "9,1 кОм -4,21%"
                                                        << "10 кОм +5,26%";
        QTest::newRow("1.05 Ohm in E12") << Series::E12 << "1,05" << false << "1 Ом -4,76%"
                                         << "1,2 Ом +14,29%";
        QTest::newRow("4.8k in E192") << Series::E192 << "4,8k" << false << "4,75 кОм -1,04%"
                                      << "4,81 кОм +0,21%";
        QTest::newRow("990 Ohm in E192") << Series::E192 << "990" << false << "988 Ом -0,2%"
                                         << "1 кОм +1,01%";
        QTest::newRow("above 920 in E192") << Series::E192 << "925" << false << "920 Ом -0,54%"
                                           << "931 Ом +0,65%";
        // Below 0,1 Ом the neighbours carry fractions of a milliohm.
        QTest::newRow("3 mΩ in E3") << Series::E3 << "0,003" << false << "0,0022 Ом -26,67%"
                                    << "0,0047 Ом +56,67%";
        QTest::newRow("0,05 Ом in E48") << Series::E48 << "0,05" << false << "0,0487 Ом -2,6%"
                                        << "0,0511 Ом +2,2%";
        QTest::newRow("0,099 Ом in E48") << Series::E48 << "0,099" << false << "0,0953 Ом -3,74%"
                                         << "0,1 Ом +1,01%";
        QTest::newRow("0,0487 Ом is itself in E48") << Series::E48 << "0,0487" << true << ""
                                                    << "";
        QTest::newRow("the upper neighbour 1 ТОм is kept") << Series::E48 << "0,99T" << false << "953 ГОм -3,74%"
                                                           << "1 ТОм +1,01%";
        // A double holds neither this value nor its distance from 910 ГОм.
        QTest::newRow("a micro-ohm above 910 ГОм")
            << Series::E24 << "910000000000,000001" << false << "910 ГОм -0,00000000000000011%"
            << "1 ТОм +9,89%";
        // A deviation below 0,005 % keeps its sign and two significant figures.
        QTest::newRow("just below 68 кОм") << Series::E24 << "67998,1" << false << "62 кОм -8,82%"
                                           << "68 кОм +0,0028%";
        QTest::newRow("just above 68 кОм") << Series::E24 << "68001,9" << false << "68 кОм -0,0028%"
                                           << "75 кОм +10,29%";
    }
    void nearestValues()
    {
        QFETCH(Series, series);
        QFETCH(QString, value);
        QFETCH(bool, exact);
        QFETCH(QString, below);
        QFETCH(QString, above);
        const auto asked = parseValue(value.toStdString());
        // The parser's own message is shown on failure, so a badly written row is not mistaken for
        // a fault in the search.
        QVERIFY2(asked, asked.message.c_str());
        const auto found = nearest(series, *asked);
        QVERIFY(found);
        QCOMPARE(found->exact, exact);
        // A missing neighbour becomes an empty string, which is what the exact rows expect on both
        // sides. The comma is passed in, so the result does not depend on the system locale.
        const auto text = [&](const std::optional<NearValue>& v) {
            return v ? QString::fromStdString(valueLine(v->value, ",") + " " + deviationText(*asked, v->value, ","))
                     : QString();
        };
        QCOMPARE(text(found->below), below);
        QCOMPARE(text(found->above), above);
    }

    void zeroHasNoNearestValue()
    {
        // A default Ohms is zero. Deviations are relative to the value asked for, so zero has
        // none, and the call has to fail with a message rather than return a neighbour.
        const auto found = nearest(Series::E24, Ohms{});
        QVERIFY(!found);
        QVERIFY(!found.message.empty());
    }

    void deviationsAreRoundedHalfAwayFromZero()
    {
        // 1 Ω to 1,00005 Ω is +0,005 %: rounds to +0,01 %, and back to -0,01 %.
        QCOMPARE(QString::fromStdString(deviationText(1, ",")), "+0,01%");
        // The integer form takes hundredths of a percent: -150 is -1.50%, written without the
        // trailing zero. Zero has no sign.
        QCOMPARE(QString::fromStdString(deviationText(-150, ".")), "-1.5%");
        QCOMPARE(QString::fromStdString(deviationText(0, ",")), "0%");
        const auto up = nearest(Series::E3, milliohms(2'000'000)); // 2 kΩ: 2,2 kΩ is +10 % exactly
        QCOMPARE(up->above->deviationHundredths, 1000);
        // The exact figure is -2666.67 hundredths, so -2667 is expected; cutting off the fraction
        // would give -2666.
        const auto third = nearest(Series::E3, milliohms(3'000'000)); // 2,2/3 - 1 = -26,666..%
        QCOMPARE(third->below->deviationHundredths, -2667);
    }

    void toleranceCallsForASeries_data()
    {
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<bool>("preferred");
        QTest::newRow("20 %: E6 value") << 2000 << qint64(4'700'000) << true;
        QTest::newRow("20 %: E12 value not in E6") << 2000 << qint64(3'900'000) << false;
        QTest::newRow("10 %: E12") << 1000 << qint64(3'900'000) << true;
        QTest::newRow("5 %: E24") << 500 << qint64(5'100'000) << true;
        QTest::newRow("5 %: E48 value not in E24") << 500 << qint64(4'870'000) << false;
        QTest::newRow("2 %: E48") << 200 << qint64(4'870'000) << true;
        // The 2% tolerance asks for E48 alone, and 4,7 кОм is not in it, although it is a common
        // E24 value. The 1% rows below are more generous.
        QTest::newRow("2 %: E24 value not in E48") << 200 << qint64(4'700'000) << false;
        QTest::newRow("1 %: E96") << 100 << qint64(4'750'000) << true;
        // 120 Ohm is not in E96, which has 118 and 121 there, yet at 1% an E24 value counts as
        // well. The next row shows that the allowance does not reach values found only in E192.
        QTest::newRow("1 %: E24 values are sold too") << 100 << qint64(120'000) << true;
        QTest::newRow("1 %: E192 only") << 100 << qint64(4'810'000) << false;
        QTest::newRow("0,5 %: E192") << 50 << qint64(4'810'000) << true;
        QTest::newRow("0,1 %: E192") << 10 << qint64(920'000) << true;
        // The E24 allowance ends below 1%: 3,3 кОм is not in E192 and so is not preferred at 0,1%.
        QTest::newRow("0,1 %: E24 value not in E192") << 10 << qint64(3'300'000) << false;
    }
    void toleranceCallsForASeries()
    {
        QFETCH(int, hundredths);
        QFETCH(qint64, milli);
        QFETCH(bool, preferred);
        QCOMPARE(isPreferred(milliohms(milli), Tolerance{hundredths}), preferred);
    }

    void seriesNames()
    {
        QCOMPARE(parseSeriesName("E24"), std::optional<Series>(Series::E24));
        QCOMPARE(parseSeriesName("e192"), std::optional<Series>(Series::E192));
        // The first letter here is the Cyrillic one, which looks the same but has a different
        // code, as a user with a Russian keyboard layout would type it. Small letters are accepted
        // too.
        QCOMPARE(parseSeriesName("Е12"), std::optional<Series>(Series::E12)); // Cyrillic Е
        QCOMPARE(parseSeriesName("E25"), std::nullopt);
        // The letter is required: a bare number is not read as a series name, and the empty string
        // gives no series either.
        QCOMPARE(parseSeriesName("24"), std::nullopt);
        QCOMPARE(parseSeriesName(""), std::nullopt);
    }
};

// No application object is created, as these tests use neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestMarkingSeries)
#include "test_marking_series.moc"

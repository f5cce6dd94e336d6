// The shipped series files against the series computed from their rule, and
// the checks against those files for every two- and three-digit value.
#include "series/prover.h"
#include "support/recording_view.h"
#include "support/series_texts.h"

#include <QFile>
#include <QTest>

#include <cmath>
#include <map>
#include <vector>

using namespace quorbel;
using namespace quorbel::test;

namespace {

// E24 in tenths: 10^(i/24) rounded to two significant digits, except for the
// eight values the standard keeps from before the rule.
std::vector<int> e24Tenths()
{
    const std::map<int, int> kKept{{26, 27}, {29, 30}, {32, 33}, {35, 36}, {38, 39}, {42, 43}, {46, 47}, {83, 82}};
    std::vector<int> series;
    int kept = 0;
    for (int i = 0; i < 24; ++i) {
        int value = static_cast<int>(std::lround(10.0 * std::pow(10.0, i / 24.0)));
        if (const auto found = kKept.find(value); found != kKept.end()) {
            value = found->second;
            ++kept;
        }
        series.push_back(value);
    }
    if (kept != static_cast<int>(kKept.size())) {
        return {}; // the rule no longer gives the values the exceptions replace
    }
    return series;
}

// E12 is every second value of E24.
std::vector<int> e12Tenths()
{
    std::vector<int> series;
    const std::vector<int> e24 = e24Tenths();
    for (std::size_t i = 0; i < e24.size(); i += 2) {
        series.push_back(e24[i]);
    }
    return series;
}

// E48: 10^(i/48) rounded to three significant digits, without exceptions.
std::vector<int> e48()
{
    std::vector<int> series;
    series.reserve(48);
    for (int i = 0; i < 48; ++i) {
        series.push_back(static_cast<int>(std::lround(100.0 * std::pow(10.0, i / 48.0))));
    }
    return series;
}

std::vector<int> seriesOf(const QString& name)
{
    if (name == "E12") {
        return e12Tenths();
    }
    return name == "E24" ? e24Tenths() : e48();
}

QString sourceData(const QString& fileName)
{
    return QStringLiteral(QUORBEL_SOURCE_DATA "/") + fileName;
}

} // namespace

class TestSeriesData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filesHoldTheSeries_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QByteArray>("text");

        for (const QString series : {"E12", "E24"}) {
            QByteArray text;
            for (const int tenths : seriesOf(series)) {
                text += QByteArray::number(tenths / 10) + '.' + QByteArray::number(tenths % 10) + "\r\n";
            }
            QTest::newRow(qPrintable(series)) << series << text;
        }
        QByteArray text;
        for (const int value : e48()) {
            text += QByteArray::number(value) + "\r\n";
        }
        QTest::newRow("E48") << QString("E48") << text;
    }

    void filesHoldTheSeries()
    {
        QFETCH(QString, series);
        QFETCH(QByteArray, text);

        QVERIFY(!text.isEmpty());
        QFile file(sourceData(series + ".qbx"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QCOMPARE(file.readAll(), text);
    }

    // Every digit combination, found exactly when the computed series holds
    // it, and found by reading no further than its own line.
    void everyValueByItsDigits_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QList<int>>("digits");
        QTest::addColumn<int>("line"); // 1-based line of the value, 0 if not in the series

        const auto lineOf = [](const std::vector<int>& values, int value) {
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (values[i] == value) {
                    return static_cast<int>(i) + 1;
                }
            }
            return 0;
        };
        for (const QString series : {"E12", "E24"}) {
            const std::vector<int> values = seriesOf(series);
            for (int d1 = 0; d1 <= 9; ++d1) {
                for (int d2 = 0; d2 <= 9; ++d2) {
                    QTest::addRow("%s %d %d", qPrintable(series), d1, d2)
                        << series << QList<int>{d1, d2} << lineOf(values, 10 * d1 + d2);
                }
            }
        }
        const std::vector<int> values = e48();
        for (int d1 = 0; d1 <= 9; ++d1) {
            for (int d2 = 0; d2 <= 9; ++d2) {
                for (int d3 = 0; d3 <= 9; ++d3) {
                    QTest::addRow("E48 %d %d %d", d1, d2, d3)
                        << QString("E48") << QList<int>{d1, d2, d3} << lineOf(values, 100 * d1 + 10 * d2 + d3);
                }
            }
        }
    }

    void everyValueByItsDigits()
    {
        QFETCH(QString, series);
        QFETCH(QList<int>, digits);
        QFETCH(int, line);

        RecordingView view;
        series::prover checks(view, QUORBEL_SOURCE_DATA);
        runCheck(checks, series, digits);

        const int size = static_cast<int>(seriesOf(series).size());
        if (line > 0) {
            QCOMPARE(QString::fromStdString(view.warning), matchText(series));
            QCOMPARE(view.warningColor.stored(), series::kVerdictGreen.stored());
            QCOMPARE(checks.linesRead(), line);
        } else {
            QCOMPARE(QString::fromStdString(view.warning), mismatchText(series));
            QCOMPARE(view.warningColor.stored(), series::kVerdictDarkRed.stored());
            QCOMPARE(checks.linesRead(), size);
        }
    }
};

QTEST_APPLESS_MAIN(TestSeriesData)
#include "test_series_data.moc"

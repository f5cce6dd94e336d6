// Numbers written as text: the deviations, network values and table numbers
// that the marking core writes from doubles and from exact amounts, to the
// byte, with either decimal separator.
#include "marking/command_line_rules.h"
#include "marking/network.h"
#include "marking/series.h"

#include <QTest>

using namespace quorbel::marking;

class TestNumberText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A network's or a pair's deviation: hundredths of a per cent when it
    // has any, else the double to two significant figures, as printf rounds
    // its exact value, with its sign.
    void deviationsOfNetworks_data()
    {
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<double>("deviation");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("hundredths") << qint64(-208) << -0.0208 << false << ',' << "-2,08%";
        QTest::newRow("hundredths, a point") << qint64(1670) << 0.167 << false << '.' << "+16.7%";
        QTest::newRow("exact") << qint64(0) << 1e-9 << true << ',' << "0%";
        QTest::newRow("none at all") << qint64(0) << 0.0 << false << ',' << "0%";
        QTest::newRow("below 0,005 %") << qint64(0) << -2.84e-5 << false << ',' << "-0,0028%";
        QTest::newRow("a trailing zero dropped") << qint64(0) << 4.0e-7 << false << ',' << "+0,00004%";
        QTest::newRow("rounded up to the next decade") << qint64(0) << 9.996e-5 << false << ',' << "+0,01%";
        QTest::newRow("a decimal half below it in binary") << qint64(0) << 1.45e-7 << false << ',' << "+0,000014%";
        QTest::newRow("a point") << qint64(0) << 3.3e-5 << false << '.' << "+0.0033%";
        QTest::newRow("as small as a double's step") << qint64(0) << -1.234e-15 << false << '.' << "-0.00000000000012%";
    }
    void deviationsOfNetworks()
    {
        QFETCH(qint64, hundredths);
        QFETCH(double, deviation);
        QFETCH(bool, exact);
        QFETCH(char, separator);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(deviationText(hundredths, deviation, exact, std::string(1, separator))), text);
    }

    // A network's value: its micro-ohms when it is a whole number of them,
    // else five significant figures, except below 0,1 Ом, where five
    // figures would be finer than a micro-ohm.
    void valuesOfNetworks_data()
    {
        QTest::addColumn<double>("ohms");
        QTest::addColumn<qint64>("rounded");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("value");
        QTest::newRow("whole micro-ohms") << 767.44186 << qint64(767'441'860) << true << "767,44186 Ом";
        QTest::newRow("five figures") << 3300.0 / 4.3 << qint64(767'441'860) << false << "767,44 Ом";
        QTest::newRow("rounded up to a new decade") << 999.996 << qint64(999'996'000) << false << "1 кОм";
        QTest::newRow("megaohms") << 123'456'789.123 << qint64(123'456'789'123'000) << false << "123,46 МОм";
        QTest::newRow("below 0,1 Ом") << 0.0123456789 << qint64(12'346) << false << "0,012346 Ом";
        QTest::newRow("just below 0,1 Ом") << 0.09999996 << qint64(100'000) << false << "0,1 Ом";
    }
    void valuesOfNetworks()
    {
        QFETCH(double, ohms);
        QFETCH(qint64, rounded);
        QFETCH(bool, whole);
        QFETCH(QString, value);
        Combination c;
        c.network.part = Ohms::fromMicro(1'000'000'000);
        c.parts = 1;
        c.ohms = ohms;
        c.rounded = Ohms::fromMicro(rounded);
        c.whole = whole;
        c.deviationHundredths = 100;
        QCOMPARE(QString::fromStdString(combinationLine(c, ",")), "1 резистор: 1 кОм = " + value + " +1%");
    }

    // The deviation column of the command line's tables: six significant
    // figures with a point, no exponent, "0" only for none at all.
    void deviationsForTables_data()
    {
        QTest::addColumn<double>("deviation");
        QTest::addColumn<QString>("text");
        QTest::newRow("six figures") << -0.0208333333 << "-2.08333";
        QTest::newRow("below a per cent") << -3.50467e-5 << "-0.00350467";
        QTest::newRow("trailing zeros dropped") << 3.5e-5 << "0.0035";
        QTest::newRow("the whole value") << 1.0 << "100";
        QTest::newRow("tiny, no exponent") << 1e-20 << "0.000000000000000001";
        QTest::newRow("none") << 0.0 << "0";
    }
    void deviationsForTables()
    {
        QFETCH(double, deviation);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(plainDeviation(deviation)), text);
    }

    // The nearest series values' deviation below 0,005 %: two significant
    // figures of the exact ratio, a zero after the first one dropped.
    void smallDeviationsOfSeriesValues()
    {
        const Ohms asked = Ohms::fromMicro(1'000'000'000);
        QCOMPARE(deviationText(asked, Ohms::fromMicro(1'000'000'995), ","), "+0,0001%");
        QCOMPARE(deviationText(asked, Ohms::fromMicro(999'999'972), "."), "-0.0000028%");
    }
};

QTEST_APPLESS_MAIN(TestNumberText)
#include "test_number_text.moc"

// Numbers written as text: the one writer of exact decimals and the one of
// doubles, and the deviations, network values and table numbers written
// through them, to the byte, with either decimal separator.
#include "marking/command_line_rules.h"
#include "marking/decimal.h"
#include "marking/network.h"
#include "marking/series.h"

#include <QTest>

#include <limits>

using namespace quorbel::marking;

namespace {

NumberStyle styleOf(const QString& separator, bool plus, std::string& bytes)
{
    bytes = separator.toStdString();
    return {bytes, plus};
}

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // value x 10^exponent as it is, however many places: a minus for a
    // negative value, a plus only when asked for, none for zero.
    void exactDecimals_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole ohms") << qint64(4'700'000) << -3 << "." << false << "4700";
        QTest::newRow("fraction of an ohm") << qint64(470) << -3 << "." << false << "0.47";
        QTest::newRow("milliohms") << qint64(10) << -3 << "." << false << "0.01";
        QTest::newRow("zero") << qint64(0) << -3 << "." << false << "0";
        QTest::newRow("the largest value")
            << qint64(999'999'999'999'999'999) << -3 << "." << false << "999999999999999.999";
        QTest::newRow("negative") << qint64(-208) << -2 << "." << false << "-2.08";
        QTest::newRow("one decimal left") << qint64(1670) << -2 << "." << false << "16.7";
        QTest::newRow("the smallest 64-bit number")
            << std::numeric_limits<qint64>::min() << -2 << "." << false << "-92233720368547758.08";
        QTest::newRow("a decimal comma") << qint64(47) << -1 << "," << false << "4,7";
        QTest::newRow("a separator of two bytes") << qint64(-47) << -1 << "٫" << false << "-4٫7";
        QTest::newRow("zeros after a whole value") << qint64(47) << 3 << "," << false << "47000";
        QTest::newRow("plus") << qint64(1) << -2 << "," << true << "+0,01";
        QTest::newRow("plus, negative") << qint64(-150) << -2 << "," << true << "-1,5";
        QTest::newRow("plus, zero") << qint64(0) << -2 << "," << true << "0";
    }
    void exactDecimals()
    {
        QFETCH(qint64, value);
        QFETCH(int, exponent);
        QFETCH(QString, separator);
        QFETCH(bool, plus);
        QFETCH(QString, text);
        std::string bytes;
        QCOMPARE(QString::fromStdString(decimalText(value, exponent, styleOf(separator, plus, bytes))), text);
    }

    // Digits of any length, as exact amounts carry them past 64 bits; zeros
    // around them change nothing, and zero is never negative.
    void exactDigits_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("text");
        QTest::newRow("past 64 bits") << "123456789012345678901234567890" << -29 << false
                                      << "1,2345678901234567890123456789";
        QTest::newRow("leading and trailing zeros") << "000470000" << -6 << false << "0,47";
        QTest::newRow("zero with places") << "000" << -5 << false << "0";
        QTest::newRow("negative zero") << "0" << 3 << true << "0";
        QTest::newRow("negative, zeros after the separator") << "35" << -4 << true << "-0,0035";
    }
    void exactDigits()
    {
        QFETCH(QString, digits);
        QFETCH(int, exponent);
        QFETCH(bool, negative);
        QFETCH(QString, text);
        const Decimal amount{digits.toStdString(), exponent};
        QCOMPARE(QString::fromStdString(decimalText(amount, {",", false}, negative)), text);
    }

    // A double to `figures` significant figures, as printf rounds its exact
    // binary value (a tie to the even figure), then written as above.
    void doubles_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("figures");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 4700.0 << 6 << false << "4700";
        QTest::newRow("a third's two") << 2.0 / 3 << 6 << false << "0.666667";
        QTest::newRow("negative") << -0.0208333333 << 6 << false << "-0.0208333";
        QTest::newRow("an exact tie goes to even") << 0.125 << 2 << false << "0.12";
        QTest::newRow("0,15 lies below its tie") << 0.15 << 1 << false << "0.1";
        QTest::newRow("2,5 to one figure") << 2.5 << 1 << false << "2";
        QTest::newRow("large, no exponent") << 1e21 << 3 << false << "1000000000000000000000";
        QTest::newRow("small, no exponent") << 1.5e-20 << 2 << false << "0.000000000000000000015";
        QTest::newRow("no figures count as one") << 0.47 << 0 << false << "0.5";
        QTest::newRow("at most 30 figures") << 0.1 << 40 << false << "0.100000000000000005551115123126";
        QTest::newRow("plus") << 4.0e-5 << 2 << true << "+0.00004";
        QTest::newRow("plus, negative") << -2.84e-3 << 2 << true << "-0.0028";
        QTest::newRow("negative zero") << -0.0 << 6 << true << "0";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 6 << false << "0";
        QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << 6 << false << "0";
    }
    void doubles()
    {
        QFETCH(double, amount);
        QFETCH(int, figures);
        QFETCH(bool, plus);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(doubleText(amount, figures, {".", plus})), text);
    }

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

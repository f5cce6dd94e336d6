// Values as the marking tools read and write them: the value text the user
// types, the answer's way of writing a value, tolerance ranges, RKM codes and
// colour names.
#include "marking/colour_code.h"
#include "marking/ohms.h"
#include "marking/rkm.h"
#include "marking/value_text.h"
#include "reading/answer.h"

#include <QSet>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdio>

using namespace quorbel::marking;

namespace {

// The answer as a 32-bit float makes it: the value computed in double and
// rounded to float, divided down to its unit in double and rounded again.
struct FloatAnswer {
    // Counted in the unit stored beside it, so 4,7 stands for 4700 ohms when the unit is кОм.
    float number = 0;
    // Refers to a string literal, so copies of the struct can be passed around without owning the
    // text.
    std::string_view unit;
};
FloatAnswer floatAnswer(int digits, int exponent)
{
    // The product is still a double here; the cast is the first rounding to float. For digits 81
    // and exponent 8 the nearest float to 8 100 000 000 is 8 099 999 744, and that error is
    // carried into the division below.
    FloatAnswer answer{static_cast<float>(std::pow(10.0, exponent) * digits), "Ом"};
    // Tested in this order, each on the value as the tests before left it.
    const std::array<std::pair<double, std::string_view>, 3> units{{{1e9, "ГОм"}, {1e6, "МОм"}, {1e3, "кОм"}}};
    for (const auto& [threshold, unit] : units) {
        // The comparison is strict, so a value equal to a threshold stays in the smaller unit:
        // digits 10 with exponent 2 give 1000 Ом, not 1 кОм. For the values used here at most one
        // division happens, since what remains after it is no more than 1000.
        if (answer.number > static_cast<float>(threshold)) {
            answer = {static_cast<float>(static_cast<double>(answer.number) / threshold), unit};
        }
    }
    return answer;
}

// A float written with `figures` significant digits, no exponent (the values
// lie between 0,1 and 1000), trailing zeros dropped, and the unit.
std::string written(FloatAnswer answer, int figures, std::string_view separator)
{
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*g", figures, static_cast<double>(answer.number));
    std::string text(buffer.data());
    // snprintf writes a point in the C locale, which is what this search relies on. Whole numbers
    // such as 470 have no point and pass unchanged.
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text + " " + std::string(answer.unit);
}

} // namespace

// Qt Test pairs a slot with its table by name: X_data fills the rows and X runs once for each row,
// wherever the two stand in the class. QFETCH needs the column name and type exactly as addColumn
// declared them, so a change to one must be made to the other.
class TestValueText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valueTextsAreRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("milli");
        // Expected values are whole milliohms: 4,7 к is 4700 ohms, hence 4'700'000. Many rows
        // differ only in Latin or Cyrillic letters that look alike, such as 4.7k and 4,7к, so
        // retyping a row in the other alphabet silently loses a case.
        const QList<std::pair<const char*, qint64>> cases{
            {"4,7к", 4'700'000},
            {"4.7k", 4'700'000},
            {"4k7", 4'700'000},
            {"4К7", 4'700'000},
            {"4700", 4'700'000},
            {"4,7 кОм", 4'700'000},
            {"4.7M", 4'700'000'000},
            {"0R47", 470},
            {"R47", 470},
            {"1G0", 1'000'000'000'000},
            {"4,7кОм", 4'700'000},
            {"  4,7  к  ", 4'700'000},
            {"4700 Ом", 4'700'000},
            {"4700Ом", 4'700'000},
            {"47R", 47'000},
            {"2,2 МОм", 2'200'000'000},
            {"2М2", 2'200'000'000},
            {"1 ГОм", 1'000'000'000'000},
            {"1T", 1'000'000'000'000'000},
            {"0,5Т", 500'000'000'000'000},
            {"10 ohm", 10'000},
            {"0,001", 1},
            {"0", 0},
            {"000,50", 500},
            {"4.7 kOhm", 4'700'000},
            {"4,7 Г", 4'700'000'000'000},
            {"4,7\u00A0кОм", 4'700'000},
            {"100r", 100'000},
            {"1,2 ком", 1'200'000},
        };
        for (const auto& [text, milli] : cases) {
            QTest::newRow(text) << QString::fromUtf8(text) << milli;
        }
    }
    void valueTextsAreRead()
    {
        QFETCH(QString, text);
        QFETCH(qint64, milli);
        const auto value = parseValue(text.toStdString());
        // A failed QVERIFY2 leaves the function, so the comparison below dereferences the result
        // only when there is a value; the parser's own message explains the failure.
        QVERIFY2(value, value.message.c_str());
        // The comparison is in micro-ohms, the parser's resolution: 4'700'000 milliohms become
        // 4'700'000'000. The largest value, 1 ТОм, is 10^18 micro-ohms and still fits in qint64.
        QCOMPARE(value->micro, milliohms(milli).micro);
    }

    // The second column is a fragment that the refusal has to contain, not the whole message. Rows
    // fall into groups by reason: nothing entered, not a number, out of range, too long.
    void otherTextsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        const QString expected = "ожидается число";
        QTest::newRow("empty") << ""
                               << "Номинал не задан";
        QTest::newRow("blanks only") << "   "
                                     << "Номинал не задан";
        QTest::newRow("a word") << "много"
                                << "«много»";
        QTest::newRow("negative") << "-4,7k"
                                  << "«-4,7k»";
        QTest::newRow("two decimal marks") << "4,7,1" << expected;
        QTest::newRow("mark and letter") << "4,7k7" << expected;
        QTest::newRow("two letters") << "4k7k" << expected;
        // Case matters for this letter though not for others: 4.7M is read as mega and 100r as
        // ohms, but a small m, Latin or Cyrillic, is refused rather than guessed.
        QTest::newRow("lower-case m is milli or mega") << "4.7m" << expected;
        QTest::newRow("milliohm word") << "4,7 мОм" << expected;
        QTest::newRow("unit word after RKM") << "4k7 Ом" << expected;
        // Blanks are accepted around the number and before the unit, as valueTextsAreRead shows,
        // but not between figures. The next row asks the same of the no-break space, which is
        // accepted before кОм.
        QTest::newRow("a blank inside the number") << "4 7" << expected;
        QTest::newRow("a no-break blank inside the number") << "4\u00A0700" << expected;
        QTest::newRow("separator without figures") << "4," << expected;
        QTest::newRow("letter alone") << "k" << expected;
        // A value read but out of range says so.
        const QString range = "номиналы — от 0,001 Ом до 1 ТОм (и 0 Ом у перемычки).";
        QTest::newRow("below a milliohm") << "0,0005"
                                          << "«0,0005» не подходит: он меньше 0,001 Ом, а " + range;
        // This is 0,4 micro-ohm, which would round to 0, and 0 is itself a permitted value. The
        // row makes sure that a non-zero entry is not turned into a jumper.
        QTest::newRow("rounds to zero, but is not zero") << "0,0000004"
                                                         << "не подходит: он меньше 0,001 Ом";
        QTest::newRow("too large") << "1000T"
                                   << "«1000T» не подходит: он больше 1 ТОм, а " + range;
        // 1,5 ТОм is 1,5·10^18 micro-ohms, which a qint64 can hold, so it is the limit itself that
        // must refuse it. The 1000T row above is 10^21 and would not fit at all.
        QTest::newRow("above 1 ТОм") << "1,5Т"
                                     << "не подходит: он больше 1 ТОм";
        // Half a micro-ohm above the limit rounds up to 10^18 + 1 and is refused. Its counterpart
        // in scriptNumbersAreRead_data ends in 4 instead of 5, rounds down to 10^18 and is
        // accepted.
        QTest::newRow("just above 1 ТОм") << "1000000000000,0000005"
                                          << "не подходит: он больше 1 ТОм";
        QTest::newRow("an exponent too large") << "1e13"
                                               << "не подходит: он больше 1 ТОм";
        // The exponent alone is far beyond what scaling in 64 bits could follow, yet the answer
        // has to be the ordinary out-of-range message.
        QTest::newRow("an exponent past every bound") << "1e999999"
                                                      << "не подходит: он больше 1 ТОм";
        QTest::newRow("an exponent too small") << "1E-4"
                                               << "не подходит: он меньше 0,001 Ом";
        QTest::newRow("an exponent without figures") << "4.7e" << expected;
        QTest::newRow("an exponent alone") << "e3" << expected;
        QTest::newRow("an exponent after an RKM letter") << "4k7e3" << expected;
        QTest::newRow("a unit letter after an exponent") << "4.7e3k" << expected;
        // The middle letter is Cyrillic and looks the same as the Latin e of 4.7e3, which is read
        // as 4700 ohms. Retyped in Latin, this row would become a valid number and fail.
        QTest::newRow("a Cyrillic е is no exponent") << "4.7е3" << expected;
        QTest::newRow("too long") << QString(100, '1') << "слишком длинный";
        // The QString column cannot hold a raw byte, so 0xFF travels as the character U+00FF and
        // is turned back by toLatin1 in the test. The test recognises the row by this exact tag:
        // rename it in one place only and the text is sent as valid UTF-8 instead.
        QTest::newRow("not UTF-8 quoted safely") << QString::fromLatin1("4\xff") << "«4";
    }
    // What scripts send: an exponent as printf %g and awk write it, and more
    // figures than a value needs, rounded to the micro-ohm.
    void scriptNumbersAreRead_data()
    {
        QTest::addColumn<QString>("text");
        // Micro-ohms rather than the milliohms of the other tables, because these rows check the
        // rounding of the last micro-ohm.
        QTest::addColumn<qint64>("micro");
        QTest::newRow("4.7e3") << "4.7e3" << qint64(4'700'000'000);
        QTest::newRow("printf %g of a large number") << "3.0862e+06" << qint64(3'086'200'000'000);
        QTest::newRow("a negative exponent, upper case") << "1E-1" << qint64(100'000);
        QTest::newRow("a comma and the unit word") << "4,7E3 Ом" << qint64(4'700'000'000);
        QTest::newRow("zero with an exponent") << "0e5" << qint64(0);
        QTest::newRow("13 figures, whole micro-ohms") << "1003491.653917" << qint64(1'003'491'653'917);
        QTest::newRow("15 figures, rounded down") << "1,23456789012345k" << qint64(1'234'567'890);
        // This is 1234,5 micro-ohms. Rounding half to even would give 1234, so the expected 1235
        // pins down rounding half up.
        QTest::newRow("half a micro-ohm rounds up") << "0,0012345" << qint64(1'235);
        QTest::newRow("under half rounds down") << "0,0012344999" << qint64(1'234);
        // 999,5 micro-ohms become 1000, exactly the smallest value allowed, so the lower limit is
        // applied to the rounded number and not to the text as typed.
        QTest::newRow("rounded up to the smallest value") << "0.0009995" << qint64(1'000);
        QTest::newRow("rounded down to the largest value")
            << "1000000000000.0000004" << qint64(1'000'000'000'000'000'000);
        QTest::newRow("a float's full precision") << "4700.000000000001" << qint64(4'700'000'000);
        // The figures past the micro-ohm must neither overflow nor change the result of 4,7 ohms.
        // Length alone is refused only for longer texts, such as the 100 figures in
        // otherTextsAreRefused_data.
        QTest::newRow("64 bytes of figures")
            << "4.70000000000000000000000000000000000000000000000000000000000001" << qint64(4'700'000);
    }
    void scriptNumbersAreRead()
    {
        QFETCH(QString, text);
        QFETCH(qint64, micro);
        const auto value = parseValue(text.toStdString());
        QVERIFY2(value, value.message.c_str());
        QCOMPARE(value->micro, micro);
    }

    void otherTextsAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, says);
        // Latin-1 rows carry a byte that is no UTF-8.
        const std::string bytes = QTest::currentDataTag() == QByteArray("not UTF-8 quoted safely")
                                      ? text.toLatin1().toStdString()
                                      : text.toStdString();
        const auto value = parseValue(bytes);
        QVERIFY(!value);
        const QString message = QString::fromStdString(value.message);
        QVERIFY2(message.contains(says), qPrintable(message));
        // fromStdString decodes UTF-8 and puts the replacement character where bytes are invalid.
        // Its absence shows that the message is well-formed even when it quotes a broken input.
        QVERIFY2(!message.contains(QChar::ReplacementCharacter), qPrintable(message));
    }

    // The main window's answer is a 32-bit float written with 7 significant
    // digits, except where the float's rounding shows in the 7th digit
    // (8,099999 ГОм for 8,1): there it is the exact value. A window value has
    // three significant digits at most, so the float written with six is that
    // exact value. The marking writer is the answer's, for every value a window
    // reading can have, in both separators.
    void valuesAreWrittenAsTheAnswerWritesThem()
    {
        int checked = 0;
        for (int digits = 10; digits <= 999; ++digits) {
            // With two or three digits these exponents span 0,1 Ом (10 and -2) to 999 ГОм (999 and
            // 9).
            for (int exponent = -2; exponent <= 9; ++exponent) {
                for (const char* separator : {",", "."}) {
                    const FloatAnswer single = floatAnswer(digits, exponent);
                    const std::string exact = written(single, 6, separator);
                    const std::string seven = written(single, 7, separator);
                    if (seven != exact) {
                        QCOMPARE(single.unit, std::string_view("ГОм")); // the float's error shows there only
                    }
                    // fromDigits is dereferenced unchecked, so each pair of the loops has to be a
                    // representable value. valueText must keep 1000 Ом as it is, following the
                    // strict threshold in floatAnswer, whereas valueLine writes the same value as
                    // 1 кОм.
                    const ValueText text = valueText(*fromDigits(digits, exponent), separator);
                    const quorbel::reading::NominalText window =
                        quorbel::reading::nominalText(digits, exponent, separator);
                    const std::string line = text.number + " " + std::string(text.unit);
                    const std::string answered = window.number + " " + std::string(window.unit);
                    // Both writers are held to the six-digit text, so they cannot drift apart
                    // together. The seven-digit text is printed only to help explain a failure.
                    if (line != exact || answered != exact) {
                        QFAIL(qPrintable(QString("%1e%2: %3, the answer says %4, the float says %5")
                                             .arg(digits)
                                             .arg(exponent)
                                             .arg(QString::fromStdString(line), QString::fromStdString(answered),
                                                  QString::fromStdString(seven))));
                    }
                    ++checked;
                }
            }
        }
        // 990 digit values times 12 exponents times 2 separators; the count must be updated
        // together with the loop bounds.
        QCOMPARE(checked, 23'760);
        QCOMPARE(valueLine(milliohms(10), ","), "0,01 Ом"); // pink
        QCOMPARE(valueLine(milliohms(4'700'000), "."), "4.7 кОм");
        QCOMPARE(valueLine(Ohms{}, ","), "0 Ом");
    }

    // Everywhere but the main window's answer line a value takes the unit that
    // gives it one to three figures before the separator; below 1 Ом it stays
    // in ohms, as parts are marked.
    void resistancesTakeTheUnitOfOneToThreeFigures_data()
    {
        QTest::addColumn<qint64>("micro");
        QTest::addColumn<QString>("text");
        // Micro-ohms, in pairs on either side of a unit change: 999'999'999 is still in ohms and
        // 1'000'000'000 is the first value in кОм. No figure may be rounded away, or 999,999999
        // would appear as 1000.
        const QList<std::pair<qint64, const char*>> cases{
            {0, "0 Ом"},
            {1'000, "0,001 Ом"},
            {470'000, "0,47 Ом"},
            {999'999'999, "999,999999 Ом"},
            {1'000'000'000, "1 кОм"},
            {1'000'000'001, "1,000000001 кОм"},
            {999'999'999'999, "999,999999999 кОм"},
            {1'000'000'000'000, "1 МОм"},
            {999'000'000'000'000, "999 МОм"},
            {1'000'000'000'000'000, "1 ГОм"},
            {999'999'999'999'999'999, "999,999999999999999 ГОм"},
            {1'000'000'000'000'000'000, "1 ТОм"},
        };
        for (const auto& [micro, text] : cases) {
            QTest::newRow(text) << micro << QString::fromUtf8(text);
        }
    }
    void resistancesTakeTheUnitOfOneToThreeFigures()
    {
        QFETCH(qint64, micro);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(valueLine(Ohms::fromMicro(micro), ",")), text);
        QCOMPARE(QString::fromStdString(valueLine(Ohms::fromMicro(micro), ".")), QString(text).replace(',', '.'));
    }

    // Both sides of every threshold, and values of many figures: the line reads
    // back as the value, with one to three figures before the separator.
    void everyResistanceReadsBackInItsUnit()
    {
        constexpr qint64 kLargest = 1'000'000'000'000'000'000; // 1 ТОм
        int checked = 0;
        for (qint64 scale = 1; scale <= kLargest / 999; scale *= 10) {
            for (const qint64 figures : {1, 9, 10, 47, 99, 100, 101, 475, 999, 1000, 1001, 123457}) {
                // Dividing first avoids overflow: 123457 times 10^15 does not fit in qint64, and
                // the short circuit keeps that product from being computed. The second test drops
                // values under 1000 micro-ohms, which the parser refuses.
                if (figures > kLargest / scale || figures * scale < 1'000) {
                    continue;
                }
                const qint64 micro = figures * scale;
                const std::string line = valueLine(Ohms::fromMicro(micro), ",");
                const auto back = parseValue(line);
                QVERIFY2(back && back->micro == micro, line.c_str());
                // The position of the first comma or blank is the number of figures before it. If
                // neither is found the result is npos, which fails the upper bound.
                const std::size_t whole = line.find_first_of(", ");
                QVERIFY2(whole >= 1 && whole <= 3, line.c_str());
                // Below 1 Ом the line has to start with "0,", as in 0,47 Ом; from there on a
                // leading zero would mean that too large a unit was chosen.
                QVERIFY2(micro < 1'000'000 ? line.starts_with("0,") : line[0] != '0', line.c_str());
                ++checked;
            }
        }
        // The loops currently reach 172 values, so this fails if the skip condition starts to drop
        // many of them.
        QVERIFY(checked > 150);
    }

    // Currents are measured, not counted: five significant figures, rounded
    // before the unit is chosen, so that 999,996 мкА is 1 мА.
    void currentsTakeTheUnitOfOneToThreeFigures_data()
    {
        QTest::addColumn<double>("amperes");
        QTest::addColumn<QString>("text");
        QTest::newRow("under a milliampere") << 0.036254e-3 << "36,254 мкА";
        QTest::newRow("over an ampere") << 8633.1e-3 << "8,6331 А";
        QTest::newRow("1 мА") << 1e-3 << "1 мА";
        QTest::newRow("just under 1 мА") << 0.99999e-3 << "999,99 мкА";
        QTest::newRow("rounds up to 1 мА") << 0.999996e-3 << "1 мА";
        QTest::newRow("rounds to five figures") << 123.456789e-3 << "123,46 мА";
        QTest::newRow("1 нА") << 1e-9 << "1 нА";
        // Outside the range of units the nearest one is kept, and the rule of one to three figures
        // gives way: 0,025 нА here and 1234,6 А in the next row.
        QTest::newRow("below the smallest unit") << 2.5e-11 << "0,025 нА";
        QTest::newRow("above the largest unit") << 1234.5678 << "1234,6 А";
        QTest::newRow("zero") << 0.0 << "0 А";
    }
    void currentsTakeTheUnitOfOneToThreeFigures()
    {
        QFETCH(double, amperes);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(quantityLine(amperes, 5, Quantity::Current, ",")), text);
        QCOMPARE(QString::fromStdString(quantityLine(amperes, 5, Quantity::Current, ".")),
                 QString(text).replace(',', '.'));
    }

    void tolerancesAreWrittenAsTheWindowWritesThem()
    {
        // Tolerance counts hundredths of a percent, so 2000 is 20 % and 1 is 0,01 %.
        QCOMPARE(toleranceText(Tolerance{2000}), "±20%");
        QCOMPARE(toleranceText(Tolerance{50}), "±0,5%");
        QCOMPARE(toleranceText(Tolerance{25}), "±0,25%");
        QCOMPARE(toleranceText(Tolerance{5}), "±0,05%");
        QCOMPARE(toleranceText(Tolerance{1}), "±0,01%");
    }

    void toleranceRangesAreExact_data()
    {
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::newRow("4,7 kOhm 5 %") << qint64(4'700'000) << 500 << "4,465 кОм"
                                      << "4,935 кОм";
        // Each bound chooses its own unit: 1 кОм less 200 Ом falls below the threshold and is
        // written in ohms, while the upper bound stays in кОм.
        QTest::newRow("1 kOhm 20 % crosses into ohms") << qint64(1'000'000) << 2000 << "800 Ом"
                                                       << "1,2 кОм";
        // 0,01 % of 10'000 micro-ohms is a single micro-ohm, the smallest step the values can
        // express.
        QTest::newRow("0,01 Ohm 0,01 %") << qint64(10) << 1 << "0,009999 Ом"
                                         << "0,010001 Ом";
        QTest::newRow("999 GOhm 0,05 %") << qint64(999'000'000'000'000) << 5 << "998,5005 ГОм"
                                         << "999,4995 ГОм";
        QTest::newRow("past 100 % stops at zero") << qint64(1'000) << 15000 << "0 Ом"
                                                  << "2 Ом";
    }
    void toleranceRangesAreExact()
    {
        QFETCH(qint64, milli);
        QFETCH(int, tolerance);
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        const ToleranceRange range = toleranceRange(milliohms(milli), Tolerance{tolerance});
        QCOMPARE(QString::fromStdString(exactLine(range.minimum, ",")), minimum);
        QCOMPARE(QString::fromStdString(exactLine(range.maximum, ",")), maximum);
    }

    void rkmCodes_data()
    {
        QTest::addColumn<qint64>("milli");
        // The least number of figures, not a limit: 4,75 кОм asked for with two is still 4K75,
        // while 1 кОм is padded to 1K0 with two and to 1K00 with three.
        QTest::addColumn<int>("figures");
        QTest::addColumn<int>("tolerance"); // 0: no letter
        QTest::addColumn<QString>("code");
        QTest::newRow("4K7") << qint64(4'700'000) << 2 << 0 << "4K7";
        QTest::newRow("R47") << qint64(470) << 2 << 0 << "R47";
        QTest::newRow("R047") << qint64(47) << 2 << 0 << "R047";
        QTest::newRow("1M00 with three figures") << qint64(1'000'000'000) << 3 << 0 << "1M00";
        QTest::newRow("100R") << qint64(100'000) << 2 << 0 << "100R";
        QTest::newRow("1K0") << qint64(1'000'000) << 2 << 0 << "1K0";
        QTest::newRow("10K") << qint64(10'000'000) << 2 << 0 << "10K";
        QTest::newRow("4K75 needs three") << qint64(4'750'000) << 2 << 0 << "4K75";
        QTest::newRow("1G0") << qint64(1'000'000'000'000) << 2 << 0 << "1G0";
        QTest::newRow("1T0") << qint64(1'000'000'000'000'000) << 2 << 0 << "1T0";
        QTest::newRow("4K7J") << qint64(4'700'000) << 2 << 500 << "4K7J";
        QTest::newRow("1K00F") << qint64(1'000'000) << 3 << 100 << "1K00F";
        QTest::newRow("R10W") << qint64(100) << 2 << 5 << "R10W";
        QTest::newRow("zero has none") << qint64(0) << 2 << 0 << "";
    }
    void rkmCodes()
    {
        QFETCH(qint64, milli);
        QFETCH(int, figures);
        QFETCH(int, tolerance);
        QFETCH(QString, code);
        const std::optional<Tolerance> letter = tolerance == 0 ? std::nullopt : std::optional(Tolerance{tolerance});
        const std::string text = rkmText(milliohms(milli), figures, letter);
        QCOMPARE(QString::fromStdString(text), code);
        // Zero has no code, and the parser refuses an empty text, so dereferencing its result
        // would be wrong there. Codes with a tolerance letter are left out of the round trip.
        if (!text.empty() && tolerance == 0) {
            QCOMPARE(parseValue(text)->micro, milliohms(milli).micro); // the parser reads what RKM writes
        }
    }

    void colourNames_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("colour"); // -1: no colour
        const QList<std::pair<const char*, int>> cases{
            {"коричневый", 1},  {"brown", 1},        {"КОРИЧНЕВЫЙ", 1},  {"чёрный", 0},    {"ЧЁРНЫЙ", 0},
            {"Черный", 0},      {"серебристый", 10}, {"серебряный", 10}, {"Silver", 10},   {"золотой", 11},
            {"золотистый", 11}, {"фиолетовый", 7},   {"violet", 7},      {"PURPLE", 7},    {"серый", 8},
            {"grey", 8},        {"Gray", 8},         {"розовый", 12},    {"pink", 12},     {"желтый", 4},
            {"жёлтый", 4},      {"зелёный", 5},      {"белый", 9},       {"синий", 6},     {"оранжевый", 3},
            {"красный", 2},     {"бурый", -1},       {"", -1},           {"brownish", -1},
        };
        for (const auto& [word, colour] : cases) {
            // The empty word would leave its row without a name in the test output.
            QTest::newRow(*word == '\0' ? "empty" : word) << QString::fromUtf8(word) << colour;
        }
    }
    void colourNames()
    {
        QFETCH(QString, word);
        QFETCH(int, colour);
        const std::optional<BandColour> parsed = parseColourName(word.toStdString());
        // -1 lies outside the colour numbers, so a word that is not found cannot be mistaken for
        // black, which is 0.
        QCOMPARE(parsed ? static_cast<int>(*parsed) : -1, colour);
    }

    // Every name with every byte changed in turn, cut short by a byte or
    // longer by one: only the names themselves are found, in any case.
    void colourNamesAreFoundExactly()
    {
        const QList<std::pair<QString, int>> names{
            {"черный", 0},     {"black", 0},     {"коричневый", 1},  {"brown", 1},       {"красный", 2},
            {"red", 2},        {"оранжевый", 3}, {"orange", 3},      {"желтый", 4},      {"yellow", 4},
            {"зеленый", 5},    {"green", 5},     {"синий", 6},       {"голубой", 6},     {"blue", 6},
            {"фиолетовый", 7}, {"violet", 7},    {"purple", 7},      {"серый", 8},       {"grey", 8},
            {"gray", 8},       {"белый", 9},     {"white", 9},       {"серебряный", 10}, {"серебристый", 10},
            {"silver", 10},    {"золотой", 11},  {"золотистый", 11}, {"gold", 11},       {"розовый", 12},
            {"pink", 12},
        };
        QSet<std::string> known;
        for (const auto& [name, colour] : names) {
            known.insert(name.toStdString());
        }
        for (const auto& [name, colour] : names) {
            const std::string word = name.toStdString();
            QCOMPARE(static_cast<int>(parseColourName(word).value_or(BandColour::Pink)), colour);
            // Upper case is made in QString, which knows Cyrillic; a conversion byte by byte would
            // leave those letters as they are.
            QCOMPARE(static_cast<int>(parseColourName(name.toUpper().toStdString()).value_or(BandColour::Pink)),
                     colour);
            // Cyrillic letters take two bytes in UTF-8, so cutting one byte off a Russian name
            // leaves half a letter, and the lookup has to cope with invalid text as well.
            std::vector<std::string> near{word.substr(0, word.size() - 1), word + "x", " " + word};
            for (std::size_t i = 0; i < word.size(); ++i) {
                std::string changed = word;
                // Flipping the lowest bit gives a different byte each time and never just the
                // other case of a Latin letter, which differs in bit 0x20: red becomes, among
                // others, ree.
                changed[i] = static_cast<char>(changed[i] ^ 0x01);
                near.push_back(changed);
            }
            for (const std::string& other : near) {
                // A changed word that happens to be another listed name is rightly found, so it is
                // passed over.
                if (!known.contains(other)) {
                    QVERIFY2(!parseColourName(other), other.c_str());
                }
            }
        }
    }

    // Written as the main window's tooltips, in lower case.
    void colourNamesWrittenOut()
    {
        // The order is that of the BandColour numbers, 0 for black to 12 for pink. A new colour
        // needs its name here too, since the loop runs to kBandColourCount and indexes this list.
        const QStringList expected{"черный",     "коричневый", "красный", "оранжевый",  "желтый",  "зеленый", "синий",
                                   "фиолетовый", "серый",      "белый",   "серебряный", "золотой", "розовый"};
        for (int i = 0; i < kBandColourCount; ++i) {
            // The view carries its own length, which is passed on because a string_view need not
            // end in a zero byte.
            const std::string_view name = colourName(static_cast<BandColour>(i));
            QCOMPARE(QString::fromUtf8(name.data(), qsizetype(name.size())), expected[i]);
        }
    }
};

// No application object is created, so Qt does not switch the C library to the user's locale and
// snprintf in written() keeps its decimal point.
QTEST_APPLESS_MAIN(TestValueText)
#include "test_value_text.moc"

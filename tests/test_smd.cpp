// SMD codes in and out: three and four digits, R as the decimal mark, EIA-96
// against the E96 series derived here, zero-ohm links, codes with two readings.
#include "marking/smd.h"
#include "marking/value_text.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace quorbel::marking;

namespace {

// E96 by its rule: 10^(i/96) to three figures.
std::vector<int> e96()
{
    std::vector<int> values;
    values.reserve(96);
    for (int i = 0; i < 96; ++i) {
        // Counting from 2 rather than 0 gives three whole figures: i = 0 makes 100, i = 65 makes
        // 475.4, rounded to 475, and i = 95 makes 976. An EIA-96 index starts at 01, so index n
        // stands at position n - 1 here.
        values.push_back(static_cast<int>(std::lround(std::pow(10.0, 2 + (i / 96.0)))));
    }
    return values;
}

QString readingsText(std::string_view code)
{
    const auto readings = readSmd(code);
    if (!readings) {
        // All refusals look alike here; their texts are checked in refusalsSayWhatIsExpected.
        return "refused";
    }
    QStringList lines;
    for (const SmdReading& r : *readings) {
        // The name is converted by pointer and length, so it need not end in a null.
        lines << QString::fromStdString(valueLine(r.value, ",")) + " (" +
                     QString::fromUtf8(smdKindName(r.kind).data(), qsizetype(smdKindName(r.kind).size())) + ")";
    }
    // Readings are joined in the order readSmd gives them, so an expected text with two readings
    // also fixes their order.
    return lines.join("; ");
}

} // namespace

// Fixed tables pin down single codes and their wording, while the loops run through whole families
// of codes and check reading against writing. Each test whose name also exists with _data runs
// once per row of that table.
class TestSmd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codesAreRead_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("readings");
        // The last digit is a power of ten: 47 x 10^2 = 4700 ohms.
        QTest::newRow("472") << "472"
                             << "4,7 кОм (3 цифры)";
        // The final 0 is the exponent, not a figure: 47 x 10^0.
        QTest::newRow("470 is 47 ohms") << "470"
                                        << "47 Ом (3 цифры)";
        QTest::newRow("4R7") << "4R7"
                             << "4,7 Ом (3 цифры)";
        QTest::newRow("R47") << "R47"
                             << "0,47 Ом (3 цифры)";
        QTest::newRow("lower case r") << "4r7"
                                      << "4,7 Ом (3 цифры)";
        // With four digits the first three are figures: 470 x 10^2 = 47000 ohms.
        QTest::newRow("4702") << "4702"
                              << "47 кОм (4 цифры)";
        QTest::newRow("10R0") << "10R0"
                              << "10 Ом (4 цифры)";
        QTest::newRow("R010") << "R010"
                              << "0,01 Ом (4 цифры)";
        QTest::newRow("01C") << "01C"
                             << "10 кОм (EIA-96)";
        // The 68th value of the series is 499 and X stands for 10^-1, hence 49.9 ohms.
        QTest::newRow("68X") << "68X"
                             << "49,9 Ом (EIA-96)";
        QTest::newRow("S is X") << "68S"
                                << "49,9 Ом (EIA-96)";
        QTest::newRow("96F") << "96F"
                             << "97,6 МОм (EIA-96)";
        QTest::newRow("01Z") << "01Z"
                             << "0,1 Ом (EIA-96)";
        QTest::newRow("H is B") << "01H"
                                << "1 кОм (EIA-96)";
        // With R as the mark this is 10 ohms; as EIA-96 it is the tenth value, 124, x 10^-2. The
        // mark reading comes first.
        QTest::newRow("two readings") << "10R"
                                      << "10 Ом (3 цифры); 1,24 Ом (EIA-96)";
        QTest::newRow("two readings, Y's twin") << "47R"
                                                << "47 Ом (3 цифры); 3,01 Ом (EIA-96)";
        QTest::newRow("0") << "0"
                           << "0 Ом (перемычка)";
        QTest::newRow("00") << "00"
                            << "0 Ом (перемычка)";
        QTest::newRow("000") << "000"
                             << "0 Ом (перемычка)";
        QTest::newRow("0000, a jumper on a four-digit part") << "0000"
                                                             << "0 Ом (перемычка)";
        // Zeros around R, or zeros and a power of ten, are a jumper too.
        for (const char* zero : {"0R0", "R00", "00R", "001", "0R00", "R000", "000R", "0009"}) {
            // The code doubles as the row's name. In 0009 the figures are 000, so the exponent 9
            // changes nothing.
            QTest::newRow(zero) << zero << "0 Ом (перемычка)";
        }
        QTest::newRow("blanks around") << " 472 "
                                       << "4,7 кОм (3 цифры)";
        // 00 alone is a jumper, but before a letter it is an index, and those start at 01.
        QTest::newRow("index 00") << "00C"
                                  << "refused";
        QTest::newRow("index 97") << "97A"
                                  << "refused";
        QTest::newRow("unknown letter") << "01Q"
                                        << "refused";
        QTest::newRow("two Rs") << "4RR7"
                                << "refused";
        QTest::newRow("five digits") << "47021"
                                     << "refused";
        QTest::newRow("letters") << "abc"
                                 << "refused";
        QTest::newRow("empty") << ""
                               << "refused";
    }
    void codesAreRead()
    {
        QFETCH(QString, code);
        QFETCH(QString, readings);
        QCOMPARE(readingsText(code.toStdString()), readings);
    }

    void refusalsSayWhatIsExpected()
    {
        const QString index = QString::fromStdString(readSmd("97A").message);
        QCOMPARE(index, "Код «97A» не подходит: номер EIA-96 97 вне ряда, ожидается от 01 до 96.");
        // Only the start is compared, so the list of other accepted forms may change without
        // breaking this test.
        const QString other = QString::fromStdString(readSmd("x1").message);
        QVERIFY2(other.startsWith("Код «x1» не прочитан: ожидается код SMD из 3 цифр"), qPrintable(other));
    }

    // Every index with every letter, against the series derived from its rule.
    void eia96FollowsTheE96Series()
    {
        const std::vector<int> series = e96();
        // Three exponents have two letters each: Y and R, X and S, B and H. Both letters of a pair
        // must read to the same value.
        const std::vector<std::pair<char, int>> letters{{'Z', -3}, {'Y', -2}, {'R', -2}, {'X', -1},
                                                        {'S', -1}, {'A', 0},  {'B', 1},  {'H', 1},
                                                        {'C', 2},  {'D', 3},  {'E', 4},  {'F', 5}};
        for (int index = 1; index <= 96; ++index) {
            for (const auto& [letter, exponent] : letters) {
                // The index is padded to two digits, since 1 has to become 01.
                const std::string code = QString("%1%2").arg(index, 2, 10, QChar('0')).arg(letter).toStdString();
                const auto readings = readSmd(code);
                QVERIFY2(readings, code.c_str());
                // The EIA-96 reading is the last one: for 10R the front would be the 10 ohm
                // reading.
                const SmdReading& eia = readings->back();
                QCOMPARE(eia.kind, SmdKind::Eia96);
                // value x 10^exponent ohms, in milliohms: exponent + 3 >= 0
                std::int64_t milli = series[static_cast<std::size_t>(index - 1)];
                // For Z the loop does not run and 100 stays 100 milliohms; for F it runs eight
                // times, and 976 becomes 97,600,000,000, too large for 32 bits.
                for (int p = 0; p < exponent + 3; ++p) {
                    milli *= 10;
                }
                QCOMPARE(eia.value.micro, milliohms(milli).micro);
                // R is also a decimal mark: those codes read both ways.
                QCOMPARE(readings->size(), letter == 'R' ? std::size_t(2) : std::size_t(1));
                // A value keeps no trace of the letter it was read from: 01B and 01H both give 1
                // kOhm, and 01B is written back. R, S and H therefore cannot round-trip.
                if (letter != 'R' && letter != 'S' && letter != 'H') {
                    QCOMPARE(*eia96Code(eia.value), code); // the letters that are written
                }
            }
        }
    }

    void eia96IsRefusedOutsideE96()
    {
        // This is 4700 ohms; the figures 470 fall between the neighbours 464 and 475.
        const auto outside = eia96Code(milliohms(4'700'000));
        QVERIFY(!outside);
        QCOMPARE(QString::fromStdString(outside.message),
                 "Номинал 4,7 кОм не входит в ряд E96: кода EIA-96 у него нет.");
        QVERIFY(!eia96Code(milliohms(10)));              // 0,01 Ω: below Z
        // The figures 100 are in the series, so the size alone causes this refusal: it would take
        // 100 x 10^6, and the letters end at 10^5.
        QVERIFY(!eia96Code(milliohms(100'000'000'000))); // 100 MΩ: above F
        QVERIFY(eia96Code(milliohms(97'600'000'000)));   // 97,6 MΩ
    }

    void codesForAValue_data()
    {
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("4,7 kOhm") << qint64(4'700'000) << QStringList{"472", "4701"};
        QTest::newRow("10 kOhm, E96 too") << qint64(10'000'000) << QStringList{"103", "1002", "01C"};
        // The figures 475 do not fit the two that a three-digit code has; 4751 is 475 x 10^1 and
        // 66B is the 66th value, 475, x 10^1.
        QTest::newRow("4,75 kOhm, no three digits") << qint64(4'750'000) << QStringList{"4751", "66B"};
        QTest::newRow("4,7 Ohm") << qint64(4'700) << QStringList{"4R7", "4R70"};
        QTest::newRow("0,47 Ohm") << qint64(470) << QStringList{"R47", "R470"};
        QTest::newRow("0,047 Ohm, four digits only") << qint64(47) << QStringList{"R047"};
        QTest::newRow("0,001 Ohm") << qint64(1) << QStringList{"R001"};
        QTest::newRow("0,05 Ohm") << qint64(50) << QStringList{"R05", "R050"};
        // Four digits would need 470 x 10^-1, and a digit cannot be a negative exponent, so R is
        // used.
        QTest::newRow("47 Ohm") << qint64(47'000) << QStringList{"470", "47R0"};
        QTest::newRow("zero") << qint64(0) << QStringList{"0"};
    }
    // 10 to 99 mΩ both ways: R, a zero and two figures on four digits (R011),
    // R, a zero and one figure on three (R05) where the value has one; no
    // EIA-96, whose smallest is 100 x 0,001.
    void codesBelowAnOhmBothWays()
    {
        for (int milli = 10; milli <= 99; ++milli) {
            const Ohms value = milliohms(milli);
            QStringList expected;
            // 50 gives R05 and then R050, while 55 gives R055 alone.
            if (milli % 10 == 0) {
                expected << QString("R0%1").arg(milli / 10);
            }
            expected << QString("R0%1").arg(milli);
            QStringList written;
            for (const SmdCode& code : smdCodes(value)) {
                written << QString::fromStdString(code.code);
                const auto back = readSmd(code.code);
                // The size is checked before front() is used, and it also shows that these codes
                // have a single reading.
                QVERIFY(back && back->size() == 1);
                QCOMPARE(back->front().value, value);
                QCOMPARE(back->front().kind, code.code.size() == 3 ? SmdKind::ThreeDigit : SmdKind::FourDigit);
            }
            QCOMPARE(written, expected);
        }
    }

    // Every code of three or four digits and R: whatever value a code can
    // carry, the codes of that value include one of its kind.
    void everyValueACodeCarriesHasItsCode()
    {
        const std::string symbols = "0123456789R";
        int values = 0;
        for (const int length : {3, 4}) {
            std::string code(static_cast<std::size_t>(length), '0');
            int combinations = 1;
            for (int i = 0; i < length; ++i) {
                // Eleven symbols give 1331 codes of length three and 14641 of length four.
                combinations *= static_cast<int>(symbols.size());
            }
            for (int n = 0; n < combinations; ++n) {
                // n is written out as a base-11 number, lowest place first: n = 15 gives 4, then
                // 1, then 0, so the code is 410. Each n yields a different code.
                for (int i = 0, rest = n; i < length; ++i, rest /= static_cast<int>(symbols.size())) {
                    code[static_cast<std::size_t>(i)] = symbols[static_cast<std::size_t>(rest) % symbols.size()];
                }
                const auto readings = readSmd(code);
                if (!readings) {
                    continue;
                }
                for (const SmdReading& r : *readings) {
                    // EIA-96 has its own loop above, and every jumper spelling has the value zero,
                    // which is written only as 0.
                    if (r.kind == SmdKind::Eia96 || r.kind == SmdKind::ZeroOhm) {
                        continue;
                    }
                    const std::vector<SmdCode> codes = smdCodes(r.value);
                    // The kind is compared and not the text, because several codes share a value:
                    // 0R5 and R50 are both 0.5 ohm.
                    const bool has = std::ranges::any_of(codes, [&](const SmdCode& c) { return c.kind == r.kind; });
                    QVERIFY2(has,
                             (code + " reads as " + valueLine(r.value, ",") + ", which gets no such code").c_str());
                    ++values;
                }
            }
        }
        // Without this floor the test would pass even if readSmd refused every code. Four plain
        // digits give at most 9,990 non-zero codes, so other forms must be read too.
        QVERIFY(values > 10'000);
    }

    void codesForAValue()
    {
        QFETCH(qint64, milli);
        QFETCH(QStringList, codes);
        QStringList written;
        for (const SmdCode& code : smdCodes(milliohms(milli))) {
            written << QString::fromStdString(code.code);
            // Every code written reads back to the value.
            const auto back = readSmd(code.code);
            QVERIFY(back);
            // One matching reading is enough, since a code may be read in two ways.
            QVERIFY(std::ranges::any_of(*back, [&](const SmdReading& r) { return r.value == milliohms(milli); }));
        }
        // The order counts as well: three digits, four digits, then EIA-96.
        QCOMPARE(written, codes);
    }
};

// No application object is created, so tests added here cannot rely on an event loop or widgets.
QTEST_APPLESS_MAIN(TestSmd)
#include "test_smd.moc"

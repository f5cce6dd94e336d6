// Colour bands to a value and back: the decoding agrees with the main
// window's for every reading the window can take, takes the colours it
// cannot, refuses what no resistor carries; encoding gives bands that decode
// to the value again; and the other readings of a sequence.
#include "marking/bands.h"
#include "marking/other_readings.h"
#include "marking/series.h"
#include "marking/value_text.h"
#include "reading/reading.h"
#include "support/recording_view.h"

#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

using namespace quorbel::marking;
using quorbel::test::RecordingChecks;
using quorbel::test::RecordingView;
using Bands = std::vector<BandColour>;

// The test tables keep band lists in data columns, which need a type known to Qt's meta-type
// system. The macro specialises a Qt template, so it stands at global scope, outside the namespace
// below.
Q_DECLARE_METATYPE(Bands)

namespace {

using enum BandColour;

// The main window's reading of a sequence, clicked through its handlers as
// the user would: the answer line without its trailing blank, and the
// clipboard. None when the window's rows cannot take the sequence.
struct WindowAnswer {
    std::string screen;
    std::string clipboard;
};

// One object serves many sequences: each read starts again with the band count, and the
// comparisons rely on that to clear what the last reading left, even one given up after the digits
// were clicked because row 5 lacked a colour.
class Window {
public:
    // Expects three to six bands; the first bands are indexed without a check of the length.
    std::optional<WindowAnswer> read(const Bands& bands)
    {
        const int count = static_cast<int>(bands.size());
        const int figures = count >= 5 ? 3 : 2;
        // The colours' numbers 0 to 9, black to white, are their digits, so a number above 9 is no
        // digit. The band at index figures is the multiplier: index 2 after two digits, index 3
        // after three. Pink is turned away there because row 4 has no swatch for it.
        if (bands[0] == Black || static_cast<int>(bands[0]) > 9 || static_cast<int>(bands[1]) > 9 ||
            bands[static_cast<std::size_t>(figures)] == Pink) {
            return std::nullopt;
        }
        if (figures == 3 && (bands[2] == Black || static_cast<int>(bands[2]) > 9)) {
            return std::nullopt; // row 3 has no black swatch
        }
        m_view.combo = std::to_string(count);
        m_reading.Combo1_Click();
        // In rows 1 to 4 the colour's number is used directly as the swatch index. Row 5 has an
        // order of its own, which is why its clicks go through row5Index.
        m_reading.color1_Click(static_cast<int>(bands[0]));
        m_reading.color2_Click(static_cast<int>(bands[1]));
        if (figures == 3) {
            m_reading.color3_Click(static_cast<int>(bands[2]));
        }
        m_reading.color4_Click(static_cast<int>(bands[static_cast<std::size_t>(figures)]));
        if (count >= 4) {
            // The tolerance is sought among the first eight swatches of row 5 only. With three
            // bands this block is skipped, as the reading is finished after the multiplier.
            const auto tolerance = row5Index(bands[static_cast<std::size_t>(figures) + 1], 0, 7);
            if (!tolerance) {
                return std::nullopt;
            }
            m_reading.color5_Click(*tolerance);
        }
        if (count == 6) {
            // The TCR is clicked in the same row as the tolerance, but as a second click and with
            // a wider range of swatches, 0 to 10, from which three positions are then excluded.
            const auto tcr = row5Index(bands[5], 0, 10);
            if (!tcr || *tcr == 2 || *tcr == 6 || *tcr == 7) { // green, silver, gold: not in the TCR layout
                return std::nullopt;
            }
            m_reading.color5_Click(*tcr);
        }
        std::string screen = m_view.otvt;
        // The screen line ends in a blank when there is no TCR to follow it. Removing that one
        // blank makes it comparable with answerLine; the clipboard text needs no such step.
        if (screen.ends_with(' ')) {
            screen.pop_back();
        }
        return WindowAnswer{screen, m_view.clipboard};
    }

private:
    static std::optional<int> row5Index(BandColour colour, int first, int last)
    {
        // Both ends of the range are included. The two colours are compared as numbers, and a
        // colour outside the range gives no index instead of a wrong swatch.
        for (int i = first; i <= last; ++i) {
            if (static_cast<int>(quorbel::reading::kRow5Colours[static_cast<std::size_t>(i)]) ==
                static_cast<int>(colour)) {
                return i;
            }
        }
        return std::nullopt;
    }

    // The order of these members matters: they are initialised as declared, and the three below
    // are built from m_view, with m_reading needing all of them.
    RecordingView m_view;
    RecordingChecks m_checks{m_view};
    quorbel::reading::color_dis m_display{m_view};
    quorbel::reading::Reading m_reading{m_view, m_display, m_checks};
};

// Zero or a negative n gives 1, so callers must handle negative powers themselves, by division. Up
// to n = 18 the result fits in 64 bits.
std::int64_t pow10(int n)
{
    std::int64_t v = 1;
    for (int i = 0; i < n; ++i) {
        v *= 10;
    }
    return v;
}

// digits x 10^exponent ohms in milliohms, exponent >= -3.
Ohms value(std::int64_t digits, int exponent)
{
    // The 3 turns ohms into milliohms: value(475, 1) is 475 * 10^4 = 4,750,000 milliohms, which is
    // 4.75 kOhm. An exponent below -3 would be treated as -3, hence the limit above.
    return milliohms(digits * pow10(exponent + 3));
}

} // namespace

// The window serves as the reference for decoding, and decoding in turn checks encoding. Refusals
// are compared by their full message where the wording matters to the user, so a changed text has
// to be changed here too.
class TestBands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every digit and multiplier on three and four bands with every tolerance
    // the window offers, and on five and six bands every third digit too.
    void decodingAgreesWithTheMainWindow()
    {
        Window window;
        const Bands tolerances{Brown, Red, Green, Blue, Violet, Grey, Silver, Gold};
        const Bands tcrs{Brown, Red, Blue, Violet, Grey, Orange, Yellow, White};
        // Sequences that the window cannot take are passed over silently, so the number really
        // compared is counted and checked at the end. Otherwise a window that refused everything
        // would pass.
        int compared = 0;
        // The QtTest macros in here return from the lambda alone, not from the test function. That
        // is why the outer loops ask currentTestFailed() and stop after a failure.
        const auto check = [&](const Bands& bands) {
            const auto answer = window.read(bands);
            if (!answer) {
                return;
            }
            const auto reading = decodeBands(bands);
            QVERIFY2(reading, reading.message.c_str());
            // Both forms have to agree: the screen line, which includes the TCR, and the clipboard
            // text, which does not.
            if (answerLine(*reading, ",") != answer->screen || answerText(*reading, ",") != answer->clipboard) {
                QFAIL(qPrintable(QString::fromStdString(bandNames(bands) + ": " + answerLine(*reading, ",") +
                                                        ", the window shows " + answer->screen)));
            }
            ++compared;
        };
        for (int d1 = 1; d1 <= 9 && !QTest::currentTestFailed(); ++d1) {
            for (int d2 = 0; d2 <= 9 && !QTest::currentTestFailed(); ++d2) {
                for (int m = 0; m <= 11; ++m) {
                    const auto a = static_cast<BandColour>(d1);
                    const auto b = static_cast<BandColour>(d2);
                    const auto mult = static_cast<BandColour>(m);
                    check({a, b, mult});
                    for (const BandColour t : tolerances) {
                        check({a, b, mult, t});
                    }
                    // A third digit of 0 is tried as well, but the window refuses it, so nine of
                    // the ten digits count towards the total.
                    for (int d3 = 0; d3 <= 9; ++d3) {
                        const auto c = static_cast<BandColour>(d3);
                        // Instead of every tolerance with every digit, the tolerance rotates with
                        // the digits: d1 = 4 and d3 = 7 give 11 % 8 = 3, which is blue. On six
                        // bands d2 picks the tolerance and the sum of the three digits the TCR.
                        check({a, b, c, mult, tolerances[static_cast<std::size_t>((d1 + d3) % 8)]});
                        check({a, b, c, mult, tolerances[static_cast<std::size_t>(d2 % 8)],
                               tcrs[static_cast<std::size_t>((d1 + d2 + d3) % 8)]});
                    }
                }
            }
        }
        // There are 9 * 10 * 12 = 1080 combinations of two digits and a multiplier. Each is
        // compared once on three bands, 8 times on four, 9 times on five and 9 times on six, which
        // makes 1080 * 27 = 29160.
        QCOMPARE(compared, (9 * 10 * 12) * (1 + 8 + 9 + 9));
    }

    void decodingTakesWhatTheWindowCannot_data()
    {
        QTest::addColumn<Bands>("bands");
        QTest::addColumn<QString>("answer");
        // The digits are 1, 0, 0 and brown multiplies by 10, so 100 * 10 gives 1000 Ом. The pink
        // rows below multiply by a thousandth: 10 becomes 0,01 Ом and 475 becomes 0,475 Ом.
        QTest::newRow("third digit 0") << Bands{Brown, Black, Black, Brown, Brown} << "1000 Ом ±1%";
        QTest::newRow("pink multiplier") << Bands{Brown, Black, Pink} << "0,01 Ом ±20%";
        QTest::newRow("pink on five bands") << Bands{Yellow, Violet, Green, Pink, Brown} << "0,475 Ом ±1%";
        QTest::newRow("orange tolerance") << Bands{Brown, Black, Red, Orange} << "1000 Ом ±0,05%";
        QTest::newRow("yellow tolerance") << Bands{Brown, Black, Red, Yellow} << "1000 Ом ±0,02%";
        QTest::newRow("black TCR") << Bands{Brown, Black, Black, Red, Brown, Black} << "10 кОм ±1% TKC = 250 ppm/C";
        QTest::newRow("green TCR") << Bands{Brown, Black, Black, Red, Brown, Green} << "10 кОм ±1% TKC = 20 ppm/C";
        // This row and the next are sequences that the window takes as well; they hold the decoder
        // to the same answer at a colour and at a value where the two could drift apart.
        QTest::newRow("grey TCR as the window")
            << Bands{Red, Red, Violet, Brown, Brown, Grey} << "2,27 кОм ±1% TKC = 1 ppm/C";
        QTest::newRow("999 GOhm") << Bands{White, White, White, White, Gold} << "999 ГОм ±5%";
    }
    void decodingTakesWhatTheWindowCannot()
    {
        QFETCH(Bands, bands);
        QFETCH(QString, answer);
        const auto reading = decodeBands(bands);
        QVERIFY2(reading, reading.message.c_str());
        QCOMPARE(QString::fromStdString(answerLine(*reading, ",")), answer);
    }

    void bandsAColourCannotHoldAreRefused_data()
    {
        QTest::addColumn<Bands>("bands");
        QTest::addColumn<QString>("message");
        // Black gets a message of its own as first band, because it is a digit but cannot lead.
        // Colours that are no digit at all get the general message, even in first place, as the
        // gold row shows. Band numbers in the messages count from 1.
        const QString firstDigit = " не может быть первой цифрой: первая цифра — от коричневого (1) до белого (9).";
        const QString digit = " не может быть цифрой: цифры — от черного (0) до белого (9).";
        const QString tolerance = " не может быть полосой допуска: у этого цвета нет допуска.";
        QTest::newRow("black first") << Bands{Black, Brown, Red} << "Полоса 1 (черный)" + firstDigit;
        QTest::newRow("gold first") << Bands{Gold, Brown, Red, Gold} << "Полоса 1 (золотой)" + digit;
        QTest::newRow("silver second") << Bands{Brown, Silver, Red} << "Полоса 2 (серебряный)" + digit;
        QTest::newRow("pink third digit") << Bands{Brown, Black, Pink, Red, Brown} << "Полоса 3 (розовый)" + digit;
        QTest::newRow("white tolerance") << Bands{Brown, Black, Red, White} << "Полоса 4 (белый)" + tolerance;
        QTest::newRow("black tolerance on five")
            << Bands{Brown, Black, Black, Red, Black} << "Полоса 5 (черный)" + tolerance;
        QTest::newRow("pink tolerance") << Bands{Brown, Black, Red, Pink} << "Полоса 4 (розовый)" + tolerance;
        QTest::newRow("gold TCR") << Bands{Brown, Black, Black, Red, Brown, Gold}
                                  << "Полоса 6 (золотой) не может быть полосой ТКС: у этого цвета нет ТКС.";
        QTest::newRow("two bands") << Bands{Brown, Black} << "Ожидается от 3 до 6 полос, а задано 2.";
        // With parentheses this is seven brown bands. Each of them would be valid in its place, so
        // only the count can be the reason for the refusal.
        QTest::newRow("seven bands") << Bands(7, Brown) << "Ожидается от 3 до 6 полос, а задано 7.";
    }
    void bandsAColourCannotHoldAreRefused()
    {
        QFETCH(Bands, bands);
        QFETCH(QString, message);
        const auto reading = decodeBands(bands);
        QVERIFY(!reading);
        QCOMPARE(QString::fromStdString(reading.message), message);
    }

    void bandNamesAreRead()
    {
        // Russian and English names may be mixed in one line, ё is read like е, and capitals do
        // not matter.
        const auto spaced = parseBandNames("коричневый чёрный Красный GOLD");
        QVERIFY(spaced);
        QCOMPARE(*spaced.value, (Bands{Brown, Black, Red, Gold}));
        // A comma with blanks around it is one separator, not a sign of an empty name between two
        // separators.
        const auto commas = parseBandNames("brown,black, red ,gold");
        QVERIFY(commas);
        QCOMPARE(*commas.value, (Bands{Brown, Black, Red, Gold}));
        // Names are written back in one fixed form, Russian with е, whatever form they were read
        // in. Text that is parsed and written again therefore need not equal the input.
        QCOMPARE(QString::fromStdString(bandNames(*commas.value)), "коричневый черный красный золотой");

        const auto word = parseBandNames("коричневый бурый красный");
        QVERIFY(!word);
        QVERIFY(QString::fromStdString(word.message).startsWith("«бурый» — не цвет полосы"));
        // The count is checked while names are parsed: two, seven and no names at all are refused
        // here, before any decoding.
        QVERIFY(!parseBandNames("brown black"));
        QVERIFY(!parseBandNames("brown black red red red red red"));
        QVERIFY(!parseBandNames(""));
    }

    // Names of every length with separators of every kind and run before,
    // between and after them, so that each name and separator falls at every
    // place of a long line: read as the line is split here.
    void bandNamesAreReadWhereverTheyLie()
    {
        // The names differ in length, alphabet and case, and gold appears under two names.
        // Cyrillic letters take two bytes each in UTF-8, which shifts every later name to another
        // byte position.
        const QList<std::pair<QString, BandColour>> names{
            {"red", Red},           {"коричневый", Brown}, {"Серебристый", Silver}, {"gold", Gold},
            {"ФИОЛЕТОВЫЙ", Violet}, {"синий", Blue},       {"чёрный", Black},       {"золотистый", Gold}};
        const QStringList separators{" ", ",", "\t", ";", " , ", "  ", ";\t,", "                 "};
        // Kept outside the loop on purpose: each call finds the previous line's bands in it and
        // has to replace them, not append to them.
        std::vector<BandColour> reused;
        int lines = 0;
        for (int n = 0; n < 4096; ++n) {
            // Every fifth line starts with a separator; repeated(0) gives an empty string for the
            // others. For n = 15 the lead is separators[7], the long run of blanks, while n = 10
            // is no multiple of 3 and gets a single blank.
            QString line = separators[n % 3 == 0 ? n % separators.size() : 0].repeated(n % 5 == 0 ? 1 : 0);
            Bands expected;
            const int count = 3 + (n % 4);
            for (int k = 0; k < count; ++k) {
                // Dividing n by k + 1 makes each place change names at its own pace. For n = 10
                // the five picks are 2, 6, 5, 5 and 6. Silver thus comes first and names repeat,
                // which is fine here: parsing reads names and leaves the question of which colour
                // fits where to decodeBands.
                const auto& [name, colour] = names[(n / (k + 1) + k) % names.size()];
                // Each name is followed by a separator, the last one included, so every line also
                // tests that a trailing separator does not count as a further name.
                line += name + separators[(n + (k * 3)) % separators.size()];
                expected.push_back(colour);
            }
            const std::string text = line.toStdString();
            const auto read = parseBandNames(text);
            QVERIFY2(read, qPrintable(line));
            QCOMPARE(*read.value, expected);
            // The list a long run of lines reuses reads the same.
            QCOMPARE(QString::fromStdString(parseBandNames(text, reused)), QString());
            QCOMPARE(reused, expected);
            ++lines;
        }
        QCOMPARE(lines, 4096);
        // A word that is no colour is named wherever it lies.
        const std::string tail = "коричневый черный красный                 бурый";
        QVERIFY(QString::fromStdString(parseBandNames(tail, reused)).startsWith("«бурый» — не цвет полосы"));
    }

    // Every E192 value in every decade on every band count that carries it:
    // encoded, then decoded by the main window where it can take the bands
    // (and by the marking decoder always), the value comes back.
    void everyE192ValueComesBack()
    {
        Window window;
        int viaWindow = 0;
        int encoded = 0;
        for (const int v : seriesValues(Series::E192)) {
            for (int exponent = -5; exponent <= 9; ++exponent) { // up to 988 ГОм: 1 ТОм is the largest value held
                // The value is v * 10^(exponent + 3) milliohms. At exponent -5 that is v / 100:
                // 100 gives 1 milliohm and is kept, 101 leaves a remainder and is skipped. The
                // division below is exact for this reason.
                if (exponent + 3 < 0 && v % pow10(-(exponent + 3)) != 0) {
                    continue; // a fraction of a milliohm
                }
                const Ohms expected = exponent + 3 >= 0 ? value(v, exponent) : milliohms(v / pow10(-(exponent + 3)));
                for (int count = 3; count <= 6; ++count) {
                    // Three figures need five bands or more; a multiplier is pink..white.
                    const bool twoFigures = v % 10 == 0;
                    const int figures = count >= 5 ? 3 : 2;
                    // With two figures the trailing zero of v moves into the multiplier: 470 *
                    // 10^1 becomes 47 * 10^2, so the power is one higher.
                    const int multiplier = figures == 3 ? exponent : exponent + 1;
                    // Worked out from the figures alone, without the encoder. As v has three
                    // figures and no leading zero, there is just one way to split it into digits
                    // and multiplier, so both bandsCarry and encodeBands have to agree with this
                    // exactly.
                    const bool carried = (figures == 3 || twoFigures) && multiplier >= -3 && multiplier <= 9;
                    QCOMPARE(bandsCarry(count, expected), carried);
                    const auto bands = encodeBands({expected, count, std::nullopt, std::nullopt});
                    QCOMPARE(bands.value.has_value(), carried);
                    if (!carried) {
                        continue;
                    }
                    ++encoded;
                    QCOMPARE(static_cast<int>(bands->size()), count);
                    const auto reading = decodeBands(*bands);
                    QVERIFY(reading);
                    QCOMPARE(reading->value, expected);
                    QCOMPARE(reading->tolerance, defaultTolerance(count));
                    // The window takes only some of these bands: a third digit of 0 or a pink
                    // multiplier gives no answer, and the marking decoder alone vouches for the
                    // value.
                    if (const auto answer = window.read(*bands)) {
                        // The clipboard reads like "4,75 кОм ±1%". Cutting at the last blank drops
                        // the tolerance and keeps the unit, and parseValue must return exactly the
                        // value that was encoded.
                        const std::string number = answer->clipboard.substr(0, answer->clipboard.rfind(' '));
                        QCOMPARE(parseValue(number).value, std::optional<Ohms>(expected));
                        ++viaWindow;
                    }
                }
            }
        }
        // All 192 values fit five and six bands at the 13 powers from -3 to 9, which is 4992
        // encodings; values with two figures add more on three and four bands, so the count must
        // lie above that. Both limits keep the test from passing with little or nothing compared.
        QVERIFY(encoded > 192 * 13 * 2);
        QVERIFY(viaWindow > 192 * 12);
    }

    void encodingChoosesItsDefaults_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("count");     // 0: the default
        QTest::addColumn<int>("tolerance"); // 0: the default
        QTest::addColumn<int>("tcr");       // 0: the default
        QTest::addColumn<QString>("bands");
        // No count is given, and two figures fit four bands: 47 * 10^2, with gold as the default
        // tolerance. The next row needs three figures, 475 * 10^1, so the default moves to five
        // bands and a brown tolerance.
        QTest::newRow("4k7 on four, gold") << "4k7" << 0 << 0 << 0 << "желтый фиолетовый красный золотой";
        QTest::newRow("4,75k on five, brown")
            << "4,75k" << 0 << 0 << 0 << "желтый фиолетовый зеленый коричневый коричневый";
        QTest::newRow("4k7 on five") << "4k7" << 5 << 0 << 0 << "желтый фиолетовый черный коричневый коричневый";
        QTest::newRow("4k7 on three") << "4k7" << 3 << 0 << 0 << "желтый фиолетовый красный";
        QTest::newRow("six bands, 50 ppm")
            << "10k" << 6 << 0 << 0 << "коричневый черный черный красный коричневый красный";
        QTest::newRow("six bands, 15 ppm")
            << "10k" << 6 << 0 << 15 << "коричневый черный черный красный коричневый оранжевый";
        QTest::newRow("1 ppm is grey") << "10k" << 6 << 0 << 1 << "коричневый черный черный красный коричневый серый";
        // The tolerance column counts hundredths of a percent: 5 is 0,05 %, and 1000 in the silver
        // row is 10 %.
        QTest::newRow("0,05 % is orange") << "10k" << 5 << 5 << 0 << "коричневый черный черный красный оранжевый";
        QTest::newRow("pink") << "0,01" << 4 << 0 << 0 << "коричневый черный розовый золотой";
        QTest::newRow("silver tolerance") << "3,3M" << 4 << 1000 << 0 << "оранжевый оранжевый зеленый серебряный";
    }
    void encodingChoosesItsDefaults()
    {
        QFETCH(QString, value);
        QFETCH(int, count);
        QFETCH(int, tolerance);
        QFETCH(int, tcr);
        QFETCH(QString, bands);
        const Ohms ohms = *parseValue(value.toStdString());
        // The band count has to be a real number in the request, so its default is asked for here.
        // Tolerance and TCR stay empty when the row has 0, and encodeBands chooses them.
        EncodeRequest request{ohms, count == 0 ? defaultBandCount(ohms) : count, std::nullopt, std::nullopt};
        if (tolerance != 0) {
            request.tolerance = Tolerance{tolerance};
        }
        if (tcr != 0) {
            request.tcrPpm = tcr;
        }
        const auto encoded = encodeBands(request);
        QVERIFY2(encoded, encoded.message.c_str());
        QCOMPARE(QString::fromStdString(bandNames(*encoded)), bands);
    }

    void encodingRefusals_data()
    {
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<int>("count");     // 0: the default for the value
        QTest::addColumn<int>("tolerance"); // 0: the default
        QTest::addColumn<int>("tcr");       // 0: none
        QTest::addColumn<QString>("message");
        // Values in this table are in milliohms. 4,75 кОм needs three figures, so the message
        // offers the neighbours with two, one on each side.
        QTest::newRow("three figures on four")
            << qint64(4'750'000) << 4 << 0 << 0
            << "4 полосы не передают 4,75 кОм точно: ближайшие номиналы, которые они передают, — 4,7 кОм и 4,8 кОм.";
        QTest::newRow("four figures on five")
            << qint64(4'705'000) << 5 << 0 << 0
            << "5 полос не передают 4,705 кОм точно: ближайшие номиналы, которые они передают, — 4,7 кОм и 4,71 кОм.";
        // The smallest value on five bands is 100 with the pink multiplier, 0,1 Ом. Nothing lies
        // below it, so the message names one neighbour instead of two, in the singular. The same
        // happens at the top, where four bands end at 99 * 10^9.
        QTest::newRow("below pink on five")
            << qint64(10) << 5 << 0 << 0
            << "5 полос не передают 0,01 Ом точно: ближайший номинал, который они передают, — 0,1 Ом.";
        QTest::newRow("above white on four")
            << qint64(1'000'000'000'000'000) << 4 << 0 << 0
            << "4 полосы не передают 1 ТОм точно: ближайший номинал, который они передают, — 99 ГОм.";
        // No band count given: below 0,1 Ом the refusal offers what four bands carry.
        QTest::newRow("below pink, the default count")
            << qint64(5) << 0 << 0 << 0
            << "4 полосы не передают 0,005 Ом точно: ближайший номинал, который они передают, — 0,01 Ом.";
        QTest::newRow("the smallest value read, the default count")
            << qint64(1) << 0 << 0 << 0
            << "4 полосы не передают 0,001 Ом точно: ближайший номинал, который они передают, — 0,01 Ом.";
        QTest::newRow("above white, the default count")
            << qint64(1'000'000'000'000'000) << 0 << 0 << 0
            << "5 полос не передают 1 ТОм точно: ближайший номинал, который они передают, — 999 ГОм.";
        // Zero has no first digit from 1 to 9, so it gets an explanation of its own and no
        // neighbouring values.
        QTest::newRow("zero") << qint64(0) << 4 << 0 << 0
                              << "0 Ом полосами номинала не передается: перемычку маркируют одной черной полосой.";
        QTest::newRow("3 % has no colour") << qint64(1'000'000) << 4 << 300 << 0
                                           << "Допуск ±3% не передается цветом: полоса допуска передает ±10%, ±5%, "
                                              "±2%, ±1%, ±0,5%, ±0,25%, ±0,1%, ±0,05% или "
                                              "±0,02% (±20% — у 3 полос, без полосы допуска).";
        // A tolerance that has a colour is still refused here, since three bands have no place for
        // it. The TCR on five bands below is refused on the same ground.
        QTest::newRow("three bands are 20 %")
            << qint64(1'000'000) << 3 << 500 << 0
            << "У 3 полос нет полосы допуска, их допуск всегда ±20%: для допуска ±5% нужно не меньше 4 полос.";
        QTest::newRow("TCR on five") << qint64(1'000'000) << 5 << 0 << 50
                                     << "ТКС передает только шестая полоса: для ТКС нужно 6 полос.";
        QTest::newRow("42 ppm")
            << qint64(1'000'000) << 6 << 0 << 42
            << "ТКС 42 ppm/K не передается цветом: ожидается 250, 100, 50, 25, 20, 15, 10, 5 или 1.";
        QTest::newRow("seven bands") << qint64(1'000'000) << 7 << 0 << 0
                                     << "Число полос 7 не подходит: ожидается от 3 до 6.";
    }
    void encodingRefusals()
    {
        QFETCH(qint64, milli);
        QFETCH(int, count);
        QFETCH(int, tolerance);
        QFETCH(int, tcr);
        QFETCH(QString, message);
        const Ohms value = milliohms(milli);
        EncodeRequest request{value, count == 0 ? defaultBandCount(value) : count, std::nullopt, std::nullopt};
        if (tolerance != 0) {
            request.tolerance = Tolerance{tolerance};
        }
        if (tcr != 0) {
            request.tcrPpm = tcr;
        }
        const auto encoded = encodeBands(request);
        QVERIFY(!encoded);
        QCOMPARE(QString::fromStdString(encoded.message), message);
    }

    void greyToleranceIsNoted()
    {
        const auto grey = decodeBands(Bands{Brown, Black, Red, Grey});
        // Only the tolerance band counts: grey as first digit or as multiplier, in the two checks
        // below, brings no note.
        QVERIFY(hasGreyTolerance(*grey));
        QVERIFY(!hasGreyTolerance(*decodeBands(Bands{Grey, Black, Red, Gold})));
        QVERIFY(!hasGreyTolerance(*decodeBands(Bands{Brown, Black, Grey})));
        const QString note = QString::fromStdString(greyToleranceNote());
        QVERIFY(note.startsWith("Примечание: "));
        QVERIFY(note.contains("±0,05%") && note.contains("±0,01%") && note.contains("IEC 60062:2016"));
    }

    void otherReadingsOfTenKilohm()
    {
        // Entered as 100 * 10^2. From the other end the same bands read brown, red, black, black,
        // brown: 120 * 10^0 with 1 %, a valid reading as well, since brown can both lead and be a
        // tolerance.
        const auto list = otherReadings(Bands{Brown, Black, Black, Red, Brown});
        QVERIFY(list);
        QCOMPARE(list->front().kind, ReadingKind::AsEntered);
        QCOMPARE(QString::fromStdString(answerLine(list->front().reading, ",")), "10 кОм ±1%");
        QVERIFY(list->front().preferred);
        const auto reversed = std::ranges::find(*list, ReadingKind::Reversed, &OtherReading::kind);
        QVERIFY(reversed != list->end());
        QCOMPARE(reversed->reading.bands, (Bands{Brown, Red, Black, Black, Brown}));
        QCOMPARE(QString::fromStdString(answerLine(reversed->reading, ",")), "120 Ом ±1%");
        QVERIFY(reversed->preferred); // 1 % parts come in E24 values too
        QCOMPARE(QString::fromStdString(readingKindText(*reversed)), "с другого конца");
        // The whole line is fixed here, separators included: bands, answer, series, preference,
        // then the kind of reading.
        QCOMPARE(QString::fromStdString(otherReadingLine(*reversed, ",")),
                 "коричневый красный черный черный коричневый = 120 Ом ±1%; в рядах E12, E24, E192; "
                 "предпочтительный номинал (E24/E96 для ±1%); с другого конца");
    }

    void otherReadingsAreOrdered()
    {
        const auto list = otherReadings(Bands{Yellow, Violet, Red, Gold});
        QVERIFY(list);
        QCOMPARE(list->front().kind, ReadingKind::AsEntered);
        // Here the readings without doubts are the preferred ones: they come first; never a sequence twice.
        const auto firstPlain = std::ranges::find(list->begin() + 1, list->end(), false, &OtherReading::preferred);
        // From the first reading that is not preferred to the end, none may be preferred. The
        // search starts after the front entry, which keeps its place as the sequence entered
        // whatever its standing.
        QVERIFY(std::all_of(firstPlain, list->end(), [](const OtherReading& r) { return !r.preferred; }));
        for (auto it = list->begin(); it != list->end(); ++it) {
            // Each reading is compared with those after it, by its bands alone: two entries with
            // the same bands would be a repeat even if they were reached in different ways.
            QVERIFY(std::none_of(it + 1, list->end(),
                                 [&](const OtherReading& r) { return r.reading.bands == it->reading.bands; }));
        }
        // Gold cannot be a first digit: no reading from the other end.
        QVERIFY(std::ranges::none_of(*list, [](const OtherReading& r) {
            return r.kind == ReadingKind::Reversed || r.kind == ReadingKind::ReversedSwapped;
        }));
        // Yellow read as orange: 3,7 kΩ is no E24 value; gold read as yellow: ±0,02 %.
        const auto orange = std::ranges::find(*list, Bands{Orange, Violet, Red, Gold},
                                              [](const OtherReading& r) { return r.reading.bands; });
        QVERIFY(orange != list->end());
        // The tolerance is still gold, 5 %, and for that 3,7 kΩ is not a preferred value, although
        // it can be read without error. Such a reading stays in the list, marked and placed
        // behind.
        QVERIFY(!orange->preferred);
        QCOMPARE(QString::fromStdString(readingKindText(*orange)), "полоса 1: оранжевый вместо желтого");
        // 3,7 кОм lies in E192 alone: one series, singular.
        QVERIFY2(QString::fromStdString(otherReadingLine(*orange, ",")).contains("; в ряду E192; "),
                 otherReadingLine(*orange, ",").c_str());
        QVERIFY(std::ranges::any_of(*list, [](const OtherReading& r) {
            return r.reading.bands == Bands{Yellow, Violet, Red, Yellow};
        }));
        // Every swap is one of the look-alike pairs, one band away from what was entered.
        for (const OtherReading& r : *list) {
            if (r.kind == ReadingKind::Swapped) {
                // swappedBand counts from 1, as in the messages, so the index is one less.
                // swappedFrom is the colour that was entered; the bands already hold the one put
                // in its place.
                const BandColour now = r.reading.bands[static_cast<std::size_t>(r.swappedBand - 1)];
                // A look-alike pair holds in both directions: yellow may stand for orange and
                // orange for yellow, so the pair is tried both ways round.
                QVERIFY(std::ranges::any_of(kLookAlikes, [&](const auto& pair) {
                    return (pair.first == now && pair.second == r.swappedFrom) ||
                           (pair.second == now && pair.first == r.swappedFrom);
                }));
            }
        }
    }

    void otherReadingsRefuseWhatIsNoReading()
    {
        // Black cannot lead, nor gold from the other end.
        const auto list = otherReadings(Bands{Black, Black, Gold});
        QVERIFY(!list);
        // With no valid reading left, the message is the one for the bands as entered, about band
        // 1, and not the one for the reversed sequence.
        QVERIFY(QString::fromStdString(list.message).startsWith("Полоса 1 (черный)"));
    }
};

// The tests need no application object: the window is stood in for by a recording view, and
// everything else works on values and text.
QTEST_APPLESS_MAIN(TestBands)
#include "test_bands.moc"

// The answer of a finished reading: the number, its unit and tolerance on
// screen and on the clipboard.
#include "reading/answer.h"
#include "reading/reading.h"
#include "support/recording_view.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace quorbel;
using namespace quorbel::reading;
using quorbel::test::RecordingChecks;
using quorbel::test::RecordingView;

namespace {

// Finds the swatch index of a colour in a row, so cases read as colours.
int indexOf(int row, marking::BandColour id)
{
    // The first match wins, so a colour that a row held twice would give its lower index. The
    // search covers 0 to kMaxIndex inclusive, and the row matters because the same colour may have
    // another index elsewhere.
    for (int index = 0; index <= kMaxIndex; ++index) {
        if (colourAt(row, index) == id) {
            return index;
        }
    }
    return -1;
}

// Runs a whole reading through the handlers, the way clicks would.
void read(Reading& reading, RecordingView& view, const std::string& count, const QList<marking::BandColour>& bands)
{
    // The band count goes into the view before Combo1_Click, because the handler has no argument
    // to take it from. The swatch clicks come after it, in row order.
    view.combo = count;
    reading.Combo1_Click();
    // Five and six bands carry three digits, every other count two. This decides whether row 3 is
    // clicked at all, and so which band ends up as the multiplier in row 4.
    const int digits = count == "5" || count == "6" ? 3 : 2;
    int band = 0;
    reading.color1_Click(indexOf(1, bands[band++]));
    reading.color2_Click(indexOf(2, bands[band++]));
    if (digits == 3) {
        reading.color3_Click(indexOf(3, bands[band++]));
    }
    reading.color4_Click(indexOf(4, bands[band++]));
    // Whatever follows the multiplier goes to row 5. Three bands leave nothing and the loop does
    // not run; four or five leave the tolerance; six leave two clicks on the same row, first the
    // tolerance, then the TCR.
    while (band < bands.size()) {
        reading.color5_Click(indexOf(5, bands[band++]));
    }
}

} // namespace

class TestAnswer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readingsGiveTheirAnswer_data()
    {
        using enum marking::BandColour;
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<marking::BandColour>>("bands");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("screen");

        // The texts are UTF-8 literals, turned into QString only when the rows are added. An empty
        // tcr means that the reading shows no TCR.
        struct Case {
            const char* name;
            const char* count;
            QList<marking::BandColour> bands;
            const char* result;
            const char* tcr;
        };
        const QList<Case> cases{
            {"1000 ohm stays in ohms", "3", {Brown, Black, Red}, "1000 Ом ±20%", ""},
            {"4.7 kOhm", "3", {Yellow, Violet, Red}, "4,7 кОм ±20%", ""},
            {"1000 kOhm stays in kOhm", "3", {Brown, Black, Green}, "1000 кОм ±20%", ""},
            {"1000 MOhm stays in MOhm", "3", {Brown, Black, Grey}, "1000 МОм ±20%", ""},
            {"10 GOhm", "3", {Brown, Black, White}, "10 ГОм ±20%", ""},
            {"silver multiplier", "3", {Brown, Black, Silver}, "0,1 Ом ±20%", ""},
            {"gold multiplier and tolerance", "4", {Yellow, Violet, Gold, Gold}, "4,7 Ом ±5%", ""},
            {"3.3 MOhm silver tolerance", "4", {Orange, Orange, Green, Silver}, "3,3 МОм ±10%", ""},
            {"three digits", "5", {Yellow, Violet, Green, Brown, Red}, "4,75 кОм ±2%", ""},
            {"six bands", "6", {Red, Red, Violet, Brown, Brown, Brown}, "2,27 кОм ±1%", "TKC = 100 ppm/C"},
            {"largest value", "5", {White, White, White, White, Gold}, "999 ГОм ±5%", ""},
            {"9 GOhm, no float artefact", "3", {White, Black, Grey}, "9 ГОм ±20%", ""},
            {"grey TCR", "6", {Red, Red, Violet, Brown, Gold, Grey}, "2,27 кОм ±5%", "TKC = 1 ppm/C"},
            // One separator in the line: the tolerance takes the value's.
            {"violet tolerance", "5", {Grey, White, Brown, Yellow, Violet}, "8,91 МОм ±0,1%", ""},
            {"blue tolerance, six bands",
             "6",
             {Red, Red, Violet, Brown, Blue, Red},
             "2,27 кОм ±0,25%",
             "TKC = 50 ppm/C"},
        };
        for (const Case& c : cases) {
            // Each case becomes two rows, one per decimal separator. The expected texts are
            // written with a comma, and the replacement changes each comma in the line: with a
            // point, "8,91 МОм ±0,1%" becomes "8.91 МОм ±0.1%".
            for (const char* separator : {",", "."}) {
                const QString result = QString::fromUtf8(c.result).replace(',', QString::fromUtf8(separator));
                // The screen text is the clipboard text, a blank and the TCR. Without a TCR the
                // blank stays at the end, so the screen is expected to read "4,7 кОм ±20% " while
                // the clipboard has no trailing blank.
                QTest::addRow("%s, '%s'", c.name, separator)
                    << c.count << c.bands << separator << result << result + " " + QString::fromUtf8(c.tcr);
            }
        }
    }
    void readingsGiveTheirAnswer()
    {
        QFETCH(QString, count);
        QFETCH(QList<marking::BandColour>, bands);
        QFETCH(QString, separator);
        QFETCH(QString, clipboard);
        QFETCH(QString, screen);

        // The view is declared first because the checks, the display and the reading are all
        // constructed from it; being destroyed in reverse order, they are gone before it is.
        RecordingView view;
        RecordingChecks checks(view);
        color_dis display(view);
        Reading reading(view, display, checks);
        // Set before the clicks, so that the texts produced while they are handled already carry
        // the separator under test.
        reading.setDecimalSeparator(separator.toStdString());
        read(reading, view, count.toStdString(), bands);

        QCOMPARE(QString::fromStdString(view.clipboard), clipboard);
        // One write for the whole sequence of clicks: a handler that also copied a half-finished
        // reading would raise this count even if the final text were right.
        QCOMPARE(view.clipboardWrites, 1);
        QCOMPARE(QString::fromStdString(view.otvt), screen);
        QCOMPARE(QString::fromStdString(reading.resultText()), clipboard);
        QVERIFY(view.labnom);
    }

    // Every band count, digit and multiplier: the text is the exact decimal,
    // in the one unit that the thresholds give it.
    void everyValueIsExact()
    {
        // The position in this array is the power of a thousand: index 0 is 10^0 ohms, index 1 is
        // 10^3, up to index 3 for 10^9. The equation below relies on this order.
        const std::array<std::string_view, 4> units{"Ом", "кОм", "МОм", "ГОм"};
        for (int digits = 10; digits <= 999; ++digits) {
            if (digits >= 100 && digits % 10 == 0) {
                continue; // a third digit of 0 cannot be entered
            }
            for (int exponent = -2; exponent <= 9; ++exponent) {
                const NominalText text = nominalText(digits, exponent, ",");

                // Read the text back as a whole number and a count of decimals.
                std::int64_t mantissa = 0;
                int decimals = 0;
                bool afterComma = false;
                // "4,75" leaves mantissa 475 and decimals 2. Going through integers keeps the
                // comparison exact, where a parsed double could hide a small error.
                for (const char c : text.number) {
                    if (c == ',') {
                        QVERIFY2(!afterComma, text.number.c_str());
                        afterComma = true;
                        continue;
                    }
                    QVERIFY2(c >= '0' && c <= '9', text.number.c_str());
                    mantissa = mantissa * 10 + (c - '0');
                    decimals += afterComma ? 1 : 0;
                }
                // Only a fraction may not end in zero: "4,70" fails, while "10" has no comma and
                // passes.
                QVERIFY2(!afterComma || text.number.back() != '0', text.number.c_str());
                QVERIFY2(text.number.front() != ',' && text.number.back() != ',', text.number.c_str());

                // A unit that is not in the array gives the end position, 4, which the next check
                // rejects before it is used as a power.
                const auto unit = static_cast<int>(std::ranges::find(units, text.unit) - units.begin());
                QVERIFY(unit < 4);
                // mantissa * 10^(3*unit - decimals) == digits * 10^exponent, in hundredths.
                std::int64_t lhs = mantissa;
                // The extra factor of 100 on both sides keeps exponent -2 whole. For digits 47 and
                // exponent 2 the text is "4,7 кОм": the left side is 47 * 10^(3+2-1) = 470000 and
                // the right side 47 * 10^4 = 470000. The largest right side, 999 * 10^11, fits
                // easily in 64 bits.
                for (int i = 0; i < 3 * unit + 2 - decimals; ++i) {
                    lhs *= 10;
                }
                std::int64_t rhs = digits;
                for (int i = 0; i < exponent + 2; ++i) {
                    rhs *= 10;
                }
                QCOMPARE(lhs, rhs);

                // Shown value within (1, 1000] of its unit; ohms go down to 0.1.
                const double shown = static_cast<double>(mantissa) / std::pow(10.0, decimals);
                // With the check below, this pins the switch between units: 10 * 10^2 must read
                // "1000 Ом", since "1 кОм" would fail the strict lower bound.
                QVERIFY2(shown <= 1000.0, text.number.c_str());
                QVERIFY2(unit == 0 || shown > 1.0, text.number.c_str());
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestAnswer)
#include "test_answer.moc"

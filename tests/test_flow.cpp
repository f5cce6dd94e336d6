// The band-selection flow: which rows open after each pick, what the slots and
// strike lines show, when the answer and the series check run, and how a new
// reading starts from any phase.
#include "reading/reading.h"
#include "support/recording_view.h"

#include <QTest>

using namespace quorbel;
using namespace quorbel::reading;
using quorbel::test::RecordingChecks;
using quorbel::test::RecordingView;

namespace {

// The order of the members matters: they are initialised as declared, and the checks, the display
// and the reading all take references to members above them. The view must stay first and the
// reading last.
struct Harness {
    RecordingView view;
    RecordingChecks checks{view};
    color_dis display{view};
    Reading reading{view, display, checks};

    // Works in the middle of a reading too: the same call drops the picks made so far and starts
    // over with the given band count.
    void start(const std::string& count)
    {
        view.combo = count;
        reading.Combo1_Click();
    }
    // Clicks swatch `index` of `row` as a user would: only when it can be clicked.
    void click(int row, int index)
    {
        // A failed check here returns from this helper only. The test is marked as failed, but its
        // caller carries on, so later failures in the same test may just follow from this one.
        QVERIFY2(view.clickable(row, index), qPrintable(QString("row %1 index %2 not clickable").arg(row).arg(index)));
        reading.colorClick(row, index);
    }
};

using Rows = QList<int>;
Rows toRows(const std::vector<int>& rows)
{
    // The braces pick the constructor from an iterator range, since vector iterators do not
    // convert to int. An empty vector gives an empty list, which the tests compare with a finished
    // reading's open rows.
    return {rows.begin(), rows.end()};
}

// The picks of a whole reading for each band count, as (row, index).
QList<QPair<int, int>> picksFor(const QString& count)
{
    // Three and four bands skip row 3, the third digit, and go from row 2 to the multiplier in row
    // 4. For "4" the picks read 4, 7, ×100 and gold, which is 4.7 kOhm ±5%.
    if (count == "3") {
        return {{1, 4}, {2, 7}, {4, 2}};
    }
    if (count == "4") {
        return {{1, 4}, {2, 7}, {4, 2}, {5, 7}};
    }
    if (count == "5") {
        return {{1, 4}, {2, 7}, {3, 5}, {4, 1}, {5, 1}};
    }
    // Any other count lands here, not just "6". Row 5 appears twice because it serves the fifth
    // band and then the sixth; index 0 is brown both times.
    return {{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 0}};
}

const QStringList kCounts{"3", "4", "5", "6"};

} // namespace

// Each test makes its own Harness, so nothing is carried from one test or data row to the next.
// Picks go in through the reading, and the checks look at what the recording view was left
// showing.
class TestFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newReadingLaysOutTheMockUp_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("inUse");
        QTest::addColumn<bool>("pol1");
        QTest::addColumn<bool>("pol2");
        QTest::newRow("3 bands") << "3" << 3 << true << true;
        QTest::newRow("4 bands") << "4" << 4 << true << false;
        QTest::newRow("5 bands") << "5" << 5 << false << false;
        QTest::newRow("6 bands") << "6" << 6 << false << false;
    }
    void newReadingLaysOutTheMockUp()
    {
        QFETCH(QString, count);
        QFETCH(int, inUse);
        QFETCH(bool, pol1);
        QFETCH(bool, pol2);
        Harness h;
        h.start(count.toStdString());
        for (int slot = 1; slot <= 6; ++slot) {
            // Slots count from 1 and the recorded states from 0. With 4 bands, slots 1 to 4 are
            // white with a question mark, and slots 5 and 6 are blank with a single space, not an
            // empty caption.
            QCOMPARE(h.view.slotStates.at(slot - 1).back, slot <= inUse ? kWhite : kBlankSlot);
            QCOMPARE(h.view.slotStates.at(slot - 1).caption, std::string(slot <= inUse ? "?" : " "));
        }
        QCOMPARE(h.view.pol1, pol1);
        QCOMPARE(h.view.pol2, pol2);
        QCOMPARE(toRows(h.view.openRows()), Rows{1});
        // Index 0 is missing because a value cannot start with the digit 0, so black is not
        // offered in row 1.
        QCOMPARE(toRows(h.view.clickableIndices(1)), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(toRows(h.view.boldRows()), Rows{1});
        // Three bands have no tolerance band to pick, so ±20% is already set when the reading
        // starts; the other counts must not begin with it.
        QCOMPARE(h.reading.toleranceText() == "±20%", count == "3");
    }

    // After each pick: the rows that can be clicked, the bold heading, the
    // slot the pick painted.
    void phasesFollowThePicks_data()
    {
        // Entry n of "open" and "bold" holds the state after pick n, counted from 0. The row just
        // picked stays open beside the next one so that it can be changed, while the bold heading
        // moves on at once. The last entries are empty because the reading is complete.
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<Rows>>("open");
        QTest::addColumn<QList<Rows>>("bold");
        // The slot is not the row number: with 3 or 4 bands row 4 paints slot 3 and row 5 paints
        // slot 4, and with 6 bands row 5 paints slot 5 and then slot 6.
        QTest::addColumn<Rows>("painted");
        QTest::newRow("3 bands") << "3" << QList<Rows>{{1, 2}, {2, 4}, {}} << QList<Rows>{{2}, {4}, {}}
                                 << Rows{1, 2, 3};
        QTest::newRow("4 bands") << "4" << QList<Rows>{{1, 2}, {2, 4}, {4, 5}, {}} << QList<Rows>{{2}, {4}, {5}, {}}
                                 << Rows{1, 2, 3, 4};
        QTest::newRow("5 bands") << "5" << QList<Rows>{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {}}
                                 << QList<Rows>{{2}, {3}, {4}, {5}, {}} << Rows{1, 2, 3, 4, 5};
        // After the fifth pick row 5 is open alone: the multiplier closes, and the same row waits
        // for the sixth band.
        QTest::newRow("6 bands") << "6" << QList<Rows>{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5}, {}}
                                 << QList<Rows>{{2}, {3}, {4}, {5}, {5}, {}} << Rows{1, 2, 3, 4, 5, 6};
    }
    void phasesFollowThePicks()
    {
        QFETCH(QString, count);
        QFETCH(QList<Rows>, open);
        QFETCH(QList<Rows>, bold);
        QFETCH(Rows, painted);
        Harness h;
        h.start(count.toStdString());
        const auto picks = picksFor(count);
        for (int step = 0; step < picks.size(); ++step) {
            const auto [row, index] = picks[step];
            h.click(row, index);
            QCOMPARE(toRows(h.view.openRows()), open[step]);
            QCOMPARE(toRows(h.view.boldRows()), bold[step]);
            const auto& slot = h.view.slotStates.at(painted[step] - 1);
            // The slot must take the background of the very swatch that was clicked, so the
            // expected colour is read from the view instead of being listed again here.
            QCOMPARE(slot.back, *h.view.swatchBackColor(row, index));
            QCOMPARE(slot.caption, std::string(" "));
            QCOMPARE(h.view.swatch(row, index).caption, std::string("X"));
            // One beep for each accepted pick; the step counts from 0, hence the one added.
            QCOMPARE(h.view.beeps, step + 1);
        }
        // Complete: nothing can be clicked, every slot in use is painted.
        for (int slot = 1; slot <= count.toInt(); ++slot) {
            QVERIFY(h.view.slotStates.at(slot - 1).back != kWhite || slot == 1);
            QCOMPARE(h.view.slotStates.at(slot - 1).caption, std::string(" "));
        }
        QCOMPARE(h.view.pol1, count == "3" || count == "4");
        QCOMPARE(h.view.pol2, count == "3");
    }

    // Row 3's black, the third digit 0 of 10 кОм ±1 %: open, marked, closed
    // and cleared where the rest of row 3 is; never offered to 3 and 4 bands.
    void thirdDigitBlack_data()
    {
        // An empty answer marks the counts for which row 3 must stay closed. For the others the
        // value is 100 × 10^2 = 10 kOhm, and index 0 of row 5 gives ±1%.
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("answer");
        QTest::newRow("3 bands") << "3"
                                 << "";
        QTest::newRow("4 bands") << "4"
                                 << "";
        QTest::newRow("5 bands") << "5"
                                 << "10 кОм ±1%";
        QTest::newRow("6 bands") << "6"
                                 << "10 кОм ±1%";
    }
    void thirdDigitBlack()
    {
        QFETCH(QString, count);
        QFETCH(QString, answer);
        Harness h;
        h.start(count.toStdString());
        h.click(1, 1);
        QVERIFY(!h.view.clickable(3, 0));
        h.click(2, 0);
        QCOMPARE(h.view.clickable(3, 0), !answer.isEmpty());
        if (answer.isEmpty()) {
            h.click(4, 2);
            QVERIFY(!h.view.clickable(3, 0));
            // An empty caption means the swatch was not touched, whereas a pick leaves a space on
            // the other swatches of its row. Comparing with the empty string therefore shows that
            // row 3 took no part.
            QCOMPARE(h.view.swatch(3, 0).caption, std::string());
            return;
        }
        h.click(3, 0);
        QCOMPARE(h.view.slotStates.at(2).back, kBlack);
        QCOMPARE(h.view.swatch(3, 0).caption, std::string("X"));
        QCOMPARE(h.view.swatch(3, 1).caption, std::string(" "));
        QCOMPARE(toRows(h.view.openRows()), (Rows{3, 4}));
        // Row 3 stays open behind the multiplier, so a second pick may move the mark away from
        // black and a third may bring it back.
        h.click(3, 2); // picked again behind the open multiplier row
        QCOMPARE(h.view.swatch(3, 0).caption, std::string(" "));
        h.click(3, 0);
        h.click(4, 2);
        // Picking the multiplier closes row 3, and its black swatch has to close with it.
        QVERIFY(!h.view.clickable(3, 0));
        h.click(5, 0);
        // Six bands give their answer only after the second pick in row 5. The clipboard text
        // leaves out the TCR, so both counts expect the same string.
        if (count == "6") {
            h.click(5, 0);
        }
        QCOMPARE(h.view.clipboard, answer.toStdString());
        // Starting again with the same count clears the mark to an empty caption, not to the space
        // that a pick leaves behind.
        h.reading.Combo1_Click();
        QCOMPARE(h.view.swatch(3, 0).caption, std::string());
        QVERIFY(!h.view.clickable(3, 0));
    }

    void pickTouchesItsRowCaptions()
    {
        Harness h;
        h.start("4");
        h.click(1, 4);
        // The pick writes to the whole row: X on the chosen swatch and a space on the other eight.
        // Row 2 keeps its empty captions.
        for (int i = 1; i <= 9; ++i) {
            QCOMPARE(h.view.swatch(1, i).caption, std::string(i == 4 ? "X" : " "));
        }
        QCOMPARE(h.view.swatch(2, 0).caption, std::string()); // untouched row
    }

    void secondPickBehindTheOpenRowChangesOnlyThatRow()
    {
        Harness h;
        h.start("5");
        h.click(1, 4);
        h.click(2, 7);
        QCOMPARE(toRows(h.view.openRows()), (Rows{2, 3}));
        // With the third row already open, the second digit changes from 7 to 3. Its value, slot
        // and mark must follow, while the open rows, the bold heading and the other slots stay as
        // they were.
        h.click(2, 3);
        QCOMPARE(h.reading.digit2(), std::uint8_t{3});
        QCOMPARE(h.view.slotStates.at(1).back, colour(marking::BandColour::Orange).background);
        QCOMPARE(h.view.swatch(2, 3).caption, std::string("X"));
        QCOMPARE(h.view.swatch(2, 7).caption, std::string(" "));
        QCOMPARE(toRows(h.view.openRows()), (Rows{2, 3}));
        QCOMPARE(toRows(h.view.boldRows()), Rows{3});
        // The third slot still shows its question mark, so the repeated pick was not taken for the
        // next band.
        QCOMPARE(h.view.slotStates.at(2).caption, std::string("?"));
        QCOMPARE(h.view.slotStates.at(0).back, colour(marking::BandColour::Yellow).background);

        // The multiplier stays open to a second pick until the tolerance is.
        h.click(3, 5);
        h.click(4, 2);
        h.click(4, 3);
        // The second multiplier pick replaces the first, 10^2 with 10^3. With five bands the
        // multiplier is the fourth band, so it is slot 4 that turns orange.
        QCOMPARE(h.reading.exponent(), std::int8_t{3});
        QCOMPARE(h.view.slotStates.at(3).back, colour(marking::BandColour::Orange).background);
        QCOMPARE(toRows(h.view.openRows()), (Rows{4, 5}));
    }

    // A new reading from every phase of every band count, into every count.
    void newReadingFromEveryPhase()
    {
        for (const QString& first : kCounts) {
            const auto picks = picksFor(first);
            // The upper bound is included, so a finished reading counts as a phase too. The phases
            // number 4 + 5 + 6 + 7 = 22, and with four counts to go on to that makes 88 cases.
            for (int done = 0; done <= picks.size(); ++done) {
                for (const QString& next : kCounts) {
                    Harness h;
                    // The E12 check is switched on so that finished readings run it, and the new
                    // reading has to clear what it left.
                    h.view.options = {false, true, false, false};
                    h.start(first.toStdString());
                    for (int i = 0; i < done; ++i) {
                        h.click(picks[i].first, picks[i].second);
                    }
                    h.start(next.toStdString());
                    // A failed check inside these loops would not say which case it was in, so the
                    // message carries both counts and the number of picks.
                    const QString where = QString("%1 bands after %2 picks, then %3").arg(first).arg(done).arg(next);
                    QVERIFY2(toRows(h.view.openRows()) == Rows{1}, qPrintable(where));
                    QVERIFY2(toRows(h.view.boldRows()) == Rows{1}, qPrintable(where));
                    // A six-band reading dropped after its fifth pick leaves tcrMode at -1 and row
                    // 5 in its TCR layout. Both, and the heading checked below, must be back to
                    // the tolerance before row 5 is used again.
                    QVERIFY2(h.reading.tcrMode() == 0, qPrintable(where));
                    for (int index = 0; index <= 10; ++index) {
                        QVERIFY2(h.view.swatch(5, index).visible == row5Visible(Row5Layout::Tolerance, index),
                                 qPrintable(where));
                    }
                    QVERIFY2(h.view.headingCaption.at(4) == "Выберите цвет пятой полосы", qPrintable(where));
                    // All swatches are looked at, not just those of the rows the new count uses,
                    // since the dropped reading may have marked a row that the new one skips.
                    for (const auto& [key, swatch] : h.view.swatches) {
                        QVERIFY2(swatch.caption.empty(), qPrintable(where));
                    }
                    for (int slot = 1; slot <= 6; ++slot) {
                        QVERIFY2(h.view.slotStates.at(slot - 1).caption == (slot <= next.toInt() ? "?" : " "),
                                 qPrintable(where));
                    }
                    QVERIFY2(h.view.otvt.empty() && h.view.warning.empty() && h.view.tks.empty() && !h.view.labnom,
                             qPrintable(where));
                    QVERIFY2(h.view.pol1 == (next == "3" || next == "4"), qPrintable(where));
                    QVERIFY2(h.view.pol2 == (next == "3"), qPrintable(where));
                }
            }
        }
    }

    void sixBandsSwitchRow5ToTheTcrLayout()
    {
        Harness h;
        h.view.options = {false, true, false, false};
        h.start("6");
        h.click(1, 2);
        h.click(2, 2);
        h.click(3, 7);
        h.click(4, 1);
        h.click(5, 2); // green tolerance: its swatch is hidden by the switch

        for (int index = 0; index <= 10; ++index) {
            QCOMPARE(h.view.swatch(5, index).visible, row5Visible(Row5Layout::Tcr, index));
        }
        QCOMPARE(h.view.headingCaption.at(4), std::string("Выберите цвет шестой полосы"));
        // The value -1 marks that the next pick in row 5 is the sixth band; a new reading sets it
        // back to 0.
        QCOMPARE(h.reading.tcrMode(), std::int16_t{-1});
        QCOMPARE(h.view.swatch(5, 2).caption, std::string("X"));
        QCOMPARE(h.view.slotStates.at(4).back, colour(marking::BandColour::Green).background);
        // Swatches 2, 6 and 7 are not offered for the TCR. Swatch 2 still carries the X of the
        // tolerance pick although it is hidden.
        QCOMPARE(toRows(h.view.clickableIndices(5)), (Rows{0, 1, 3, 4, 5, 8, 9, 10}));
        // The check has run on the five bands; the answer waits for the sixth.
        QCOMPARE(h.checks.calls.size(), qsizetype{1});
        QCOMPARE(h.checks.calls[0].name, std::string("E12"));
        QVERIFY(h.view.otvt.empty());
        QCOMPARE(h.view.clipboardWrites, 0);

        h.click(5, 8);                                 // orange: 15 ppm
        QCOMPARE(h.checks.calls.size(), qsizetype{1}); // no check on the TCR pick
        QCOMPARE(h.view.tks, std::string("TKC = 15 ppm/C"));
        QCOMPARE(h.view.otvt, std::string("2,27 кОм ±0,5% TKC = 15 ppm/C"));
        // The clipboard gets the value and tolerance without the TCR, while the answer line shows
        // all three. The value is 227 × 10 = 2270 ohms.
        QCOMPARE(h.view.clipboard, std::string("2,27 кОм ±0,5%"));
        for (int index = 0; index <= 10; ++index) {
            // The TCR pick clears the other captions of row 5 to empty strings, which also removes
            // the X left on the hidden tolerance swatch.
            QCOMPARE(h.view.swatch(5, index).caption, std::string(index == 8 ? "X" : ""));
        }
        QCOMPARE(h.view.slotStates.at(5).back, colour(marking::BandColour::Orange).background);
        QVERIFY(h.view.openRows().empty());
        QVERIFY(h.view.boldRows().empty());
    }

    void greyTcrNeverShowsAnEarlierText()
    {
        Harness h;
        // Both readings run on one Harness on purpose: the first leaves a brown TCR text behind,
        // and the grey one must replace it instead of leaving it in place.
        for (const int tcr : {0, 5}) { // brown first, then grey
            h.start("6");
            h.click(1, 1);
            h.click(2, 0);
            h.click(3, 1);
            h.click(4, 0);
            h.click(5, 7);
            h.click(5, tcr);
        }
        QCOMPARE(h.view.tks, std::string("TKC = 1 ppm/C"));
        QCOMPARE(h.view.slotStates.at(5).back, colour(marking::BandColour::Grey).background);
    }

    // The check follows the answer for 3 to 5 bands; which check the options say.
    void checkStep_data()
    {
        QTest::addColumn<QString>("count");
        // The four flags stand, in order, for no check, E12, E24 and E48. An empty "call" means
        // that no check may run, which holds for the first flag and also when none is set.
        QTest::addColumn<QList<bool>>("options");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QList<int>>("digits");
        QTest::newRow("no check") << "4" << QList<bool>{true, false, false, false} << "" << QList<int>{};
        QTest::newRow("no option selected") << "4" << QList<bool>{false, false, false, false} << "" << QList<int>{};
        QTest::newRow("E12, 3 bands") << "3" << QList<bool>{false, true, false, false} << "E12" << QList<int>{4, 7};
        QTest::newRow("E24, 4 bands") << "4" << QList<bool>{false, false, true, false} << "E24" << QList<int>{4, 7};
        // The reading has the digits 4, 7 and 5, but E12 is a two-digit series, so the check is
        // given 4 and 7 only.
        QTest::newRow("E12 on 5 bands uses two digits")
            << "5" << QList<bool>{false, true, false, false} << "E12" << QList<int>{4, 7};
        QTest::newRow("E48, 5 bands") << "5" << QList<bool>{false, false, false, true} << "E48" << QList<int>{4, 7, 5};
        QTest::newRow("E48, 6 bands") << "6" << QList<bool>{false, false, false, true} << "E48" << QList<int>{4, 7, 5};
        // E48 values have three digits. With just two to offer, the flow makes a separate call
        // that carries no digits in place of the usual E48 check.
        QTest::newRow("E48 on 3 bands has no third digit")
            << "3" << QList<bool>{false, false, false, true} << "E48-two-digits" << QList<int>{};
        QTest::newRow("E48 on 4 bands has no third digit")
            << "4" << QList<bool>{false, false, false, true} << "E48-two-digits" << QList<int>{};
    }
    void checkStep()
    {
        QFETCH(QString, count);
        QFETCH(QList<bool>, options);
        QFETCH(QString, call);
        QFETCH(QList<int>, digits);
        Harness h;
        for (int i = 0; i < 4; ++i) {
            h.view.options.at(i) = options[i];
        }
        h.start(count.toStdString());
        // One list serves 3 and 4 bands, and another serves 5 and 6. For six bands it stops at the
        // tolerance, which is enough to run the check but leaves the answer line empty at that
        // moment.
        const QList<QPair<int, int>> picks = count.toInt() >= 5
                                                 ? QList<QPair<int, int>>{{1, 4}, {2, 7}, {3, 5}, {4, 2}, {5, 7}}
                                                 : QList<QPair<int, int>>{{1, 4}, {2, 7}, {4, 2}, {5, 7}};
        for (const auto& [row, index] : picks) {
            // With 3 bands nothing is open after the multiplier, so the row 5 pick is passed over
            // here; clicking it through the helper would fail the test.
            if (h.view.clickable(row, index)) {
                h.click(row, index);
            }
        }
        if (call.isEmpty()) {
            QVERIFY(h.checks.calls.empty());
            return;
        }
        QCOMPARE(h.checks.calls.size(), qsizetype{1});
        QCOMPARE(QString::fromStdString(h.checks.calls[0].name), call);
        QCOMPARE(QList<int>(h.checks.calls[0].digits.begin(), h.checks.calls[0].digits.end()), digits);
        // For six bands the check runs before any answer, otherwise after it.
        QCOMPARE(h.checks.calls[0].otvtAtCall.empty(), count == "6");
    }

    // A row beyond 1..5 reaches no handler; the rows themselves are clicked
    // through the same dispatch by every test here.
    void clickOutsideTheRowsIsIgnored()
    {
        Harness h;
        h.start("4");
        // These calls go straight to the reading because the helper insists on a clickable swatch.
        // Rows 0 and 6 lie just outside the range on either side, and neither may beep or open a
        // row.
        h.reading.colorClick(0, 4);
        h.reading.colorClick(6, 4);
        QCOMPARE(h.view.beeps, 0);
        QCOMPARE(toRows(h.view.openRows()), Rows{1});
    }

    void newReadingWithoutBandCountOpensNoRow()
    {
        Harness h;
        // Without a count there is nothing to pick: the slots get their starting colour, and the
        // count stays enabled so that one can be chosen.
        h.start("");
        QVERIFY(h.view.openRows().empty());
        QVERIFY(h.view.boldRows().empty());
        QCOMPARE(h.view.slotStates.at(0).back, kStartSlot);
        QVERIFY(h.view.comboEnabled);
    }

    void resetDisplayAloneKeepsTheSlots()
    {
        Harness h;
        h.view.options = {false, true, false, false};
        h.start("4");
        h.click(1, 4);
        h.click(2, 7);
        h.click(4, 2);
        h.click(5, 7);
        // The check must have left a warning, or finding it empty after the reset would prove
        // nothing.
        QVERIFY(!h.view.warning.empty());
        // Disabled by hand first, so that finding it enabled below can only be the work of the
        // reset.
        h.view.comboEnabled = false;
        h.display.ResetDisplay();
        QVERIFY(h.view.openRows().empty());
        QVERIFY(h.view.boldRows().empty());
        for (const auto& [key, swatch] : h.view.swatches) {
            QVERIFY(swatch.caption.empty());
            QVERIFY(!swatch.enabled);
        }
        QVERIFY(h.view.otvt.empty() && h.view.warning.empty() && h.view.tks.empty() && !h.view.labnom);
        QVERIFY(!h.view.pol1 && !h.view.pol2);
        QVERIFY(h.view.comboEnabled);
        // Slot 4 keeps the gold of the tolerance pick: the reset clears rows, captions and
        // results, while the slots are laid out by starting a reading.
        QCOMPARE(h.view.slotStates.at(3).back, colour(marking::BandColour::Gold).background);
    }

    void lockedBandCountOutlastsANewReading()
    {
        Harness h;
        // While the lock is set, starting a reading must leave the count disabled but still open
        // row 1. Once it is lifted, the next reset enables the count again.
        h.display.setCombo1Locked(true);
        h.view.comboEnabled = false;
        h.start("5");
        QVERIFY(!h.view.comboEnabled);
        QCOMPARE(toRows(h.view.openRows()), Rows{1});
        h.display.setCombo1Locked(false);
        h.display.ResetDisplay();
        QVERIFY(h.view.comboEnabled);
    }

    void centerResult_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<float>("labnomLeft");
        QTest::addColumn<float>("otvtLeft");
        // Both labels move left by 5 for each character, and the answer stays 177 to the right of
        // the other label. Thirty characters give 192.5 − 150 = 42.5, and 42.5 + 177 = 219.5.
        QTest::newRow("empty answer") << "" << 192.5F << 369.5F;
        QTest::newRow("30 characters") << QString(30, 'x') << 42.5F << 219.5F;
        // This caption has 12 characters, so 192.5 − 60 = 132.5. In UTF-8 it takes 16 bytes, and
        // counting those would give 112.5 instead.
        QTest::newRow("Cyrillic counts one each") << "4,7 кОм ±5% " << 132.5F << 309.5F;
    }
    void centerResult()
    {
        QFETCH(QString, caption);
        QFETCH(float, labnomLeft);
        QFETCH(float, otvtLeft);
        Harness h;
        h.view.otvt = caption.toStdString();
        h.display.CenterResult();
        QCOMPARE(h.view.labnomLeft, labnomLeft);
        QCOMPARE(h.view.otvtLeft, otvtLeft);
    }

    // The bands of the last answer, left to right, and the count of answers:
    // what tells the tool windows that a click completed a reading.
    void answerBands_data()
    {
        QTest::addColumn<QString>("count");
        // For digits and these multipliers the colour id equals the swatch index, but in row 5 it
        // does not: index 7 is gold with id 11, and index 0 is brown with id 1.
        QTest::addColumn<QList<int>>("bands"); // colour ids
        QTest::newRow("3 bands") << "3" << QList<int>{4, 7, 2};
        QTest::newRow("4 bands, gold tolerance") << "4" << QList<int>{4, 7, 2, 11};
        QTest::newRow("5 bands, red tolerance") << "5" << QList<int>{4, 7, 5, 1, 2};
        QTest::newRow("6 bands, brown TCR") << "6" << QList<int>{2, 2, 7, 1, 1, 1};
    }
    void answerBands()
    {
        QFETCH(QString, count);
        QFETCH(QList<int>, bands);
        Harness h;
        QVERIFY(h.reading.answerBands().empty());
        h.start(count.toStdString());
        const auto picks = picksFor(count);
        for (qsizetype i = 0; i < picks.size(); ++i) {
            // Checked before every click, so the count may rise on the last pick only. For six
            // bands this covers the wait after the tolerance, when the check has run but no answer
            // exists yet.
            QCOMPARE(h.reading.answerCount(), 0U);
            h.click(picks[i].first, picks[i].second);
        }
        QCOMPARE(h.reading.answerCount(), 1U);
        QList<int> seen;
        for (const marking::BandColour id : h.reading.answerBands()) {
            seen << static_cast<int>(id);
        }
        QCOMPARE(seen, bands);
        // A new reading keeps the last answer's bands until it gives its own.
        h.start("3");
        // One pick into a new three-band reading, neither the count nor the number of stored bands
        // may change: they belong to the last finished answer.
        h.click(1, 1);
        QCOMPARE(h.reading.answerCount(), 1U);
        QCOMPARE(static_cast<qsizetype>(h.reading.answerBands().size()), bands.size());
    }
};

// No application object is created; the flow talks to a recording view, so these tests need no
// widgets.
QTEST_APPLESS_MAIN(TestFlow)
#include "test_flow.moc"

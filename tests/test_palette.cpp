// The colour tables: which swatch each row has, what it means, and the
// mock-up layout of each band count.
#include "reading/palette.h"

#include <QTest>

using namespace quorbel;
using namespace quorbel::reading;

class TestPalette : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsHoldTheirIndices_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("present");
        QTest::newRow("row 1: no black, no silver or gold") << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("row 2: black to white") << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("row 3: black to white") << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("row 4: all twelve") << 4 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("row 5: eleven") << 5 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    }
    void rowsHoldTheirIndices()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, present);
        for (int index = -1; index <= 12; ++index) {
            QCOMPARE(rowHasIndex(row, index), present.contains(index));
            QCOMPARE(colourAt(row, index).has_value(), present.contains(index));
        }
    }

    void colourStandsInOneColumnInEveryRow()
    {
        // Row 5 in left-to-right order, read back through the columns.
        QList<marking::BandColour> byColumn(12, marking::BandColour::Black);
        QList<bool> used(12, false);
        for (int index = 0; index <= 10; ++index) {
            const Colour& c = colour(*colourAt(5, index));
            QVERIFY(!used[c.column]);
            used[c.column] = true;
            byColumn[c.column] = c.id;
        }
        const QList<marking::BandColour> expected{
            marking::BandColour::Brown,  marking::BandColour::Red,   marking::BandColour::Orange,
            marking::BandColour::Yellow, marking::BandColour::Green, marking::BandColour::Blue,
            marking::BandColour::Violet, marking::BandColour::Grey,  marking::BandColour::White,
            marking::BandColour::Silver, marking::BandColour::Gold};
        byColumn.removeAt(0); // no black in row 5
        QCOMPARE(byColumn, expected);
        for (int row = 1; row <= 4; ++row) {
            for (int index = 0; index <= 11; ++index) {
                if (const auto id = colourAt(row, index)) {
                    QCOMPARE(colour(*id).column, index);
                }
            }
        }
    }

    void storedValuesAreBgr()
    {
        QCOMPARE(colour(marking::BandColour::Orange).background.stored(), 0x000080FFU);
        QCOMPARE(colour(marking::BandColour::Gold).background.stored(), 0x00C0FFFFU);
        QCOMPARE(colour(marking::BandColour::Blue).background.stored(), 0x00C00000U);
        QCOMPARE(kBlankSlot.stored(), 14408667U);
        QCOMPARE(kStartSlot.stored(), 0x00E0DCE0U);
    }

    void captionInkFallsBackWhereASwatchHasNone()
    {
        QCOMPARE(captionInk(1, 9), CaptionInk::Black);   // white in row 1 has its own
        QCOMPARE(captionInk(3, 9), CaptionInk::Default); // but not in row 3
        QCOMPARE(captionInk(3, 0), captionInk(2, 0));    // row 3's black inks as row 2's
        QCOMPARE(captionInk(3, 0), CaptionInk::Cyan);
        QCOMPARE(captionInk(4, 3), CaptionInk::Default); // orange, row 4
        QCOMPARE(captionInk(4, 2), CaptionInk::Cyan);    // red, row 4
        QCOMPARE(captionInk(5, 2), CaptionInk::Default); // green, row 5
        QCOMPARE(captionInk(5, 8), CaptionInk::Black);   // orange, row 5
        QCOMPARE(captionInk(5, 0), CaptionInk::Cyan);    // brown, row 5
    }

    void meanings()
    {
        QCOMPARE(*exponentOf(0), std::int8_t{0});
        QCOMPARE(*exponentOf(9), std::int8_t{9});
        QCOMPARE(*exponentOf(10), std::int8_t{-2});
        QCOMPARE(*exponentOf(11), std::int8_t{-1});
        QVERIFY(!exponentOf(12));

        QCOMPARE(*toleranceText(0), std::string_view("±1%"));
        QCOMPARE(*toleranceText(2), std::string_view("±0,5%"));
        QCOMPARE(*toleranceText(6), std::string_view("±10%"));
        QCOMPARE(*toleranceText(7), std::string_view("±5%"));
        for (const int hidden : {8, 9, 10}) {
            QVERIFY(!toleranceText(hidden));
        }

        QCOMPARE(*tcrText(8), std::string_view("TKC = 15 ppm/C"));
        QCOMPARE(*tcrText(10), std::string_view("TKC = 1 ppm/C"));
        QCOMPARE(*tcrText(5), std::string_view("TKC = 1 ppm/C")); // grey has a text of its own
        for (const int hidden : {2, 6, 7}) {
            QVERIFY(!tcrText(hidden));
        }
    }

    // Row 5 in both layouts, index by index: the window's own tables, with
    // grey as ±0,05 % and white, like grey, as 1 ppm/C.
    void row5Texts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("tolerance"); // empty: not offered in the tolerance layout
        QTest::addColumn<QString>("tcr");       // empty: not offered in the TCR layout
        QTest::newRow("brown") << 0 << "±1%"
                               << "TKC = 100 ppm/C";
        QTest::newRow("red") << 1 << "±2%"
                             << "TKC = 50 ppm/C";
        QTest::newRow("green") << 2 << "±0,5%"
                               << "";
        QTest::newRow("blue") << 3 << "±0,25%"
                              << "TKC = 10 ppm/C";
        QTest::newRow("violet") << 4 << "±0,1%"
                                << "TKC = 5 ppm/C";
        QTest::newRow("grey") << 5 << "±0,05%"
                              << "TKC = 1 ppm/C";
        QTest::newRow("silver") << 6 << "±10%"
                                << "";
        QTest::newRow("gold") << 7 << "±5%"
                              << "";
        QTest::newRow("orange") << 8 << ""
                                << "TKC = 15 ppm/C";
        QTest::newRow("yellow") << 9 << ""
                                << "TKC = 25 ppm/C";
        QTest::newRow("white") << 10 << ""
                               << "TKC = 1 ppm/C";
    }
    void row5Texts()
    {
        QFETCH(int, index);
        QFETCH(QString, tolerance);
        QFETCH(QString, tcr);
        const auto text = [](const std::optional<std::string>& t) { return QString::fromStdString(t.value_or("")); };
        QCOMPARE(text(toleranceText(index)), tolerance);
        QCOMPARE(text(tcrText(index)), tcr);
    }

    // The swatches' tooltips, in the order of rows 1 to 4.
    void swatchNames()
    {
        const QStringList expected{"Черный", "Коричневый", "Красный", "Оранжевый", "Желтый",     "Зеленый",
                                   "Синий",  "Фиолетовый", "Серый",   "Белый",     "Серебряный", "Золотой"};
        for (int index = 0; index <= kMaxIndex; ++index) {
            QCOMPARE(QString::fromStdString(swatchName(*colourAt(4, index))), expected[index]);
        }
    }

    void row5Layouts()
    {
        for (int index = 0; index <= 10; ++index) {
            QCOMPARE(row5Visible(Row5Layout::Tolerance, index), index <= 7);
            QCOMPARE(row5Visible(Row5Layout::Tcr, index), index != 2 && index != 6 && index != 7);
            QCOMPARE(row5Visible(Row5Layout::Tolerance, index), toleranceText(index).has_value());
            QCOMPARE(row5Visible(Row5Layout::Tcr, index), tcrText(index).has_value());
        }
    }

    // What the slot table must satisfy for N bands: the picks paint col1..colN,
    // one slot each, left to right in the order they are made; the digits and
    // the multiplier are always picked, the third digit exactly where row 3
    // is not struck out, the tolerance exactly where row 5 is not (three bands
    // carry a preset one instead), the TCR only on six bands.
    void slotsPaintedByEachPick_data()
    {
        QTest::addColumn<int>("bands");
        for (const int bands : {3, 4, 5, 6}) {
            QTest::addRow("%d bands", bands) << bands;
        }
    }
    void slotsPaintedByEachPick()
    {
        QFETCH(int, bands);
        const std::string count = std::to_string(bands);
        const BandLayout* layout = bandLayout(count);
        QVERIFY(layout != nullptr);
        QCOMPARE(layout->slotsInUse, bands);

        const auto slotOf = [&count](Pick pick) { return slotForPick(count, pick); };
        QList<int> painted; // in the order the picks are made
        QList<int> leftToRight;
        for (const Pick pick :
             {Pick::Digit1, Pick::Digit2, Pick::Digit3, Pick::Multiplier, Pick::Tolerance, Pick::Tcr}) {
            if (slotOf(pick) != 0) {
                painted.append(slotOf(pick));
            }
        }
        for (int slot = 1; slot <= bands; ++slot) {
            leftToRight.append(slot);
        }
        QCOMPARE(painted, leftToRight);

        for (const Pick always : {Pick::Digit1, Pick::Digit2, Pick::Multiplier}) {
            QVERIFY(slotOf(always) != 0);
        }
        QCOMPARE(slotOf(Pick::Digit3) != 0, !layout->strikeRow3);
        QCOMPARE(slotOf(Pick::Tolerance) != 0, !layout->strikeRow5);
        QCOMPARE(slotOf(Pick::Tolerance) != 0, !layout->presetTolerance);
        QCOMPARE(slotOf(Pick::Tcr) != 0, bands == 6);
    }

    // Only "3" to "6" are band counts: any other text has no layout and paints no slot.
    void noSlotWithoutABandCount()
    {
        for (const std::string_view text : {"", "2", "7", " 4", "4 ", "04"}) {
            QVERIFY2(bandLayout(text) == nullptr, text.data());
            for (int pick = 0; pick < 6; ++pick) {
                QCOMPARE(slotForPick(text, static_cast<Pick>(pick)), 0);
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestPalette)
#include "test_palette.moc"

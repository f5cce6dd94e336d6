// The colour tables: which swatch each row has, what it means, and the
// mock-up layout of each band count.
#include "reading/palette.h"

#include <QTest>

using namespace quorbel;

class TestPalette : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsHoldTheirIndices_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("present");
        QTest::newRow("row 1: no black, no silver or gold") << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("row 2: black to white") << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("row 3: no black") << 3 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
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
        QList<ColourId> byColumn(12, ColourId::Black);
        QList<bool> used(12, false);
        for (int index = 0; index <= 10; ++index) {
            const Colour& c = colour(*colourAt(5, index));
            QVERIFY(!used[c.column]);
            used[c.column] = true;
            byColumn[c.column] = c.id;
        }
        const QList<ColourId> expected{ColourId::Brown, ColourId::Red,    ColourId::Orange, ColourId::Yellow,
                                       ColourId::Green, ColourId::Blue,   ColourId::Violet, ColourId::Grey,
                                       ColourId::White, ColourId::Silver, ColourId::Gold};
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
        QCOMPARE(colour(ColourId::Orange).background.stored(), 0x000080FFU);
        QCOMPARE(colour(ColourId::Gold).background.stored(), 0x00C0FFFFU);
        QCOMPARE(colour(ColourId::Blue).background.stored(), 0x00C00000U);
        QCOMPARE(kBlankSlot.stored(), 14408667U);
        QCOMPARE(kStartSlot.stored(), 0x00E0DCE0U);
    }

    void captionInkFallsBackWhereASwatchHasNone()
    {
        QCOMPARE(captionInk(1, 9), CaptionInk::Black);   // white in row 1 has its own
        QCOMPARE(captionInk(3, 9), CaptionInk::Default); // but not in row 3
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

    void row5Layouts()
    {
        for (int index = 0; index <= 10; ++index) {
            QCOMPARE(row5Visible(Row5Layout::Tolerance, index), index <= 7);
            QCOMPARE(row5Visible(Row5Layout::Tcr, index), index != 2 && index != 6 && index != 7);
            QCOMPARE(row5Visible(Row5Layout::Tolerance, index), toleranceText(index).has_value());
            QCOMPARE(row5Visible(Row5Layout::Tcr, index), tcrText(index).has_value());
        }
    }

    void slotsPaintedByEachPick_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<int>>("painted"); // digit1, digit2, digit3, multiplier, tolerance, tcr
        QTest::newRow("3 bands") << "3" << QList<int>{1, 2, 0, 3, 0, 0};
        QTest::newRow("4 bands") << "4" << QList<int>{1, 2, 0, 3, 4, 0};
        QTest::newRow("5 bands") << "5" << QList<int>{1, 2, 3, 4, 5, 0};
        QTest::newRow("6 bands") << "6" << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("no band count") << "" << QList<int>{0, 0, 0, 0, 0, 0};
    }
    void slotsPaintedByEachPick()
    {
        QFETCH(QString, count);
        QFETCH(QList<int>, painted);
        const std::string text = count.toStdString();
        for (int pick = 0; pick < 6; ++pick) {
            QCOMPARE(slotForPick(text, static_cast<Pick>(pick)), painted[pick]);
        }
    }
};

QTEST_APPLESS_MAIN(TestPalette)
#include "test_palette.moc"

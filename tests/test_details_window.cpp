// «Подробнее о номинале» as a user meets it: the main window's last reading
// in full, following each new one, and waiting while hidden.
#include "support/tool_window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

using namespace quorbel;

using quorbel::test::Picks;

// QObject stands first among the bases because moc requires it. The fixture is a private base,
// which gives the tests its helpers without making them part of the class's interface.
class TestDetailsWindow : public QObject, private test::ToolWindowFixture {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row as well as each test, so every row
    // starts with no reading made.
    void init() { start(); }
    void cleanup() { finish(); }

    void detailsOfReadings_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("boldSeries");
        // The limits are 4700 × 0.95 = 4465 and 4700 × 1.05 = 4935 ohms. The E48 distances are
        // relative to the reading: (4.64 − 4.7) / 4.7 = −1.28% and (4.87 − 4.7) / 4.7 = +3.62%.
        // The multiplier is picked in row 4 even when it is the third band.
        QTest::newRow("4 bands, 4,7 кОм ±5%")
            << "4" << Picks{{1, 4}, {2, 7}, {4, 2}, {5, 7}}
            << QStringList{"4,7 кОм ±5%",
                           "1-я полоса: желтый — цифра 4",
                           "3-я полоса: красный — множитель ×100",
                           "4-я полоса: золотой — допуск ±5%",
                           "от 4,465 кОм до 4,935 кОм",
                           "Код RKM: 4K7J",
                           "Ряд E12: входит",
                           "Ряд E48: не входит; ближайшие: ниже 4,64 кОм (-1,28%), выше 4,87 кОм (+3,62%)"}
            << "E24";
        // Three bands have no tolerance pick, so ±20% is taken: 10 × 10^9 ohms gives 8 to 12
        // gigaohms.
        QTest::newRow("3 bands, gigaohms") << "3" << Picks{{1, 1}, {2, 0}, {4, 9}}
                                           << QStringList{"10 ГОм ±20%", "множитель ×1000000000", "от 8 ГОм до 12 ГОм",
                                                          "Ряд E6 (для допуска ±20%): входит"}
                                           << "E6";
        // Row 5 is picked twice, first for the tolerance and then for the TCR. 227 × 10 = 2270
        // ohms, and 1% of that is 22.7, hence 2247.3 to 2292.7.
        QTest::newRow("6 bands with TCR")
            << "6" << Picks{{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 8}}
            << QStringList{"2,27 кОм ±1% TKC = 15 ppm/C", "6-я полоса: оранжевый — ТКС 15 ppm/K", "ТКС: 15 ppm/K",
                           "от 2,2473 кОм до 2,2927 кОм"}
            << "E96";
        QTest::newRow("5 bands, grey tolerance") << "5" << Picks{{1, 1}, {2, 0}, {3, 2}, {4, 2}, {5, 5}}
                                                 << QStringList{"10,2 кОм ±0,05%", "Примечание"} << "E192";
    }
    void detailsOfReadings()
    {
        QFETCH(QString, count);
        QFETCH(Picks, picks);
        QFETCH(QStringList, shown);
        QFETCH(QString, boldSeries);
        tools::DetailsWindow* window = details();
        // The window is opened before the reading is made, so what it shows afterwards must have
        // come by following the reading.
        QCOMPARE(window->plainText(), QString("Прочтений еще не было: выберите цвета полос в главном окне."));
        read(count, picks);
        // It follows the reading as it completes, and the copy button copies it all.
        test::control<QPushButton>(window, "cmdCopy")->click();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, window->plainText());
        for (const QString& text : shown) {
            QVERIFY2(copied.contains(text), qPrintable(text + "\nnot in:\n" + copied));
        }
        // The series the tolerance calls for in bold, and named so for those who hear it.
        for (const QLabel* line : window->facts()->labels()) {
            // The space after the name ends the match, so a longer series name that begins the
            // same way is not taken for this one.
            if (line->text().startsWith("Ряд " + boldSeries + " ")) {
                QVERIFY2(line->font().bold() && line->text().contains("для допуска"), qPrintable(line->text()));
            }
        }
        // The loop above passes when no line matches at all; this makes a missing series line
        // fail.
        QVERIFY(copied.contains("Ряд " + boldSeries + " (для допуска"));

        // The next reading replaces it.
        read("4", {{1, 1}, {2, 0}, {4, 3}, {5, 0}});
        QVERIFY(window->plainText().startsWith("10 кОм ±1%"));
    }

    // A hidden details window leaves readings alone until it is shown again.
    void hiddenDetailsWaitToBeShown()
    {
        tools::DetailsWindow* window = details();
        window->close();
        // The text is taken after closing, so the comparison below shows that the reading made in
        // between did not reach the hidden window.
        const QString before = window->plainText();
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        QCOMPARE(window->plainText(), before);
        // Asking for the details again must give the same window, now brought up to date, and not
        // a second one.
        QCOMPARE(details(), window);
        QVERIFY(window->plainText().startsWith("4,7 кОм ±5%\n"));
    }
};

int main(int argc, char* argv[])
{
    return test::runToolWindowTest<TestDetailsWindow>(argc, argv);
}
#include "test_details_window.moc"

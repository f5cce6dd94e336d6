// The heaviest click of the program: the last band of a five-band reading
// with the E48 check, through the real window. That click computes the
// answer, puts it on the clipboard, reads the series file and writes the
// verdict, and the window repaints. QBENCHMARK times the whole reading (a new
// reading and five clicks); the last click alone is timed on every round and
// its median printed. Figures only: nothing here fails for being slow.
#include "support/window_controls.h"
#include "ui/click_label.h"
#include "ui/form1.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

using quorbel::ui::ClickLabel;
using quorbel::ui::Form1;

class BenchClick : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lastBandOfFiveBandE48Reading()
    {
        QTemporaryDir settings; // a first start, with settings of its own
        Form1 form(std::filesystem::path(QUORBEL_DATA_DIR),
                   quorbel::settings::SettingsLocation{settings.filePath("data.qbx").toStdU16String(), {}});
        form.view().setOptionSource([](int option) { return option == 4; });
        // Each completed reading is appended to the log, as in the program.
        form.setLogFile(settings.filePath("readings.log"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        quorbel::test::chooseBandCount(&form, "5");

        // 4, 8, 7, red, brown: 48.7 kOhm ±1%, which the E48 series holds.
        const QList<QPair<int, int>> firstFour{{1, 4}, {2, 8}, {3, 7}, {4, 2}};
        QList<ClickLabel*> bands;
        for (const auto& [row, index] : firstFour) {
            bands.append(quorbel::test::swatchOf(&form, row, index));
        }
        ClickLabel* lastBand = quorbel::test::swatchOf(&form, 5, 0);
        auto* warning = quorbel::test::control<QLabel>(&form, "warning");
        auto* otvt = quorbel::test::control<QLabel>(&form, "otvt");

        std::vector<qint64> lastClickNs;
        QElapsedTimer timer;
        QBENCHMARK
        {
            form.mnuNew->trigger();
            for (ClickLabel* band : bands) {
                QTest::mouseClick(band, Qt::LeftButton);
            }
            timer.start();
            QTest::mouseClick(lastBand, Qt::LeftButton);
            QCoreApplication::processEvents(); // the repaint that the click asked for
            lastClickNs.push_back(timer.nsecsElapsed());
        }

        // The rounds timed a real check, not a click that was ignored.
        QCOMPARE(warning->text(), QString("Номинал соответствует ряду номиналов Е48"));
        QVERIFY(otvt->text().contains(QString("кОм ±1%")));
        QCOMPARE(QGuiApplication::clipboard()->text(), otvt->text().trimmed());

        std::sort(lastClickNs.begin(), lastClickNs.end());
        const double medianUs = static_cast<double>(lastClickNs.at(lastClickNs.size() / 2)) / 1000.0;
        const double maxUs = static_cast<double>(lastClickNs.back()) / 1000.0;
        qInfo("last band click (answer, clipboard, E48 file, verdict, repaint): median %.1f us, max %.1f us over %zu "
              "clicks; one 60 Hz frame is 16667 us",
              medianUs, maxUs, lastClickNs.size());
    }
};

QTEST_MAIN(BenchClick)
#include "bench_click.moc"

// The log window with a full log of a thousand readings: how long it takes
// to open, how long it takes to open again after a reading made while it was
// closed, and what it adds to a reading when it is open or built and hidden,
// beside the floor of the same reading with no tool window built, measured in
// the same run. Figures only: nothing here fails for being slow.
#include "support/bench_readings.h"
#include "tools/log_window.h"
#include "tools/tool_windows.h"
#include "ui/form1.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

using quorbel::test::medianMs;
using quorbel::test::timed;

class BenchLogWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thousandReadings()
    {
        quorbel::test::FullLogWindow window(
            QUORBEL_DATA_DIR,
            {"brown,black,red", "yellow,violet,red,gold", "red,red,violet,brown,brown", "orange,white,orange,gold"});
        QVERIFY(window.written());
        quorbel::ui::Form1& form = window.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        constexpr int kReadings = 60;
        const auto readings = [&] { return window.readings(kReadings); };
        const auto reading = [&](int i) { window.read(i); };

        const double floor = readings();
        const qint64 firstOpen = timed([&] { form.mnuLog->trigger(); });
        quorbel::tools::ToolWindows* tools = window.tools();
        QVERIFY(tools != nullptr && tools->log() != nullptr && tools->log()->isVisible());
        QWidget* log = tools->log();
        const double open = readings();
        std::vector<qint64> reopenNs;
        for (int i = 0; i < 15; ++i) {
            log->close();
            reading(i);
            reopenNs.push_back(timed([&] { form.mnuLog->trigger(); }));
        }
        log->close();
        const double hidden = readings();

        qInfo("log window, 1000 readings: first opening %.1f ms, opening again after a reading %.1f ms (median of "
              "15)",
              static_cast<double>(firstOpen) / 1e6, medianMs(reopenNs));
        qInfo("a reading (median of %d, 3 bands through the window): %.2f ms with no tool window (floor), %.2f ms "
              "with the log window open, %.2f ms with it built and hidden",
              kReadings, floor, open, hidden);
    }
};

QTEST_MAIN(BenchLogWindow)
#include "bench_log_window.moc"

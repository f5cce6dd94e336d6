// The log window with a full log of a thousand readings: how long it takes
// to open, how long it takes to open again after a reading made while it was
// closed, and what it adds to a reading when it is open or built and hidden,
// beside the floor of the same reading with no tool window built, measured in
// the same run. Figures only: nothing here fails for being slow.
#include "support/window_controls.h"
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

using quorbel::ui::Form1;

namespace {

double medianMs(std::vector<qint64> ns)
{
    std::ranges::sort(ns);
    return static_cast<double>(ns.at(ns.size() / 2)) / 1e6;
}

qint64 timed(const std::function<void()>& what)
{
    QElapsedTimer timer;
    timer.start();
    what();
    QCoreApplication::processEvents(); // the repaint asked for
    return timer.nsecsElapsed();
}

} // namespace

class BenchLogWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thousandReadings()
    {
        QTemporaryDir folder;
        QByteArray lines;
        const char* const kBands[] = {"brown,black,red", "yellow,violet,red,gold", "red,red,violet,brown,brown",
                                      "orange,white,orange,gold"};
        for (int i = 0; i < 1000; ++i) {
            lines += "2026-12-24 09:" + QByteArray::number(10 + i % 50) + ":00\t" + kBands[i % 4] +
                     "\t4,7 кОм ±5%\tНоминал соответствует ряду Е12\n";
        }
        QFile file(folder.filePath("readings.log"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
        file.close();

        Form1 form(std::filesystem::path(QUORBEL_DATA_DIR),
                   quorbel::SettingsLocation{folder.filePath("data.qbx").toStdU16String(), {}});
        quorbel::ui::ToolWindows* tools = nullptr;
        form.setToolsFactory(
            [&tools](quorbel::ui::ToolHost& host) { return tools = new quorbel::ui::ToolWindows(host); });
        form.setLogFile(folder.filePath("readings.log"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto reading = [&form](int i) {
            // 3 bands: a reading of its own each time, its last click completing it.
            quorbel::test::readByMouse(&form, "3", {{1, 1 + i % 8}, {2, i % 10}, {4, 2}});
        };
        constexpr int kReadings = 60;
        const auto readings = [&] {
            std::vector<qint64> ns;
            for (int i = 0; i < kReadings; ++i) {
                ns.push_back(timed([&] { reading(i); }));
            }
            return medianMs(ns);
        };

        const double floor = readings();
        const qint64 firstOpen = timed([&] { form.mnuLog->trigger(); });
        QVERIFY(tools != nullptr && tools->log() != nullptr && tools->log()->isVisible());
        QWidget* window = tools->log();
        const double open = readings();
        std::vector<qint64> reopenNs;
        for (int i = 0; i < 15; ++i) {
            window->close();
            reading(i);
            reopenNs.push_back(timed([&] { form.mnuLog->trigger(); }));
        }
        window->close();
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

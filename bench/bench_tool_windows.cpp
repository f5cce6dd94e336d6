// What the four tool windows of the "Сервис" menu that follow the readings
// (details, other readings, value to marking, log) add to a reading when they
// are all open and shown, beside the floor of the same reading with no tool
// window built, measured in the same run; and the memory over a long run of
// readings with all of them open. Figures only: nothing here fails for being
// slow.
#include "support/window_controls.h"
#include "tools/details_window.h"
#include "tools/log_window.h"
#include "tools/marking_window.h"
#include "tools/readings_window.h"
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
    QCoreApplication::processEvents(); // the repaints asked for
    return timer.nsecsElapsed();
}

// The resident memory of this process in kB, or -1 where it cannot be read.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

} // namespace

class BenchToolWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void allFourOpen()
    {
        QTemporaryDir folder;
        // A full log, so that each reading drops its oldest entry.
        QByteArray lines;
        for (int i = 0; i < 1000; ++i) {
            lines += "2026-12-24 09:" + QByteArray::number(10 + i % 50) +
                     ":00\tyellow,violet,red,gold\t4,7 кОм ±5%\tНоминал соответствует ряду Е12\n";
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
        constexpr int kReadings = 80;
        const auto readings = [&] {
            std::vector<qint64> ns;
            for (int i = 0; i < kReadings; ++i) {
                ns.push_back(timed([&] { reading(i); }));
            }
            return medianMs(ns);
        };

        const double floor = readings();
        form.mnuDetails->trigger();
        form.mnuReadings->trigger();
        form.mnuMarking->trigger();
        form.mnuLog->trigger();
        QVERIFY(tools != nullptr);
        const QList<QWidget*> windows{tools->details(), tools->readings(), tools->marking(), tools->log()};
        for (QWidget* window : windows) {
            QVERIFY(window != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        const double open = readings();

        constexpr int kLong = 2000;
        const long before = residentKb();
        for (int i = 0; i < kLong; ++i) {
            reading(i);
            QCoreApplication::processEvents();
        }
        const long after = residentKb();
        for (QWidget* window : windows) {
            QVERIFY(window->isVisible());
        }

        qInfo("a reading (median of %d, 3 bands through the window): %.2f ms with no tool window (floor), %.2f ms "
              "with details, other readings, value to marking and log open: %.2f × the floor",
              kReadings, floor, open, open / floor);
        qInfo("memory with all four open: %ld kB before %d readings, %ld kB after (%+ld kB)", before, kLong, after,
              after - before);
    }
};

QTEST_MAIN(BenchToolWindows)
#include "bench_tool_windows.moc"
